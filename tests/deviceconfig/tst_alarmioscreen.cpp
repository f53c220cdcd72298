// "Alarm Config" of a four-output recorder on a real X server (Xvfb) against
// the emulator: the six tabs, Alarm Output filled from the device and "All"
// Closed stored at the modes and status words only, and the Alarm Input,
// Alarm Output and Exception Handing tabs readable at every screen size; the
// screenshot of Alarm Output is kept as artifacts/alarm-io.png.
#include "ScreenFixture.h"
#include "core/CClient.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include "AlarmConfigScreen.h"
#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "ReadabilityCheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kova::layout;
using kova::wire::RecordView;

// Both cases run against one emulated device that initTestCase starts and logs in. Each goes
// through inAlarmConfig, which opens the dialog, checks its tabs, waits for the page and hands it
// to a step. Failures travel back as text, because QVERIFY returns without a value and so cannot
// stand in a helper or lambda that returns a QString; the test slot then asserts that the text is
// empty.
class TstAlarmIoScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void alarmOutputAllClosedStored();
    void readable_data();
    void readable();

private:
    // Opens Alarm Config for the emulated device on the tab named `tab`, waits
    // for its page and runs `step`; returns what failed (empty: nothing).
    using Step = std::function<QString(CVideoDetectConfig* host, CConfigPageBase* page)>;
    QString inAlarmConfig(const QString& tab, const Step& step);

    // Declared before m_screen, so it is built first, destroyed last and outlives the screen
    // fixture.
    ProgramDirWithSkin m_programDir;
    ScreenFixture m_screen;
};

void TstAlarmIoScreen::initTestCase()
{
    if (!m_screen.begin())
        return;
    registerAllConfigPages();
    // Kind 2, four local channels, four alarm inputs, four alarm outputs.
    QVERIFY2(m_screen.startLoggedIn(DevsimOptions(1, 4).withProfile("2:4:0:4:4")),
             qPrintable(m_screen.errorString()));
}

QString TstAlarmIoScreen::inAlarmConfig(const QString& tab, const Step& step)
{
    return inAlarmConfigOf(m_screen.device(), [&](CVideoDetectConfig* host) -> QString {
        const QStringList tabs = alarmTabs(host);
        // Compared as a whole, so a missing, extra or reordered tab ends the run before any page
        // is touched.
        const QStringList expected{"Motion Detect", "Blind Detect", "Video Loss",
                                   "Alarm Input",   "Alarm Output", "Exception Handing"};
        if (tabs != expected)
            return "tabs: " + tabs.join(',');
        host->tabs()->setCurrentIndex(tabs.indexOf(tab));
        auto* page = qobject_cast<CConfigPageBase*>(host->tabs()->currentWidget());
        // qWaitFor keeps the event loop running, so the device's reply can reach the page; the
        // cast is tested first because the condition dereferences page.
        if (!page ||
            !QTest::qWaitFor([page] { return page->isLoaded() && page->isEnabled(); }, 30000))
            return QStringLiteral("the page did not load");
        return step(host, page);
    });
}

void TstAlarmIoScreen::alarmOutputAllClosedStored()
{
    // Four outputs, modes Auto, Manual, Closed, Auto, the second one active.
    QByteArray record = m_screen.sim().control().record(0, 0, ConfigType::AlarmOutput);
    // Bytes from 48 on get (i * 7 + 3) & 0xff, so byte 48 is 339 & 0xff = 83; a write that strays
    // past the four entries then shows in the final comparison.
    for (int i = 0; i < AlarmOutput::size; ++i)
        if (i >= 48)
            record[i] = char((i * 7 + 3) & 0xff); // entries past the fourth: a pattern
    RecordView v(record.data(), size_t(record.size()));
    v.setInteger(AlarmOutput::outputCount, 4);
    const int modes[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        v.setInteger(AlarmOutput::mode(i), modes[i]);
        v.setInteger(AlarmOutput::status(i), i == 1 ? 1 : 0);
    }
    // The record has to be on the device before the dialog opens, since the page shows what it
    // loads from there.
    QVERIFY(m_screen.sim().control().putRecord(0, 0, ConfigType::AlarmOutput, record));

    QByteArray after;
    const QString failure =
        inAlarmConfig("Alarm Output", [&](CVideoDetectConfig* host, CConfigPageBase* page) {
            // One character per box: '-' hidden, 'x' ticked, 'o' clear. Status 1 on the second of
            // four outputs gives "oxoo----".
            QString shown;
            for (int c = 1; c <= 8; ++c) {
                auto* status = page->findChild<QCheckBox*>(QStringLiteral("checkBox%1").arg(c));
                shown += status->isHidden() ? '-' : status->isChecked() ? 'x' : 'o';
            }
            if (shown != QLatin1String("oxoo----"))
                return "status boxes: " + shown;
            page->findChild<QAbstractButton*>("radioButton0_3")->click();
            host->applyButton()->click();
            // Polls the emulator until its record differs from the one put there. The starting
            // modes 0, 1, 2, 0 are not all Closed, so a stored change must differ; `after` keeps
            // the last record read.
            const bool stored = QTest::qWaitFor(
                [&] {
                    after = m_screen.sim().control().record(0, 0, ConfigType::AlarmOutput);
                    return after != record;
                },
                30000);
            return stored ? QString() : QStringLiteral("nothing was stored");
        });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Built from the record sent, so everything but the four modes (now 2) and status words (now
    // 0) has to come back as it was, pattern included.
    QByteArray expected = record;
    RecordView e(expected.data(), size_t(expected.size()));
    for (int i = 0; i < 4; ++i) {
        e.setInteger(AlarmOutput::mode(i), 2);
        e.setInteger(AlarmOutput::status(i), 0);
    }
    QCOMPARE(after.toHex(' '), expected.toHex(' '));
}

void TstAlarmIoScreen::readable_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("tab");
    for (const QSize& size : readabilityScreenSizes())
        for (const char* tab : {"Alarm Input", "Alarm Output", "Exception Handing"})
            QTest::addRow("%s, %s", qPrintable(screenSizeName(size)), tab) << size << tab;
}

void TstAlarmIoScreen::readable()
{
    QFETCH(QSize, screen);
    QFETCH(QString, tab);
    const QString failure =
        inAlarmConfig(tab, [&](CVideoDetectConfig* host, CConfigPageBase*) -> QString {
            FancyMessageBox::instance()->hide();
            settleScreen();
            if (tab == QLatin1String("Alarm Output") && screen == QSize(1920, 1080)) {
                QScreen* s = QGuiApplication::primaryScreen();
                // The grab starts at the screen's own corner while frameGeometry is in global
                // coordinates; on a screen at (1920, 0) a dialog at x 2000 is cut out at x 80.
                const QImage shot = s->grabWindow(0).toImage().copy(
                    host->frameGeometry().translated(-s->geometry().topLeft()));
                const QString artifacts =
                    QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
                QDir().mkpath(artifacts);
                if (shot.isNull() || !shot.save(artifacts + QStringLiteral("/alarm-io.png")))
                    return "the screenshot was not saved";
            }
            // No problems join to an empty string, which the caller takes as success.
            return readabilityProblems(host, screen).join('\n');
        });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TstAlarmIoScreen)
#include "tst_alarmioscreen.moc"
