// The configuration window on a real X server (Xvfb), bound to an emulated
// device: its buttons come on once the device answers, every text is readable
// at each screen size, and the screenshot is kept as artifacts/device-config.png.
#include "ScreenFixture.h"
#include "core/CClient.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "ReadabilityCheck.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

// Opens the configuration window and its function dialogs on an emulated device and has their
// texts checked at each size that readabilityScreenSizes() gives. The emulator is started and
// logged in once for the whole class; each data row then builds a window of its own, registers it
// and binds it to that device. The first test works on the window itself and keeps a picture of
// it. The second opens one dialog per row, and since that call blocks, its checks run from a timer
// queued beforehand.
class TstDeviceConfigScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readableAndShown_data();
    void readableAndShown();
    void hostsAreReadable_data();
    void hostsAreReadable();

private:
    // Declared before the fixture, so it is built first and destroyed last.
    ProgramDirWithSkin m_programDir;
    ScreenFixture m_screen;
};

void TstDeviceConfigScreen::initTestCase()
{
    if (!m_screen.begin())
        return;
    QVERIFY2(m_screen.startLoggedIn(DevsimOptions(1, 1)), qPrintable(m_screen.errorString()));
}

void TstDeviceConfigScreen::readableAndShown_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

void TstDeviceConfigScreen::readableAndShown()
{
    QFETCH(QSize, screen);
    CDeviceConfigWidget window;
    // The window is a local of this row, so it is registered anew for each row before anything is
    // shown.
    setDeviceConfigWindow(&window);
    window.onBindDeviceChannel(0, m_screen.device(), 0);
    window.move(40, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CButtonPanel* buttons = window.panel()->buttons();
    QTRY_VERIFY_WITH_TIMEOUT(buttons->button(18)->isEnabled(), 30000);
    // No further wait: once 18 is on, the same answer must have switched on the others too.
    for (int id : {18, 21, 26, 19, 28, 33, 31, 34})
        QVERIFY(buttons->button(id)->isEnabled());
    // The row of buttons, 640 x 100, under a title bar.
    QCOMPARE(window.panel()->size(), QSize(640, 100));
    QVERIFY(window.panel()->y() > FramelessDialogFrame::kTitleBarBottom);
    // A toast still up could lie over the window in the grabbed picture.
    FancyMessageBox::instance()->hide();
    settleScreen();

    const QStringList problems = readabilityProblems(&window, screen);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

    // One size alone writes the file, so the rows do not overwrite each other's picture.
    if (screen == QSize(1920, 1080)) {
        QScreen* s = QGuiApplication::primaryScreen();
        // The grab starts at the screen's top left corner, so the window's global position is made
        // relative to it.
        const QRect frame(window.mapToGlobal(QPoint(0, 0)) - s->geometry().topLeft(),
                          window.size());
        const QImage shot = s->grabWindow(0).toImage().copy(frame);
        QVERIFY(!shot.isNull());
        const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
        QDir().mkpath(artifacts);
        QVERIFY(shot.save(artifacts + QStringLiteral("/device-config.png")));
    }
}

void TstDeviceConfigScreen::hostsAreReadable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("screen");
    // 34 is left out: it is Drop Out, which closes the window and opens no dialog.
    const QList<QPair<int, const char*>> hosts = {{18, "general"}, {21, "encode"}, {26, "alarm"},
                                                  {19, "network"}, {28, "disk"},   {33, "user"},
                                                  {31, "system"}};
    for (const auto& host : hosts)
        for (const QSize& size : readabilityScreenSizes())
            QTest::addRow("%s %s", host.second, qPrintable(screenSizeName(size)))
                << host.first << size;
}

void TstDeviceConfigScreen::hostsAreReadable()
{
    QFETCH(int, id);
    QFETCH(QSize, screen);
    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    window.onBindDeviceChannel(0, m_screen.device(), 0);
    QStringList problems;
    bool shown = false;
    // Queued before the dialog opens, because its own event loop is what runs this. The locals
    // captured by reference outlive it, as the blocking call below does not return earlier.
    QTimer::singleShot(0, &window, [&] {
        auto* host = window.host(id);
        if (!host || !QTest::qWaitForWindowExposed(host))
            return;
        shown = true;
        problems = readabilityProblems(host, screen);
        host->reject();
    });
    window.onFunctionSelected(id); // returns when the host closes
    // Without this, a dialog that never appeared would pass with an empty problem list.
    QVERIFY(shown);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(TstDeviceConfigScreen)
#include "tst_deviceconfigscreen.moc"
