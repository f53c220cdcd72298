/*
 * Shows a file by asking the session bus's file manager to select it, or else by opening its
 * parent folder, with callers going through one replaceable process-wide pointer.
 */
#include "platform/FileBrowser.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace kova::platform {

namespace {

FileBrowser* s_browser = nullptr;

} // namespace

bool DesktopFileBrowser::showItem(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        // The arguments are a list of URIs and a startup id, which stays empty.
        call << QStringList{QUrl::fromLocalFile(absolute).toString()} << QString();
        // Blocks the caller for at most three seconds; an error or a timeout falls through to the
        // folder.
        const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
    // For /a/b.txt this opens /a, without selecting the file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

FileBrowser* fileBrowser()
{
    static DesktopFileBrowser desktop;
    return s_browser ? s_browser : &desktop;
}

void setFileBrowser(FileBrowser* browser)
{
    s_browser = browser;
}

} // namespace kova::platform
