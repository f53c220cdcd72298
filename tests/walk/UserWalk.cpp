#include "UserWalk.h"

#include "ReadabilityCheck.h"

#include "widgets/FancyMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

// How long a window may take to open or to close on a busy machine.
constexpr int kWindowTimeoutMs = 30000;
// How long the focus may take to come back to a window after another one closed.
constexpr int kFocusSettleMs = 3000;
// At rest, a widget lays itself out again only when a text of it changes (a clock, once
// a second), and paints itself again at most as often as a picture or a play position
// comes (25 a second); one whose layout pass or paint asks for the next does so hundreds
// of times in this time. Many widgets settling once each after a window opened are no
// problem.
constexpr int kRestMs = 500;
constexpr int kRestingLayoutRequests = 5;
constexpr int kRestingPaints = 40;

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    const QString cls = QString::fromLatin1(widget->metaObject()->className());
    return widget->objectName().isEmpty()
               ? cls
               : QStringLiteral("%1 (%2)").arg(widget->objectName(), cls);
}

bool isWalkWindow(const QWidget* w)
{
    if (!w->isVisible() || w == FancyMessageBox::instance())
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::ToolTip && type != Qt::Desktop &&
           qstrcmp(w->metaObject()->className(), "QTipLabel") != 0;
}

QSet<QWidget*> shownWindows()
{
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isWalkWindow(w))
            shown.insert(w);
    return shown;
}

// The window a step opened: the new popup or modal window, else any new one.
QWidget* newWindow(const QSet<QWidget*>& before)
{
    for (QWidget* candidate :
         {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
        if (candidate && isWalkWindow(candidate) && !before.contains(candidate))
            return candidate;
    }
    for (QWidget* w : shownWindows())
        if (!before.contains(w))
            return w;
    return nullptr;
}

QString plainText(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

// The events of one type (layout requests, paints) each object of the program is sent
// while the tally lives.
class EventTally : public QObject
{
public:
    explicit EventTally(QEvent::Type type) : m_type(type) { qApp->installEventFilter(this); }
    // The object sent the most, and how many.
    QString busiest(int* count) const
    {
        *count = 0;
        QString name;
        for (auto it = m_byObject.cbegin(); it != m_byObject.cend(); ++it)
            if (it.value().count > *count) {
                *count = it.value().count;
                name = it.value().name;
            }
        return name;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type) {
            Asked& asked = m_byObject[watched];
            if (asked.count++ == 0)
                asked.name = watched->isWidgetType()
                                 ? describe(static_cast<QWidget*>(watched))
                                 : QString::fromLatin1(watched->metaObject()->className());
        }
        return false;
    }

private:
    struct Asked
    {
        int count = 0;
        QString name;
    };
    const QEvent::Type m_type;
    QHash<const QObject*, Asked> m_byObject;
};

} // namespace

UserWalk::UserWalk(const QSize& screen) : m_screen(screen) {}

void UserWalk::problem(const QString& text)
{
    m_problems << text;
    qWarning().noquote() << "walk:" << text;
}

bool UserWalk::check(bool ok, const QString& text)
{
    if (!ok)
        problem(text);
    return ok;
}

QString UserWalk::fileName(const QString& text)
{
    QString name;
    for (const QChar c : plainText(text).toLower()) {
        if (c.isLetterOrNumber())
            name += c;
        else if (!name.isEmpty() && !name.endsWith(QLatin1Char('-')))
            name += QLatin1Char('-');
    }
    while (name.endsWith(QLatin1Char('-')))
        name.chop(1);
    return name;
}

QString UserWalk::artifactName(const QString& name) const
{
    if (m_screen == QSize(1280, 1024))
        return QStringLiteral("walk-%1.png").arg(name);
    return QStringLiteral("walk-%1-%2.png").arg(name, screenSizeName(m_screen));
}

QPoint UserWalk::globalPoint(QWidget* control, const QPoint& local) const
{
    return control->mapToGlobal(local);
}

bool UserWalk::pointReaches(QWidget* control, const QPoint& global)
{
    QWidget* hit = QApplication::widgetAt(global);
    if (hit == control || (hit && control->isAncestorOf(hit)))
        return true;
    problem(QStringLiteral("%1 in %2: the mouse at its place reaches %3 instead")
                .arg(describe(control), describe(control->window()), describe(hit)));
    return false;
}

