// A user's walk through the program on a real X server (Xvfb): the mouse goes to a
// control's place on the screen and clicks there, and the click reaches whatever window
// the X server shows at that point, as the operator's would. No slot is called.
//
//     UserWalk walk(screenSize);
//     walk.open([&] { walk.click(button); }, QStringLiteral("device-manager"),
//               [&](QWidget* window) {
//                   walk.look(window, QStringLiteral("device-manager"));
//                   walk.closeBy(window, window->findChild<QWidget*>("ExitBtn"));
//               });
//     QVERIFY2(walk.problems().isEmpty(), qPrintable(problemReport(walk.problems())));
//
// open() runs the click and waits for a window that was not shown before (a dialog, a
// menu); `inside` runs while that window is open, also when the click runs the
// window's own event loop (exec()), and closes it by its own close control. A window
// still open afterwards is a problem, and is closed so that the walk goes on.
//
// Everything the walk finds wrong is collected, not thrown: a control that does not
// show, a control another widget lies over, a window that does not open, does not
// close, does not pass the readability check (tests/support/ReadabilityCheck.h) at
// the walk's screen size, or does not come to rest (a widget that keeps asking for
// layout passes or painting while nothing happens). Each window looked at is kept as
// artifacts/walk-<name>.png (on other screens than 1280 x 1024 with the size in the name).
#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWindow>

#include <functional>

class QMenu;
class QTabBar;
class QWidget;

class UserWalk
{
public:
    explicit UserWalk(const QSize& screen);

    QSize screen() const { return m_screen; }
    const QStringList& problems() const { return m_problems; }
    // The names of the windows looked at, in the walk's order.
    const QStringList& reached() const { return m_reached; }
    void problem(const QString& text);
    // Forgets the problems met so far (a new part of the walk begins).
    void clearProblems() { m_problems.clear(); }
    // Notes the problem when `ok` is false; returns ok.
    bool check(bool ok, const QString& text);

    // Moves the mouse to the control's centre (or `local`) and clicks there. The
    // control must be shown and be what lies at that point (or hold it).
    bool click(QWidget* control, Qt::MouseButton button = Qt::LeftButton);
    bool clickAt(QWidget* control, const QPoint& local, Qt::MouseButton button = Qt::LeftButton);
    bool doubleClickAt(QWidget* control, const QPoint& local);
    // The entry of a shown menu with this text (mnemonics ignored).
    bool clickMenuEntry(QMenu* menu, const QString& text);
    // The tab of a shown tab bar.
    bool clickTab(QTabBar* bar, int index);
    // Moves the mouse over the control without clicking.
    void hover(QWidget* control);

    using Inside = std::function<void(QWidget* window)>;
    // Runs `action` (a click) and waits for a new window, then runs `inside` while it
    // is open. False when no window opened.
    bool open(const std::function<void()>& action, const QString& name, const Inside& inside);
    // open() with a click on `control`.
    bool openByClick(QWidget* control, const QString& name, const Inside& inside,
                     Qt::MouseButton button = Qt::LeftButton);

    // The readability check at the walk's screen size, the screenshot of the window, and
    // half a second of rest in which no widget asks for more than a few layout passes or
    // paints more often than pictures come.
    void look(QWidget* window, const QString& name);
    // Clicks the close control and waits until the window has gone.
    bool closeBy(QWidget* window, QWidget* control);
    // A shown menu is left by choosing one of its entries.
    bool closeMenuBy(QMenu* menu, const QString& entry);
    // A shown menu is left by a click beside it, on `beside` (its window), choosing
    // nothing.
    bool dismissMenu(QMenu* menu, QWidget* beside);

    // Processes events until the condition holds; false after the time-out.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000);
    // The fading message's text, empty when none shows; clearing hides it.
    static QString toast();
    static void clearToast();

    // "Remote configuration" -> "remote-configuration".
    static QString fileName(const QString& text);

private:
    QString artifactName(const QString& name) const;
    QPoint globalPoint(QWidget* control, const QPoint& local) const;
    bool pointReaches(QWidget* control, const QPoint& global);
    bool send(QWidget* control, const QPoint& local, Qt::MouseButton button, bool twice);
    static void forceClose(QWidget* window);
    void releasePendingButton();

    struct PendingRelease
    {
        QPointer<QWindow> window;
        QPoint at;
        Qt::MouseButton button = Qt::NoButton;
    };
    PendingRelease m_pendingRelease; // the button of the last press, until released

    QSize m_screen;
    QStringList m_problems;
    QStringList m_reached;
    int m_depth = 0; // windows open inside each other
};
