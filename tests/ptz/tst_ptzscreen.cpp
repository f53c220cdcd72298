// The PTZ panel (both tabs) and the colour dialog on a real X server (Xvfb), bound to
// an emulated camera: every text fits its room at every screen size, the speed slider
// is long enough to set a speed. Screenshots: artifacts/readability-<dialog>-<tab>.png.
#include "DevsimProcess.h"
#include "ReadabilityCheck.h"

#include "core/CClient.h"
#include "core/FancyMessageBox.h"
#include "core/Settings.h"
#include "ptz/CColorControlDlg.h"
#include "ptz/CPtzCtrlPanel.h"
#include "ptz/CSqlPtzManager.h"
#include "telvo/TelvoClient.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString artifact(const QString& name)
{
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(dir);
    return QStringLiteral("%1/readability-%2.png").arg(dir, name);
}

// All problems in the log (a failure message is cut short), the first in the failure.
QString joined(const QStringList& problems)
{
    for (const QString& problem : problems)
        qWarning().noquote() << problem;
    return problems.value(0);
}

} // namespace

class PtzScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ptzPanelIsReadable_data();
    void ptzPanelIsReadable();
    void colourDialogIsReadable_data();
    void colourDialogIsReadable();

private:
    DevsimProcess m_sim{DevsimOptions(1, 1)};
    QTemporaryDir m_programDir;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    long m_device = 0;
};

void PtzScreenTest::initTestCase()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: Xvfb (xvfb-run) is missing");
    QVERIFY(applyProgramSkin());
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    QVERIFY(m_programDir.isValid());
    overrideProgramDir(m_programDir.path());
    QVERIFY(QFile::link(qEnvironmentVariable("KOVA_PROGRAM_DIR") + QStringLiteral("/skin"),
                        m_programDir.filePath(QStringLiteral("skin"))));
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim);
    CClient::Instance();
    FancyMessageBox::instance();
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    const QByteArray key = m_sim.addressKey(0).toUtf8();
    QVERIFY(Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0) > 0);
    Telvo_DeviceInfoRecord record = {};
    QCOMPARE(Telvo_Client_GetDeviceByID(key.constData(), &record), int(TELVO_OK));
    m_device = record.deviceId;
}

void PtzScreenTest::cleanupTestCase()
{
    delete CSqlPtzManager::instance();
    CClient::Uninstance();
    overrideProgramDir(QString());
}

void PtzScreenTest::ptzPanelIsReadable_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("tab");
    for (const QSize& size : readabilityScreenSizes())
        for (int tab : {0, 1})
            QTest::addRow("%s, %s tab", qPrintable(screenSizeName(size)),
                          tab == 0 ? "preset" : "tour")
                << size << tab;
}

void PtzScreenTest::ptzPanelIsReadable()
{
    QFETCH(QSize, screen);
    QFETCH(int, tab);
    CPtzCtrlPanel panel;
    panel.setChannel(0, m_device);
    panel.tabs()->setCurrentIndex(tab);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTest::qWait(100);
    QVERIFY(panel.grab().save(artifact(tab == 0 ? "ptz-presets" : "ptz-tours")));
    QVERIFY2(panel.speedSlider()->width() >= 100,
             qPrintable(QString::number(panel.speedSlider()->width())));
    const QStringList problems = readabilityProblems(&panel, screen);
    QVERIFY2(problems.isEmpty(), qPrintable(joined(problems)));
}

void PtzScreenTest::colourDialogIsReadable_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

void PtzScreenTest::colourDialogIsReadable()
{
    QFETCH(QSize, screen);
    CColorControlDlg dialog;
    dialog.setWindow(0);
    dialog.loadColor();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(100);
    QVERIFY(dialog.grab().save(artifact("colour")));
    const QStringList problems = readabilityProblems(&dialog, screen);
    QVERIFY2(problems.isEmpty(), qPrintable(joined(problems)));
}

QTEST_MAIN(PtzScreenTest)
#include "tst_ptzscreen.moc"