bool UserWalk::send(QWidget* control, const QPoint& local, Qt::MouseButton button, bool twice)
{
    if (!control || !control->isVisible()) {
        problem(QStringLiteral("%1 is not shown, so it cannot be clicked").arg(describe(control)));
        return false;
    }
    if (!control->isEnabled())
        problem(QStringLiteral("%1 in %2 is disabled")
                    .arg(describe(control), describe(control->window())));
    clearToast();
    const QPoint global = globalPoint(control, local);
    // The window the X server shows at that point takes the click, as it would the
    // operator's.
    QWidget* top = QApplication::topLevelAt(global);
    if (!top || !top->windowHandle()) {
        problem(QStringLiteral("no window at %1,%2 for %3")
                    .arg(global.x())
                    .arg(global.y())
                    .arg(describe(control)));
        return false;
    }
    QWindow* window = top->windowHandle();
    QCursor::setPos(global);
    const QPoint at = window->mapFromGlobal(global);
    QTest::mouseMove(window, at);
    pointReaches(control, global);
    if (twice) {
        QTest::mouseDClick(window, button, Qt::NoModifier, at);
        return true;
    }
    // A press may open a window that runs its own event loop (a pane's menu opens on the
    // right button's press): the release then comes from inside that loop, before
    // anything is clicked there, as the operator's finger leaves the button.
    m_pendingRelease = {window, at, button};
    QTest::mousePress(window, button, Qt::NoModifier, at);
    releasePendingButton();
    return true;
}

void UserWalk::releasePendingButton()
{
    const PendingRelease pending = m_pendingRelease;
    m_pendingRelease = {};
    if (pending.window)
        QTest::mouseRelease(pending.window, pending.button, Qt::NoModifier, pending.at);
}

bool UserWalk::click(QWidget* control, Qt::MouseButton button)
{
    return clickAt(control, control ? control->rect().center() : QPoint(), button);
}

bool UserWalk::clickAt(QWidget* control, const QPoint& local, Qt::MouseButton button)
{
    return send(control, local, button, false);
}

bool UserWalk::doubleClickAt(QWidget* control, const QPoint& local)
{
    return send(control, local, Qt::LeftButton, true);
}

bool UserWalk::clickMenuEntry(QMenu* menu, const QString& text)
{
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        if (plainText(action->text()) != text)
            continue;
        if (!check(action->isVisible() && action->isEnabled(),
                   QStringLiteral("menu entry \"%1\" cannot be chosen").arg(text)))
            return false;
        return clickAt(menu, menu->actionGeometry(action).center());
    }
    QStringList entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << plainText(action->text());
    problem(QStringLiteral("no menu entry \"%1\" (entries: %2)").arg(text, entries.join(", ")));
    return false;
}

bool UserWalk::clickTab(QTabBar* bar, int index)
{
    if (!bar || index < 0 || index >= bar->count())
        return false;
    return clickAt(bar, bar->tabRect(index).center());
}

void UserWalk::hover(QWidget* control)
{
    if (!control || !control->isVisible())
        return;
    const QPoint global = control->mapToGlobal(control->rect().center());
    if (QWidget* top = QApplication::topLevelAt(global)) {
        QCursor::setPos(global);
        QTest::mouseMove(top->windowHandle(), top->windowHandle()->mapFromGlobal(global));
    }
}

bool UserWalk::open(const std::function<void()>& action, const QString& name, const Inside& inside)
{
    const QSet<QWidget*> before = shownWindows();
    bool done = false;
    bool opened = false;
    QElapsedTimer clock;
    clock.start();
    // The window may run its own event loop inside the click (exec()): it is found and
    // walked from there.
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(20);
    QTimer* timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        QWidget* found = newWindow(before);
        if (!found) {
            if (clock.elapsed() > kWindowTimeoutMs) {
                timer->stop();
                const QString said = FancyMessageBox::instance()->text();
                problem(
                    QStringLiteral("%1 did not open (the last message: \"%2\")").arg(name, said));
                done = true;
            }
            return;
        }
        timer->stop();
        releasePendingButton();
        QPointer<QWidget> window(found);
        check(QTest::qWaitForWindowExposed(window), QStringLiteral("%1 is not shown").arg(name));
        opened = true;
        ++m_depth;
        inside(window);
        --m_depth;
        if (window && window->isVisible()) {
            problem(QStringLiteral("%1 was not closed by its own control").arg(name));
            forceClose(window);
        }
        done = true;
    });
    timer->start();
    action();
    check(waitFor([&done] { return done; }, 2 * kWindowTimeoutMs),
          QStringLiteral("the walk through %1 did not end").arg(name));
    timer->stop();
    return opened;
}

