#include "ClipLibrary.h"

#include "devsim/DevsimLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>
#include <QUrl>

namespace devsim {

namespace {

constexpr int kMaxClips = 96;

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

ClipPtr ClipLibrary::clip(int channel, int stream, const ViewKey& view)
{
    const QString k = key(channel, stream, view);
    auto it = m_clips.constFind(k);
    if (it != m_clips.constEnd())
        return it.value();
    if (!m_encoding.contains(k)) {
        SceneSpec spec;
        spec.deviceName = m_deviceName;
        spec.channel = channel;
        spec.stream = stream;
        const QSize size = streamSize(stream);
        spec.width = size.width();
        spec.height = size.height();
        spec.view = view;
        startEncoding(k, spec);
    }
    return nullptr;
}

void ClipLibrary::startEncoding(const QString& k, const SceneSpec& spec)
{
    m_encoding.insert(k);
    const QString file = m_folder.isEmpty()
                             ? QString()
                             : m_folder + QLatin1Char('/') +
                                   QString::fromLatin1(QUrl::toPercentEncoding(m_deviceName)) +
                                   QLatin1Char('_') + k + QStringLiteral(".clip");
    QPointer<ClipLibrary> self(this);
    QThreadPool::globalInstance()->start(QRunnable::create([self, k, spec, file] {
        auto clip = std::make_shared<EncodedClip>();
        bool ok = false;
        if (!file.isEmpty()) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                ok = EncodedClip::deserialize(f.readAll(), *clip);
        }
        if (!ok) {
            QString error;
            ok = ClipEncoder::encode(spec, *clip, &error);
            if (!ok)
                qCWarning(lcDevsim).noquote() << "cannot encode a camera picture:" << error;
            if (ok && !file.isEmpty() && QDir().mkpath(QFileInfo(file).absolutePath())) {
                QSaveFile out(file);
                if (out.open(QIODevice::WriteOnly)) {
                    out.write(clip->serialize());
                    out.commit();
                }
            }
        }
        ClipPtr result = ok ? ClipPtr(clip) : nullptr;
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
    // A clip that cannot be encoded stays marked: it is not tried again.
    if (!clip)
        return;
    m_encoding.remove(k);
    if (m_clips.size() >= kMaxClips)
        m_clips.erase(m_clips.begin());
    m_clips.insert(k, clip);
}

void ClipLibrary::waitForEncoders()
{
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace devsim

#include "moc_ClipLibrary.cpp"
