// "Alarm Config" on a real X server (Xvfb) against the emulator: the motion
// page filled from the device, a sensitivity edit stored in the emulated
// record at its bytes only, the region editor over the channel's live picture
// and the period dialog readable at every screen size, its time line showing an edited
// day as the X server draws it; the screenshot (the
// dialog with the editor beside it) is kept as artifacts/alarm-motion.png. With two
// monitors, the period dialog and the region editor open within one of them.
#include "ScreenFixture.h"
#include "core/CClient.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/alarm/AlarmPeriodMath.h"
#include "deviceconfig/alarm/CAlarmDetectPage.h"
#include "deviceconfig/alarm/CAlarmPeriod.h"
#include "deviceconfig/alarm/CAreaSelect.h"
#include "deviceconfig/alarm/CVDMotionDetect.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"

#include "AlarmConfigScreen.h"
#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "LivePictureDevice.h"
#include "ReadabilityCheck.h"
#include "TestPlaySurface.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What the X server shows of the period dialog's time line in a day's row (0 Sunday)
// at a time of the day.
QColor shownOnTimeLine(CAlarmPeriod* period, int day, const QTime& time)
{
    const alarmperiod::Geometry g =
        alarmperiod::geometry(period->findChild<QWidget*>("widgetTimeLine")->geometry());
    const int minute = time.hour() * 60 + time.minute();
    // Below the row's ticks, which reach 7 pixels down from its top.
    const QPoint at(g.left + minute * g.width / 1440,
                    (g.rowBounds[size_t(day)] + g.rowBounds[size_t(day + 1)]) / 2 + 4);
    return shownColourAt(period, at);
}

} // namespace

class TstAlarmScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void motionPage_data();
    void motionPage();
    void videoLossScheduleStored();
    void dialogsOpenOnOneScreen();

private:
    ScreenFixture m_screen;
    // Opens Alarm Config for the emulated device on tab `tab`, waits for its
    // page and runs `step`; returns what failed (empty: nothing).
    using Step = std::function<QString(CVideoDetectConfig* host, CAlarmDetectPage* page)>;
    QString inAlarmConfig(int tab, const Step& step);

    ProgramDirWithSkin m_programDir;
    std::unique_ptr<TestPlaySurface> m_surface;
    bool m_edited = false;
};

