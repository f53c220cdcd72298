// The program's messages on a real X server (Xvfb, no window manager): the fading
// message shows above a full-screen window and above windows raised after it, and the
// fading message and the message box are readable at every screen size. Last, under a
// window manager (openbox), a question over a modal dialog shows its panel on top and
// takes the click on its button. Without a compositing manager the box's layer shows a
// darkened copy of the window it covers. Screenshots go to artifacts/messages-*.png.
#include "CompositingClaim.h"
#include "MessageBoxOf.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"
#include "WindowManagerRun.h"

#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// A window painted in one colour, so that anything else on its area stands out.
std::unique_ptr<QWidget> plainWindow(const QColor& colour)
{
    auto window = std::make_unique<QWidget>();
    // Only the window itself: a rule without a selector would paint its children too.
    window->setObjectName(QStringLiteral("plainWindow"));
    window->setStyleSheet(QStringLiteral("#plainWindow { background: %1; }").arg(colour.name()));
    window->setAttribute(Qt::WA_StyledBackground);
    return window;
}

QImage screenShot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

void saveArtifact(const QImage& image, const QString& name)
{
    image.save(artifactPath(name));
}

// The toast's text as the screen shows it: its contrast where the toast should be.
double toastContrastOnScreen(const QImage& shot)
{
    FancyMessageBox* toast = FancyMessageBox::instance();
    return textContrast(shot, toast->geometry().adjusted(4, 4, -4, -4));
}

// Holds the toast's fade wherever it reaches full opacity, so that the checks of a
// fully shown toast do not race its fade out on a busy machine (a screenshot there
// can take longer than the toast stays). A new text starts the fade again.
void holdToastWhenFullyShown()
{
    auto* fade = FancyMessageBox::instance()->findChild<QPropertyAnimation*>();
    QVERIFY(fade);
    QObject::connect(fade, &QVariantAnimation::valueChanged, fade, [fade](const QVariant& value) {
        if (value.toDouble() >= 1.0 && fade->state() == QAbstractAnimation::Running)
            fade->pause();
    });
}

} // namespace

class MessagesScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toastShowsAboveFullScreenWindowAndLaterWindows();
    void toastIsReadable();
    void messageBoxIsReadable_data();
    void messageBoxIsReadable();
    void layerShowsWhatItCoversDarkened_data();
    void layerShowsWhatItCoversDarkened();
    // Starts a window manager on the display: it runs last.
    void questionOverModalDialogUnderWindowManager();

private:
    ScreenFixture m_screen;
};

void MessagesScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    FancyMessageBox::instance();
    holdToastWhenFullyShown();
}

void MessagesScreenTest::toastShowsAboveFullScreenWindowAndLaterWindows()
{
    // Covering the whole screen (without a window manager nobody would honour a
    // full-screen request) and active.
    auto main = plainWindow(QColor(0x15, 0x18, 0x1c));
    main->setGeometry(QGuiApplication::primaryScreen()->geometry());
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    main->activateWindow();

    FancyMessageBox::showText(QStringLiteral("Save Success!"));
    // Fully shown (and held there) after 1.2 s of its fade.
    QTRY_COMPARE(FancyMessageBox::instance()->opacity(), 1.0);
    settleScreen();
    QImage shot = screenShot();
    saveArtifact(shot, QStringLiteral("messages-toast-over-full-screen.png"));
    QVERIFY2(toastContrastOnScreen(shot) >= kReadableContrast,
             qPrintable(QString::number(toastContrastOnScreen(shot))));

    // A window raised over the toast while it shows (a dialog, the main window back
    // from the tray) does not cover it for long. The dialog, around the toast's place,
    // is shown first: on a busy machine that can take longer than the toast shows.
    const QString text = QStringLiteral("Open/Close All Channels to Record!");
    FancyMessageBox::showText(text);
    auto dialog = plainWindow(QColor(0x26, 0x2b, 0x31));
    dialog->setGeometry(FancyMessageBox::instance()->geometry().adjusted(-100, -60, 100, 60));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    FancyMessageBox::showText(text);
    QTRY_VERIFY(FancyMessageBox::instance()->opacity() > 0);
    dialog->raise();
    main->raise();
    // Back on top, fully shown, before its fade ends.
    const auto toastReadable = [&shot] {
        settleScreen();
        shot = screenShot();
        return FancyMessageBox::instance()->opacity() == 1.0 &&
               toastContrastOnScreen(shot) >= kReadableContrast;
    };
    QTRY_VERIFY(toastReadable());
    saveArtifact(shot, QStringLiteral("messages-toast-over-raised-window.png"));
    QVERIFY2(toastContrastOnScreen(shot) >= kReadableContrast,
             qPrintable(QString::number(toastContrastOnScreen(shot))));
    FancyMessageBox::instance()->hide();
}

