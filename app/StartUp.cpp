/*
 * Serves main on both sides of the event loop: translators and skin before it, showing and raising
 * the window around it, and finishRun after it, which chooses between restarting, powering off and
 * simply ending. The restart helper and the new instance are started detached, so they outlive
 * this process, and a failed start is only logged. showFullScreenCovering and FullScreenFollower
 * call each other: the first installs the second once per window, and the second repeats the first
 * when the screen changes.
 */
#include "app/StartUp.h"

#include "app/AppLogging.h"
#include "core/CCheckThread.h"
#include "core/CClient.h"
#include "core/Settings.h"
#include "mainframe/CMainFrame.h"
#include "platform/ProgramNames.h"
#include "platform/SystemShutdown.h"
#include "videogrid/SkinPaths.h"
#include "widgets/CMessageBox.h"
#include "widgets/ProgramSkin.h"

#include <QApplication>
#include <QDebug>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QWindow>

Translators::Translators(const QString& dir, const QString& language)
{
    const QString translationsDir = dir + QStringLiteral("/translations/");
    // Qt searches the translator installed last first, so qt_ is asked before kova_. For the
    // language "en" the names are kova_en and qt_en.
    for (const QString& prefix : {QStringLiteral("kova_"), QStringLiteral("qt_")}) {
        auto translator = std::make_unique<QTranslator>();
        translator->load(translationsDir + prefix + language);
        QCoreApplication::installTranslator(translator.get());
        m_translators.push_back(std::move(translator));
    }
}

// Takes the translators out of the application before the vector deletes them, so no lookup meets
// a deleted one.
Translators::~Translators()
{
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
}

void applyStyleSheet()
{
    kova::applySkin(skinDir());
}

void startRestartHelper(const QString& dir)
{
    const QString program = kova::platform::programPath(
        dir, QString::fromLatin1(kova::platform::kRestartProgramWindowsName));
    qCDebug(lcApp).noquote() << "Restart :" << program;
    if (!QProcess::startDetached(program, {program}))
        qCWarning(lcApp) << "Cannot start" << program;
}

void restartProgram()
{
    const QString program = QCoreApplication::applicationFilePath();
    if (!QProcess::startDetached(program, {}))
        qCWarning(lcApp) << "Cannot start" << program << "again";
}

void shutdownComputer()
{
    kova::platform::startShutdownCommand(shutdownCommand());
}

namespace {

// Object name by which showFullScreenCovering recognises a window that already has its follower.
const char kScreenFollowerName[] = "kova-full-screen-follower";

// With no window manager nothing resizes a full-screen window when its screen changes
// size (the resolution lowered) or the window goes to another screen: this does.
class FullScreenFollower : public QObject
{
public:
    // The window must already have its native handle, which showFullScreenCovering checks first.
    // As the window's child, the follower is deleted with it.
    explicit FullScreenFollower(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QLatin1String(kScreenFollowerName));
        QWindow* handle = window->windowHandle();
        connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
            follow(screen);
            cover();
        });
        follow(handle->screen());
    }

private:
    // Drops the previous screen's connection first, so only the current screen's size changes lead
    // to cover(). On the first call the connection is still empty and disconnect does nothing.
    // With a null screen nothing is followed until the next screenChanged.
    void follow(QScreen* screen)
    {
        disconnect(m_screenGeometry);
        if (screen)
            m_screenGeometry =
                connect(screen, &QScreen::geometryChanged, this, &FullScreenFollower::cover);
    }
    void cover()
    {
        // A window that has left full screen keeps its own size.
        if (m_window->isFullScreen())
            showFullScreenCovering(m_window);
    }

    QWidget* m_window;
    QMetaObject::Connection m_screenGeometry;
};

} // namespace

void showFullScreenCovering(QWidget* window)
{
    if (QScreen* screen = window->screen())
        window->setGeometry(screen->geometry());
    window->showFullScreen();
    // The native handle may exist only after the show call above, so this check has to follow it.
    // The search by name keeps repeated calls, cover()'s among them, from adding a second
    // follower.
    if (window->windowHandle() && !window->findChild<QObject*>(QLatin1String(kScreenFollowerName),
                                                               Qt::FindDirectChildrenOnly))
        new FullScreenFollower(window);
}

// Showing comes first because it also brings back a minimised or hidden window; raise() then
// restacks it and activateWindow() asks for the keyboard focus.
void raiseMainWindow(QWidget* window)
{
    // A full-screen main window stays full screen; any other comes back maximised.
    if (window->isFullScreen() || window->windowState().testFlag(Qt::WindowFullScreen))
        showFullScreenCovering(window);
    else
        window->showMaximized();
    window->raise();
    window->activateWindow();
    qCInfo(lcApp) << "Main window raised for a second start";
}

void installSkinDirectory()
{
    kova::setSkinDirProvider([] { return skinDir(); });
}

// The caller owns the box and has to show it. Both texts go into one arg() call, so a path that
// itself contains "%1" is inserted unchanged.
std::unique_ptr<CMessageBox> libraryNotStartedBox(const QString& path)
{
    // The box wraps a long path after its slashes.
    const QString text =
        QCoreApplication::translate(
            "StartUp", "%1 cannot start: its data could not be opened.\n\n%2\n\n"
                       "The file may be damaged, or its folder may not be writable. It has "
                       "been left as it is.")
            .arg(QCoreApplication::applicationName(), path);
    auto box = std::make_unique<CMessageBox>(QMessageBox::Critical,
                                             QCoreApplication::translate("StartUp", "Prompt"), text,
                                             QDialogButtonBox::NoButton, nullptr);
    box->addButton(CMessageBox::tr("OK"), QDialogButtonBox::AcceptRole);
    return box;
}

int finishRun(int exitCode, CMainFrame* mainWindow, const std::function<void()>& startAgain)
{
    if (exitCode == kRestartExitCode) {
        // The window may be null. Both stops come before Uninstance(), while the client still
        // exists.
        if (mainWindow)
            mainWindow->stopReaderThreads();
        stopCheckThread();
        CClient::Uninstance(); // ends the device library before the new start
        startAgain();
        return kRestartExitCode;
    }
    stopCheckThread();
    // Powering off at exit is the operator's choice for a close; a program ended by the
    // system (a service stop, the end of a session) leaves the computer alone.
    if (exitCode != kEndedBySystemExitCode && localShutdown())
        shutdownComputer();
    return 0;
}