void TstAlarmScreen::initTestCase()
{
    if (!m_screen.begin())
        return;
    registerAllConfigPages();
    QVERIFY2(m_screen.startLoggedIn(DevsimOptions(1, 1)), qPrintable(m_screen.errorString()));
    // Window 0 shows the device's live picture, which the region editor takes.
    const QString failure = showLivePicture(m_surface);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TstAlarmScreen::motionPage_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

QString TstAlarmScreen::inAlarmConfig(int tab, const Step& step)
{
    return inAlarmConfigOf(m_screen.device(), [&](CVideoDetectConfig* host) -> QString {
        const QStringList tabs = alarmTabs(host);
        host->tabs()->setCurrentIndex(tab);
        auto* page = qobject_cast<CAlarmDetectPage*>(host->tabs()->currentWidget());
        if (tabs.mid(0, 3) != QStringList{"Motion Detect", "Blind Detect", "Video Loss"})
            return "tabs: " + tabs.join(',');
        if (!page ||
            !QTest::qWaitFor([page] { return page->isLoaded() && page->isEnabled(); }, 30000))
            return QStringLiteral("the page did not load");
        return step(host, page);
    });
}

void TstAlarmScreen::motionPage()
{
    QFETCH(QSize, screen);
    const QString failure =
        inAlarmConfig(0, [&](CVideoDetectConfig* host, CAlarmDetectPage* alarmPage) -> QString {
            auto* page = qobject_cast<CVDMotionDetect*>(alarmPage);
            if (!m_edited) {
                // Sensitivity "Highest", Apply: the stored record changes at 32-35 only.
                const QByteArray before =
                    m_screen.sim().control().record(0, 0, ConfigType::VDMotionDetect);
                auto* sensitivity = page->findChild<QComboBox*>("comboBoxSensitivity");
                sensitivity->setCurrentIndex(sensitivity->findText("Highest"));
                host->applyButton()->click();
                QByteArray after;
                const bool stored = QTest::qWaitFor(
                    [&] {
                        after = m_screen.sim().control().record(0, 0, ConfigType::VDMotionDetect);
                        return after != before;
                    },
                    30000);
                QByteArray expected = before;
                expected[32] = 6;
                expected[33] = expected[34] = expected[35] = 0;
                if (!stored || after != expected)
                    return "the stored motion record differs elsewhere than at 32-35";
                m_edited = true;
            }

            // Region "Setting": the editor opens over the channel's picture.
            page->findChild<QToolButton*>("toolButtonRegionSetting")->click();
            CAreaSelect* editor = page->regionEditor();
            if (!QTest::qWaitFor([editor] { return editor->isVisible(); }, 30000))
                return "the region editor did not open";
            if (!editor->area()->hasPicture())
                return "the region editor has no picture";
            settleScreen(); // the host settles its size before the editor goes beside it
            editor->move(host->frameGeometry().right() + 10, host->y());
            if (!QTest::qWaitForWindowExposed(editor))
                return "the region editor is not exposed";
            FancyMessageBox::instance()->hide();
            settleScreen();

            if (screen == QSize(1920, 1080)) {
                QScreen* s = QGuiApplication::primaryScreen();
                const QRect both = host->frameGeometry().united(editor->frameGeometry());
                const QImage shot =
                    s->grabWindow(0).toImage().copy(both.translated(-s->geometry().topLeft()));
                const QString artifacts =
                    QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
                QDir().mkpath(artifacts);
                if (shot.isNull() || !shot.save(artifacts + QStringLiteral("/alarm-motion.png")))
                    return "the screenshot was not saved";
            }
            QStringList problems = readabilityProblems(host, screen);
            problems += readabilityProblems(editor, screen);
            page->findChild<QToolButton*>("toolButtonPeriodSetting")->click();
            CAlarmPeriod* period = page->periodDialog();
            if (QTest::qWaitForWindowExposed(period))
                problems += readabilityProblems(period, screen);
            period->hide();
            editor->reject();
            return problems.join('\n');
        });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TstAlarmScreen::videoLossScheduleStored()
{
    const QByteArray before = m_screen.sim().control().record(0, 0, ConfigType::VDVideoLoss);
    QByteArray after;
    const QString failure =
        inAlarmConfig(2, [&](CVideoDetectConfig* host, CAlarmDetectPage* page) -> QString {
            // Period "Setting": Monday, section 1 on, 08:00-17:30, OK, Apply.
            page->findChild<QToolButton*>("toolButtoPeriodSetting")->click();
            CAlarmPeriod* period = page->periodDialog();
            if (!QTest::qWaitForWindowExposed(period))
                return "the period dialog did not open";
            period->findChild<QComboBox*>("comboBoxWeek")->setCurrentIndex(1);
            period->findChild<QCheckBox*>("checkBoxTime1")->setChecked(true);
            for (auto [name, text] : {std::pair{"lineEditEndHour1", "17"},
                                      {"lineEditEndMinter1", "30"},
                                      {"lineEditBeginHour1", "8"},
                                      {"lineEditBeginMinter1", "0"}})
                period->findChild<QLineEdit*>(name)->setText(text);
            // The time line shows the week as edited: Monday's bar in green on white.
            const QColor bar(0, 128, 0);
            if (!QTest::qWaitFor([&] {
                    return shownOnTimeLine(period, 1, QTime(12, 0)) == bar &&
                           shownOnTimeLine(period, 1, QTime(20, 0)) == Qt::white;
                }))
                return QStringLiteral("the time line shows %1 at Monday 12:00 and %2 at 20:00")
                    .arg(shownOnTimeLine(period, 1, QTime(12, 0)).name(),
                         shownOnTimeLine(period, 1, QTime(20, 0)).name());
            period->findChild<QToolButton*>("toolButtonOK")->click();
            host->applyButton()->click();
            const bool stored = QTest::qWaitFor(
                [&] {
                    after = m_screen.sim().control().record(0, 0, ConfigType::VDVideoLoss);
                    return after != before;
                },
                30000);
            return stored ? QString() : QStringLiteral("nothing was stored");
        });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    auto word = [&](int offset) { return qFromLittleEndian<qint32>(after.constData() + offset); };
    QCOMPARE((QList<int>{word(480), word(484), word(488), word(496), word(500)}),
             (QList<int>{1, 8, 0, 17, 30}));
    QByteArray expected = before;
    for (int offset : {480, 484, 488, 496, 500})
        std::copy(after.constData() + offset, after.constData() + offset + 4,
                  expected.data() + offset);
    QCOMPARE(after, expected); // 492, 504, sections 5-6 and the other days unchanged
}

void TstAlarmScreen::dialogsOpenOnOneScreen()
{
    // This test's X server has two heads side by side (tests/deviceconfig/CMakeLists.txt).
    QVERIFY2(QGuiApplication::screens().size() >= 2, "the X server shows one screen");
    const auto placeProblem = [](const QWidget* dialog) {
        const QRect shown = dialog->frameGeometry();
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().contains(shown))
                return QString();
        return QStringLiteral("%1 lies at %2, %3 %4 x %5, on no one screen\n")
            .arg(QLatin1String(dialog->metaObject()->className()))
            .arg(shown.x())
            .arg(shown.y())
            .arg(shown.width())
            .arg(shown.height());
    };
    const QString failure =
        inAlarmConfig(0, [&](CVideoDetectConfig*, CAlarmDetectPage* alarmPage) -> QString {
            auto* page = qobject_cast<CVDMotionDetect*>(alarmPage);
            page->findChild<QToolButton*>("toolButtonRegionSetting")->click();
            CAreaSelect* editor = page->regionEditor();
            if (!QTest::qWaitFor([editor] { return editor->isVisible(); }, 30000) ||
                !QTest::qWaitForWindowExposed(editor))
                return "the region editor did not open";
            QString problems = placeProblem(editor);
            editor->reject();
            page->findChild<QToolButton*>("toolButtonPeriodSetting")->click();
            CAlarmPeriod* period = page->periodDialog();
            if (!QTest::qWaitForWindowExposed(period))
                return "the period dialog did not open";
            problems += placeProblem(period);
            period->hide();
            return problems;
        });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TstAlarmScreen)
#include "tst_alarmscreen.moc"