bool UserWalk::openByClick(QWidget* control, const QString& name, const Inside& inside,
                           Qt::MouseButton button)
{
    if (!control) {
        problem(QStringLiteral("the control that opens %1 is missing").arg(name));
        return false;
    }
    // The operator clicks once the window of the control is in front again: a window
    // that just closed hands the focus back a moment later, and a menu popped up before
    // that would close again at once. Where no window has the focus, a window manager
    // would give it to the window the operator clicks; the screen tests' X server has
    // none, so the walk asks for it as the window manager would.
    QWidget* target = control->window();
    if (!QApplication::activeWindow())
        target->activateWindow();
    waitFor([target] { return QApplication::activeWindow() == target; }, kFocusSettleMs);
    return open([&] { clickAt(control, control->rect().center(), button); }, name, inside);
}

void UserWalk::look(QWidget* window, const QString& name)
{
    if (!window)
        return;
    m_reached << name;
    clearToast();

    // What the X server shows: the window painted now, then the screen around it. Layout
    // passes still pending go first (a page just filled asks for one), so that the shot
    // and the check below see the same geometry.
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    window->repaint();
    QApplication::processEvents();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage shot = screen->grabWindow(0).toImage();
    const QRect frame = window->frameGeometry() & screen->geometry();
    check(!frame.isEmpty() && shot.copy(frame.translated(-screen->geometry().topLeft()))
                                  .save(artifactPath(artifactName(name))),
          QStringLiteral("no screenshot of %1").arg(name));
    for (const QString& text : readabilityProblems(window, m_screen))
        problem(QStringLiteral("%1: %2").arg(name, text));

    // Left alone, the window comes to rest: no layout pass or paint that asks for the next.
    const EventTally layouts(QEvent::LayoutRequest);
    const EventTally paints(QEvent::Paint);
    QTest::qWait(kRestMs);
    int asked = 0;
    QString busiest = layouts.busiest(&asked);
    check(asked <= kRestingLayoutRequests,
          QStringLiteral("%1 does not come to rest: %2 asked for %3 layout passes in %4 ms")
              .arg(name, busiest)
              .arg(asked)
              .arg(kRestMs));
    busiest = paints.busiest(&asked);
    check(asked <= kRestingPaints,
          QStringLiteral("%1 does not come to rest: %2 painted %3 times in %4 ms")
              .arg(name, busiest)
              .arg(asked)
              .arg(kRestMs));
}

bool UserWalk::closeBy(QWidget* window, QWidget* control)
{
    if (!window)
        return false;
    if (!control) {
        problem(QStringLiteral("%1 has no close control").arg(describe(window)));
        return false;
    }
    QPointer<QWidget> watched(window);
    click(control);
    return check(
        waitFor([&watched] { return !watched || !watched->isVisible(); }, kWindowTimeoutMs),
        QStringLiteral("%1 did not close by %2").arg(describe(window), describe(control)));
}

bool UserWalk::closeMenuBy(QMenu* menu, const QString& entry)
{
    QPointer<QMenu> watched(menu);
    if (!clickMenuEntry(menu, entry))
        return false;
    return check(
        waitFor([&watched] { return !watched || !watched->isVisible(); }, kWindowTimeoutMs),
        QStringLiteral("the menu stayed open after \"%1\"").arg(entry));
}

bool UserWalk::dismissMenu(QMenu* menu, QWidget* beside)
{
    if (!menu || !beside)
        return false;
    // The corner of `beside` farthest from the menu.
    const QRect area(beside->mapToGlobal(QPoint(0, 0)), beside->size());
    const QPoint menuCentre = menu->geometry().center();
    const int x = menuCentre.x() < area.center().x() ? area.right() - 20 : area.left() + 20;
    const int y = menuCentre.y() < area.center().y() ? area.bottom() - 20 : area.top() + 20;
    if (!check(!menu->geometry().contains(QPoint(x, y)), "no room beside the menu"))
        return false;
    QPointer<QMenu> watched(menu);
    clickAt(beside, beside->mapFromGlobal(QPoint(x, y)));
    return check(
        waitFor([&watched] { return !watched || !watched->isVisible(); }, kWindowTimeoutMs),
        QStringLiteral("the menu stayed open after a click beside it"));
}

bool UserWalk::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

QString UserWalk::toast()
{
    FancyMessageBox* box = FancyMessageBox::instance();
    return box->isVisible() ? box->text() : QString();
}

void UserWalk::clearToast()
{
    FancyMessageBox* box = FancyMessageBox::instance();
    box->hide();
}

void UserWalk::forceClose(QWidget* window)
{
    if (auto* menu = qobject_cast<QMenu*>(window))
        menu->close();
    else if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    if (window->isVisible())
        window->close();
    if (window->isVisible())
        window->hide();
}