void MessagesScreenTest::toastIsReadable()
{
    FancyMessageBox* toast = FancyMessageBox::instance();
    for (const QString& text :
         {QStringLiteral("Save Success!"), QStringLiteral("user isn't the logining user!"),
          QStringLiteral("No writable record disk found, recording into the program's folder")}) {
        FancyMessageBox::showText(text);
        QTRY_COMPARE(toast->opacity(), 1.0); // fully shown
        settleScreen();
        const QStringList problems = readabilityProblems(toast);
        QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
    }
    toast->hide();
}

void MessagesScreenTest::messageBoxIsReadable_data()
{
    QTest::addColumn<QSize>("screen");
    // The window the box darkens: empty, the whole screen.
    QTest::addColumn<QSize>("parent");
    QTest::addColumn<QString>("text");
    const QString diskQuestion = QStringLiteral(
        "This Operation will Set the Storage Equipment As Snapshot Disk, and Store Snapshot "
        "Only, Are You Sure to Execute?");
    for (const QSize& size : readabilityScreenSizes()) {
        QTest::newRow(qPrintable(QStringLiteral("short text, %1").arg(screenSizeName(size))))
            << size << QSize() << QStringLiteral("Select a disk partition please");
        // Remote configuration's disk page asking before a disk is made a snapshot disk.
        QTest::newRow(
            qPrintable(QStringLiteral("disk question over a dialog, %1").arg(screenSizeName(size))))
            << size << QSize(800, 500) << diskQuestion;
    }
}

void MessagesScreenTest::messageBoxIsReadable()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, parent);
    QFETCH(QString, text);
    auto main = plainWindow(QColor(0x15, 0x18, 0x1c));
    QVERIFY(showAtScreenSize(main.get(), screen));
    std::unique_ptr<QWidget> dialog;
    QWidget* opener = main.get();
    if (parent.isValid()) {
        dialog = plainWindow(QColor(0x26, 0x2b, 0x31));
        dialog->setGeometry(QRect(QPoint(50, 40), parent));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        opener = dialog.get();
    }
    CMessageBox box(QMessageBox::Question, QStringLiteral("Prompt"), text,
                    QDialogButtonBox::Ok | QDialogButtonBox::Cancel, opener);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    settleScreen();
    saveArtifact(box.panel()->grab().toImage(),
                 QStringLiteral("messages-box-%1%2.png")
                     .arg(screenSizeName(screen), parent.isValid() ? "-disk" : ""));
    const QStringList problems = readabilityProblems(&box, screen);
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
}

void MessagesScreenTest::layerShowsWhatItCoversDarkened_data()
{
    QTest::addColumn<bool>("compositing");
    QTest::addColumn<QColor>("shown"); // on the layer, beside the panel

    const QColor covered(200, 120, 40);
    // The X server shows no opacity: the layer paints what it covers, darkened.
    QTest::newRow("no compositing manager: a darkened copy") << false << QColor(100, 60, 20);
    // A compositing manager shows the half-transparent black layer over the window.
    // Xvfb composites nothing, so the test sees the layer's own black.
    QTest::newRow("a compositing manager: the black layer it darkens") << true << QColor(Qt::black);
}

