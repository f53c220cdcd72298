// The capture information dialog on a real X server (Xvfb), once per screen size (the
// test runs on screens of 1024 x 700, 1280 x 1024 and 1920 x 1080): the main window
// fills the screen and plays an emulated camera with a long name, a live snapshot
// opens the dialog over it, every text must be readable, and "Cancel" deletes the
// snapshot. The 1280 x 1024 screenshot is kept as artifacts/capture-info.png, the
// others beside it with the size in their names.
#include "MainFrameFixture.h"
#include "ModalAnswer.h"
#include "ReadabilityCheck.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "mainframe/CMainFrame.h"
#include "tools/CCaptureDialog.h"
#include "widgets/FancyMessageBox.h"

#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

class CaptureInfoScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void liveSnapshotOpensTheDialog();

private:
    MainFrameFixture m_fixture{1, 1};
};

void CaptureInfoScreenTest::initTestCase()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: Xvfb is missing");
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    QVERIFY(applyProgramSkin());
    // The camera's name is longer than the dialog's room for it.
    QVERIFY(CClient::Instance()->editDevice(m_fixture.sim().deviceKey(0), QStringLiteral("admin"),
                                            QString(),
                                            QStringLiteral("Front gate over the parking lot")) > 0);
    g_testMode = 0; // the main window as the operator has it: the whole screen
    CMainFrame* frame = m_fixture.createMainFrame();
    frame->setGeometry(QGuiApplication::primaryScreen()->geometry());
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.hasPicture(0), 30000);
}

void CaptureInfoScreenTest::liveSnapshotOpensTheDialog()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString name = screen == QSize(1280, 1024)
                             ? QStringLiteral("capture-info.png")
                             : QStringLiteral("capture-info-%1.png").arg(screenSizeName(screen));
    QString failure = QStringLiteral("the dialog did not open");
    QString picture;
    ModalAnswer answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<CCaptureDialog*>(modal);
        if (!dialog)
            return;
        const bool pictureShown = QTest::qWaitFor([dialog] { return dialog->hasPicture(); }, 30000);
        (void)QTest::qWaitFor([dialog] { return dialog->isLoaded(); }, 30000);
        FancyMessageBox::instance()->hide();
        settleScreen();
        picture = dialog->savePathEdit()->text() + "/" + dialog->pictureBox()->title();
        if (!dialog->isLoaded() || !pictureShown)
            failure = QStringLiteral("the snapshot did not load");
        else if (!QGuiApplication::primaryScreen()->grabWindow(0).save(artifactPath(name)))
            failure = QStringLiteral("screenshot not saved");
        else
            failure = problemReport(readabilityProblems(dialog, screen));
        dialog->cancelButton()->click();
    });
    QCOMPARE(Telvo_Client_CapturePicture(0, 0, 0, 0), int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(answer.count() == 1, 30000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    CCaptureDialog* dialog = m_fixture.mainFrame()->captureDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->channelLabel()->text(), QStringLiteral("Channel1:"));
    QVERIFY(!dialog->deviceNameLabel()->text().isEmpty());
    QTRY_VERIFY(!QFile::exists(picture)); // cancelled: the snapshot is gone
}

QTEST_MAIN(CaptureInfoScreenTest)
#include "tst_captureinfoscreen.moc"
