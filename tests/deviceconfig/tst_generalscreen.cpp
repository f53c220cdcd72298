// "General Config" on a real X server (Xvfb) against the emulator: the tabs of
// the emulated recorder, a date-format edit applied (the stored clock is the
// device's, not the time the page showed), the system tab with its "DST
// setting" dialog by week and by date, the camera, PTZ and restore-defaults tabs
// readable at every screen size; screenshots kept as artifacts/general-system.png,
// general-dst.png, general-dst-date.png, general-camera.png, general-ptz.png and
// general-restore.png.
#include "ScreenFixture.h"
#include "core/CClient.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/general/CDSTSettingDlg.h"
#include "deviceconfig/general/CSystemConfig.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "GeneralPagesTestSupport.h"
#include "ReadabilityCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace System = kova::layout::System;

class TstGeneralScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void generalConfig_data();
    void generalConfig();

private:
    ProgramDirWithSkin m_programDir;
    ScreenFixture m_screen;
    bool m_applied = false;
};

void TstGeneralScreen::initTestCase()
{
    if (!m_screen.begin())
        return;
    registerAllConfigPages();
    QVERIFY2(m_screen.startLoggedIn(DevsimOptions(1, 1)), qPrintable(m_screen.errorString()));
}

void TstGeneralScreen::generalConfig_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

namespace {

// "Setting" of the system page opens the daylight-saving dialog (modal): it
// must be readable; at 1920 x 1080 it is kept as general-dst.png.
QStringList dstDialogProblems(QWidget* systemPage, const QSize& screen)
{
    QStringList problems;
    auto* dst = systemPage->findChild<QCheckBox*>(QStringLiteral("checkBoxDST"));
    auto* setting = systemPage->findChild<QAbstractButton*>(QStringLiteral("toolButtonDstSetting"));
    if (!dst || !setting)
        return {QStringLiteral("no daylight-saving controls")};
    const bool wasOn = dst->isChecked();
    dst->setChecked(true);
    bool opened = false;
    QTimer::singleShot(0, systemPage, [&] {
        auto* dialog = qobject_cast<CDSTSettingDlg*>(QApplication::activeModalWidget());
        if (!dialog && !QTest::qWaitFor(
                           [&dialog] {
                               dialog =
                                   qobject_cast<CDSTSettingDlg*>(QApplication::activeModalWidget());
                               return dialog != nullptr;
                           },
                           30000))
            return;
        opened = QTest::qWaitForWindowExposed(dialog);
        settleScreen();
        if (screen == QSize(1920, 1080))
            problems << saveWindowShot(dialog, QStringLiteral("general-dst.png"));
        problems += readabilityProblems(dialog, screen);
        // By date, with the date edits and their calendars.
        auto* byDate = dialog->findChild<QRadioButton*>(QStringLiteral("radioButtonDate"));
        if (!byDate) {
            problems << QStringLiteral("no \"Date\" choice");
        } else {
            QTest::mouseClick(byDate, Qt::LeftButton);
            settleScreen();
            if (screen == QSize(1920, 1080))
                problems << saveWindowShot(dialog, QStringLiteral("general-dst-date.png"));
            problems += readabilityProblems(dialog, screen);
        }
        dialog->reject();
    });
    setting->click(); // returns when the dialog closes
    dst->setChecked(wasOn);
    if (!opened)
        problems << QStringLiteral("the daylight-saving dialog did not open");
    return problems;
}

} // namespace

void TstGeneralScreen::generalConfig()
{
    QFETCH(QSize, screen);
    const QString failure = inGeneralConfigOf(m_screen.device(), [&](CGeneralConfig* host) {
        QStringList tabs;
        for (int i = 0; i < host->tabs()->count(); ++i)
            tabs << host->tabs()->tabText(i);
        auto* page = qobject_cast<CConfigPageBase*>(host->tabs()->currentWidget());
        QStringList problems;
        if (tabs != QStringList{"General", "CameraParam", "PTZ", "Overlay", "Resume Default"})
            problems << "tabs: " + tabs.join(',');
        else if (!page ||
                 !QTest::qWaitFor([page] { return page->isLoaded() && page->isEnabled(); }, 30000))
            problems << QStringLiteral("the system page did not load");
        if (problems.isEmpty() && !m_applied) {
            // Only the date format changes, an hour after the answer (the page's clock
            // of the time since its fill is told so): the stored clock is the
            // device's now, not the time the page showed.
            if (auto* system = qobject_cast<CSystemConfig*>(page))
                system->setElapsedClock([] { return qint64(3600) * 1000; });
            else
                problems << QStringLiteral("the first tab is not the system page");
            page->findChild<QComboBox*>("comboBoxDateFormat")->setCurrentIndex(2);
            host->applyButton()->click();
            QByteArray stored;
            const bool ok = QTest::qWaitFor(
                [&] {
                    stored = m_screen.sim().control().record(0, 0, ConfigType::System);
                    return kova::wire::RecordView(stored.data(), size_t(stored.size()))
                               .integer(System::dateFormat) == 2;
                },
                30000);
            // The page's clock moved on by the hour it was told, from when it
            // showed: however long a busy machine took since, the stored clock is
            // an hour ahead of the time it showed, not the time itself. The
            // emulated recorder shows its clock in Central European time (UTC+01:00,
            // summer time from the last Sunday of March to the last of October).
            const QDateTime inZone = QDateTime::currentDateTimeUtc().addSecs(3600).toTimeZone(
                QTimeZone(QByteArrayLiteral("Europe/Berlin")));
            const QDateTime deviceNow(inZone.date(), inZone.time(), Qt::UTC);
            const qint64 behind = systemRecordClock(stored).secsTo(deviceNow);
            if (!ok || behind < -2 || behind > 600)
                problems << "the applied clock is not the device's: " +
                                systemRecordClock(stored).toString(Qt::ISODate);
            m_applied = true;
        }
        FancyMessageBox::instance()->hide();
        settleScreen();
        if (problems.isEmpty()) {
            if (screen == QSize(1920, 1080))
                problems << saveWindowShot(host, QStringLiteral("general-system.png"));
            problems += readabilityProblems(host, screen);
            problems += dstDialogProblems(page, screen);
            for (const auto& [tab, shot] :
                 {std::pair{1, "general-camera.png"}, std::pair{2, "general-ptz.png"},
                  std::pair{4, "general-restore.png"}}) {
                host->tabs()->setCurrentIndex(tab);
                auto* page = qobject_cast<CConfigPageBase*>(host->tabs()->currentWidget());
                if (!QTest::qWaitFor([page] { return page->isLoaded() && page->isEnabled(); },
                                     30000))
                    problems << "tab " + QString::number(tab) + " did not load";
                settleScreen();
                if (screen == QSize(1920, 1080))
                    problems << saveWindowShot(host, QLatin1String(shot));
                problems += readabilityProblems(host, screen);
            }
        }
        problems.removeAll(QString());
        return problems.join('\n');
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TstGeneralScreen)
#include "tst_generalscreen.moc"