void MessagesScreenTest::layerShowsWhatItCoversDarkened()
{
    QFETCH(bool, compositing);
    QFETCH(QColor, shown);
    std::unique_ptr<CompositingClaim> manager;
    if (compositing) {
        manager = std::make_unique<CompositingClaim>();
        QVERIFY(manager->holds());
    }
    auto main = plainWindow(QColor(200, 120, 40));
    main->setGeometry(QRect(QPoint(40, 30), QSize(640, 400)));
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    settleScreen();
    CMessageBox box(QMessageBox::Question, QStringLiteral("Prompt"),
                    QStringLiteral("Sure to delete the selected pictures?"),
                    QDialogButtonBox::Yes | QDialogButtonBox::No, main.get());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    settleScreen();
    const QImage shot = screenShot();
    saveArtifact(shot, QStringLiteral("messages-layer-%1.png")
                           .arg(compositing ? "compositing" : "no-compositing"));
    for (const QPoint& inLayer : {QPoint(10, 10), QPoint(620, 380)}) {
        const QColor seen = shot.pixelColor(box.mapToGlobal(inLayer));
        const bool near = qAbs(seen.red() - shown.red()) <= 3 &&
                          qAbs(seen.green() - shown.green()) <= 3 &&
                          qAbs(seen.blue() - shown.blue()) <= 3;
        QVERIFY2(near, qPrintable(QStringLiteral("the layer shows %1 at (%2, %3), not %4")
                                      .arg(seen.name())
                                      .arg(inLayer.x())
                                      .arg(inLayer.y())
                                      .arg(shown.name())));
    }
}

void MessagesScreenTest::questionOverModalDialogUnderWindowManager()
{
    if (!WindowManagerRun::available())
        QSKIP("openbox is missing (scripts/setup-debian.sh installs it)");
    WindowManagerRun manager;
    QVERIFY2(manager.start(), qPrintable(manager.errorString()));

    // As the image manager asks before it deletes: a question whose parent is a modal
    // dialog over the full-screen main window.
    auto main = plainWindow(QColor(0x15, 0x18, 0x1c));
    main->setWindowFlags(Qt::FramelessWindowHint);
    main->setGeometry(QGuiApplication::primaryScreen()->geometry());
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QDialog dialog(main.get(), Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setGeometry(main->geometry().adjusted(2, 44, -21, -124));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QString failure = QStringLiteral("the question did not show");
    QTimer::singleShot(0, [&failure] {
        CMessageBox* box = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                box = openMessageBox();
                return box && box->panel()->isVisible() &&
                       QTest::qWaitForWindowExposed(box->panel(), 100);
            },
            15000);
        if (!shown)
            return;
        QAbstractButton* yes = messageBoxButton(box, QStringLiteral("Yes"));
        if (!yes) {
            failure = QStringLiteral("no button Yes");
            box->reject();
            return;
        }
        const QPoint at = yes->mapToGlobal(yes->rect().center());
        // What the X server shows there, after the manager has stacked the windows.
        QWidget* top = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                settleScreen();
                top = QApplication::topLevelAt(at);
                return top == box->panel();
            },
            5000);
        saveArtifact(screenShot(), QStringLiteral("messages-question-window-manager.png"));
        if (top != box->panel()) {
            failure = QStringLiteral("the X server shows %1 where the question's Yes is")
                          .arg(top ? QString::fromLatin1(top->metaObject()->className())
                                   : QStringLiteral("no window of the program"));
            box->reject();
            return;
        }
        failure.clear();
        QWindow* window = top->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(at));
    });
    const int answer = CMessageBox::information(
        &dialog, QStringLiteral("Prompt"), QStringLiteral("Sure to delete the selected pictures?"),
        QStringLiteral("Yes"), QStringLiteral("No"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(answer, 0);
}

QTEST_MAIN(MessagesScreenTest)
#include "tst_messagesscreen.moc"
