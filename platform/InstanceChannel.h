#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace kova::platform {

class UserRuntimeFolder;

// How a second start finds the running instance's main window and asks it to come to
// the front: the running instance serves a local socket; a second start connects, asks
// whether a main window exists and, when told to, asks it to raise that window.
//
// The socket lies in the user's runtime folder (UserRuntimeFolder), which no other
// account can enter, so no other account's process reaches the server; and a second
// start checks that what answers runs as the same user (a socket left in a folder that
// was open to others once): another account's instance is never asked, never answers
// and never raises this user's window.
//
// The socket is served on a thread of its own, so the running instance answers also
// while its GUI thread is busy or has already left its event loop (a restart in
// progress): as long as the instance holds its single-instance guard, its main window
// counts as present once it has been shown.
class InstanceServer : public QObject
{
    Q_OBJECT
public:
    explicit InstanceServer(const QString& socketName, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Starts serving. Only the holder of the single-instance guard calls this, so a
    // socket file left by a killed instance is removed first. False without a runtime
    // folder, or when the socket cannot be made.
    bool start();
    void stop();

    // Marks the main window as present; answers "window" from now on.
    void setMainWindowPresent(bool present) { m_mainWindowPresent = present; }

signals:
    // Emitted on the server's thread; connect a receiver in the GUI thread (queued).
    void raiseRequested();

private:
    // Both run on the server's thread.
    void serve(QLocalSocket* socket);
    QByteArray answer(const QByteArray& request);

    QString m_socketName;
    // The runtime folder, open while serving: the socket's path goes through it.
    std::unique_ptr<UserRuntimeFolder> m_folder;
    QThread m_thread;
    QLocalServer* m_server = nullptr; // lives in m_thread
    std::atomic<bool> m_mainWindowPresent{false};
};

// The second start's side. Every call connects, asks one question and waits at most
// timeoutMs for the answer.
namespace RunningInstance {
// True when a running instance answers that its main window exists.
bool findMainWindow(const QString& socketName, int timeoutMs = 3000);
// Asks the running instance to bring its main window to the front; true when it
// acknowledged the request.
bool raiseMainWindow(const QString& socketName, int timeoutMs = 3000);
} // namespace RunningInstance

} // namespace kova::platform
