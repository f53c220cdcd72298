/*
 * Hands out encoded clips from a cache in memory, which is filled from disk or by encoding. clip()
 * does not wait: on a miss it queues a pool job and returns null, so the caller asks again later,
 * while clipNow() does the work on the calling thread. A worker uses only its copied arguments and
 * posts the result to the application object's thread, where onEncoded() updates the containers.
 * These have no lock, so the library has to be used on that thread.
 */
#include "ClipLibrary.h"

#include "devsim/DevsimLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>
#include <QUrl>

namespace devsim {

namespace {

constexpr int kMaxClips = 96;

// The clip kept in `file`, or encoded (and kept there); null when it cannot be encoded.
ClipPtr readOrEncode(const SceneSpec& spec, const QString& file)
{
    auto clip = std::make_shared<EncodedClip>();
    if (!file.isEmpty()) {
        QFile f(file);
        // A file that is absent or does not parse falls through to encoding, and the new clip then
        // replaces it.
        if (f.open(QIODevice::ReadOnly) && EncodedClip::deserialize(f.readAll(), *clip))
            return clip;
    }
    QString error;
    if (!ClipEncoder::encode(spec, *clip, &error)) {
        qCWarning(lcDevsim).noquote() << "cannot encode a camera picture:" << error;
        return nullptr;
    }
    if (!file.isEmpty() && QDir().mkpath(QFileInfo(file).absolutePath())) {
        // QSaveFile writes to a temporary file and renames it on commit, so another emulator
        // reading the same folder does not meet a half-written clip.
        QSaveFile out(file);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(clip->serialize());
            out.commit();
        }
    }
    return clip;
}

} // namespace

ClipLibrary::ClipLibrary(const QString& deviceName, const QString& folder, QObject* parent)
    : QObject(parent), m_deviceName(deviceName), m_folder(folder)
{
}

QSize ClipLibrary::streamSize(int stream)
{
    return stream == 0 ? QSize(704, 576) : QSize(352, 288);
}

QString ClipLibrary::key(int channel, int stream, const ViewKey& view) const
{
    return QStringLiteral("ch%1_s%2_%3").arg(channel).arg(stream).arg(view.text());
}

SceneSpec ClipLibrary::sceneSpec(int channel, int stream, const ViewKey& view) const
{
    SceneSpec spec;
    spec.deviceName = m_deviceName;
    spec.channel = channel;
    spec.stream = stream;
    const QSize size = streamSize(stream);
    spec.width = size.width();
    spec.height = size.height();
    spec.view = view;
    return spec;
}

QString ClipLibrary::file(const QString& k) const
{
    // Percent-encoding keeps a device name from changing the path: "a/b" becomes "a%2Fb".
    return m_folder.isEmpty() ? QString()
                              : m_folder + QLatin1Char('/') +
                                    QString::fromLatin1(QUrl::toPercentEncoding(m_deviceName)) +
                                    QLatin1Char('_') + k + QStringLiteral(".clip");
}

ClipPtr ClipLibrary::clip(int channel, int stream, const ViewKey& view)
{
    const QString k = key(channel, stream, view);
    auto it = m_clips.constFind(k);
    if (it != m_clips.constEnd())
        return it.value();
    // A stream may ask for the same view again before its clip is ready; m_encoding keeps that
    // from queueing a second job.
    if (!m_encoding.contains(k) && !m_failed.contains(k))
        startEncoding(k, sceneSpec(channel, stream, view));
    return nullptr;
}

ClipPtr ClipLibrary::clipNow(int channel, int stream, const ViewKey& view)
{
    const QString k = key(channel, stream, view);
    if (ClipPtr c = m_clips.value(k))
        return c;
    if (m_failed.contains(k))
        return nullptr;
    // An encoding of the same clip on a worker may still be running: its result
    // replaces this one, which is the same.
    ClipPtr c = readOrEncode(sceneSpec(channel, stream, view), file(k));
    if (c)
        onEncoded(k, c);
    else
        m_failed.insert(k);
    return c;
}

void ClipLibrary::startEncoding(const QString& k, const SceneSpec& spec)
{
    m_encoding.insert(k);
    const QString path = file(k);
    // The library may be destroyed while the job runs. The pointer is tested only in the queued
    // call, on the application's thread, and a late result is then dropped.
    QPointer<ClipLibrary> self(this);
    QThreadPool::globalInstance()->start(QRunnable::create([self, k, spec, path] {
        ClipPtr result = readOrEncode(spec, path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, k, result] {
                if (self)
                    self->onEncoded(k, result);
            },
            Qt::QueuedConnection);
    }));
}

void ClipLibrary::onEncoded(const QString& k, ClipPtr clip)
{
    // A clip that cannot be encoded is not tried again.
    m_encoding.remove(k);
    if (!clip) {
        m_failed.insert(k);
        return;
    }
    // QHash has no useful order, so the clip dropped is an arbitrary one, not the oldest. Streams
    // still sending it keep it alive through their ClipPtr. Replacing a clip already present needs
    // no room.
    if (m_clips.size() >= kMaxClips && !m_clips.contains(k))
        m_clips.erase(m_clips.begin());
    m_clips.insert(k, clip);
}

void ClipLibrary::waitForEncoders()
{
    // Waits for the whole global pool. Results posted by the workers reach the containers only
    // once the event loop runs again.
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace devsim

#include "moc_ClipLibrary.cpp"
