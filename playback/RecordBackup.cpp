#include "RecordBackup.h"

#include "platform/PrivateFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <functional>
#include <memory>

namespace recordbackup {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CPlaybackRecordList", text);
}

} // namespace

QString copyReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.exists())
        return tr("the record file does not exist");
    // The copy grows beside the target under a name of its own: only in a folder no
    // other user can write to, where no one can plant a link under either name.
    const QString folder = QFileInfo(target).absolutePath();
    const kova::platform::FolderProblem problem = kova::platform::ownFolderProblem(folder);
    if (problem != kova::platform::FolderProblem::None)
        return kova::platform::folderRefusal(folder, problem);
    // The user chose to replace what has the target's name: a link there is replaced,
    // as the library's copies do, not the file behind it (a save file writes through
    // a link).
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        return tr("the target cannot be replaced");
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return QString(); // already there
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    // A copy of a recording is as private as the recording.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray chunk;
    while (!in.atEnd()) {
        chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return in.errorString();
        }
        if (out.write(chunk) != chunk.size()) {
            const QString reason = out.errorString();
            out.cancelWriting();
            return reason;
        }
    }
    if (!out.commit())
        return out.errorString();
    return QString();
}

void startCopy(const QString& source, const QString& target, QObject* receiver,
               std::function<void(const QString& reason)> done)
{
    auto reason = std::make_shared<QString>();
    QThread* thread =
        QThread::create([source, target, reason] { *reason = copyReplacing(source, target); });
    // finished comes from the copying thread: queued to the receiver, dropped once it is
    // gone; the reason was written before.
    QObject::connect(thread, &QThread::finished, receiver, [reason, done] { done(*reason); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace recordbackup
