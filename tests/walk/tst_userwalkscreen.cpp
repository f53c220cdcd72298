// A user's walk through KOVA on a real X server (Xvfb), once per screen size: the real
// main window as the start-up shows it, against emulated recorders with three days of
// recordings, logged in as admin. Every step moves the mouse to a control's place on
// the screen and clicks there (UserWalk); every window that opens is checked for
// readability, kept as artifacts/walk-<window>.png and closed by its own close control.
//
// The walk: every action-bar entry (the device manager and its dialogs, capture,
// playback with a day, the time line, play, snap and the record list, the layout menu
// and the floating windows with their menu, System Settings with every tab and the
// account tab's own, another language and the question whether to restart in it,
// record all and none, the auto-build-net count-down), every entry of the "More
// function" menu (on the digital map, a camera's video from its icon's menu, closed by
// its own control, and the map left by its "Exit Map" button), the live pane's menu
// with Remote configuration (each function button, every tab behind it, the windows
// the pages' buttons open: the daylight-saving rules, the motion region and the alarm
// periods, the partition and the Snapshot, R/W and Format questions of the disk page,
// the user manager's dialogs and its question; the overlay tab chosen again and left
// by Cancel, leaving no picture; the window closed by its title bar's close control),
// Modify deviceip and the restart question, the pane's PTZ (presets and tours), colour
// and stream buttons, the device manager over the devices kept from an earlier run
// (a search does not offer them again), and the question when the main window is
// closed.
#include "FloorPlan.h"
#include "MainFrameFixture.h"
#include "MessageBoxOf.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"
#include "TimeBarTextRooms.h"
#include "UserWalk.h"

#include "app/StartUp.h"
#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CConfigHostDialog.h"
#include "deviceconfig/CConfigPageBase.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/general/CEncodeOverlayConfig.h"
#include "localsettings/CAccountSettings.h"
#include "localsettings/CLocalSettingsDlg.h"
#include "localsettings/CStreamSettings.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/FancyActionBar.h"
#include "platform/RecordDrives.h"
#include "playback/CPlayBackDlg.h"
#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackRecordListDlg.h"
#include "ptz/CPtzCtrlPanel.h"
#include "telvo/TelvoClient.h"
#include "timeline/CCalendarWidget.h"
#include "timeline/CDateWidget.h"
#include "timeline/CTimeBar.h"
#include "timeline/MonthGrid.h"
#include "timeline/TimeLineMath.h"
#include "tools/CCaptureDialog.h"
#include "tools/CDeviceItemWidget.h"
#include "tools/CDigitalMapWidget.h"
#include "videogrid/CMonitorWidget.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int kDevices = 4;
// The role of the device list's key (its cloud-ID cell).
constexpr int kRoleKey = CClient::kRoleData1;
constexpr int kRecordDays = 3;

// The record drive a machine offers: a folder of the test's own.
class WalkRecordDrives : public kova::platform::RecordDriveSource
{
public:
    explicit WalkRecordDrives(const QString& drive) : m_drive(drive) {}
    QStringList writableDrives() const override { return {m_drive}; }
    std::optional<qint64> freeMegabytes(const QString& path) const override
    {
        return kova::platform::freeMegabytes(path);
    }

private:
    QString m_drive;
};

template <typename T> T* child(QWidget* window, const char* name)
{
    return window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
}

// The button of a window that shows this text.
QWidget* buttonWithText(QWidget* window, const QString& text)
{
    if (!window)
        return nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

// The question's text as its label lays it out (one line, or wrapped at the label's
// width) fits the label, and the label lies inside the box's panel.
bool textWhollyInside(QWidget* window)
{
    CMessageBox* box = messageBoxOf(window);
    auto* label =
        box ? box->panel()->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
    if (!label)
        return false;
    const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                        : label->sizeHint().width() <= label->width();
    return fits && box->panel()->rect().contains(label->geometry());
}

// A check box's box, where the operator clicks it (a box wider than its text takes no
// click beside it).
bool clickIndicator(UserWalk& walk, QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return walk.clickAt(
        box, box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
}

} // namespace

class UserWalkScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void mainWindow();
    void deviceManager();
    void capture();
    void playback();
    void layoutMenu();
    void floatingWindows();
    void systemSettings();
    void languageRestartQuestion();
    void recordAllAndNone();
    void autoBuildNet();
    void moreFunctionMenu();
    void paneMenuAndRemoteConfiguration();
    void paneButtons();
    void deviceManagerAfterRestart();
    void closeQuestion();

private:
    ScreenFixture m_screen;
    // The action-bar button of a title ("DeviceManage", ...).
    QWidget* actionButton(const QString& title) const;
    QWidget* pane(int window) const;
    // Opens System Settings from the action bar and runs `inside` while it is open.
    bool inSystemSettings(const std::function<void(CLocalSettingsDlg*)>& inside);
    // Walks a host of the configuration window: every tab, then its Cancel.
    void walkConfigHost(QWidget* window, const QString& name);
    // The windows a page's own buttons open, each looked at and cancelled.
    void walkPageWindows(CConfigPageBase* page, const QString& tabName);
    void walkDiskQuestion(QWidget* page, const QString& name);
    // General again, its Overlay tab chosen and left by Cancel: no picture is left.
    void walkOverlayCancelled(QWidget* generalButton);
    void walkUserManager(QWidget* manager);
    // Opens a window by a click on `control`, looks at it and closes it by its Cancel.
    void openAndCancel(QWidget* control, const QString& name);
    void walkPlaybackInside(CPlayBackDlg* dialog);
    // A camera's video over the map, opened from its icon's menu and docked again by
    // its own close control.
    void walkMapVideo(QWidget* window);
    void verifyWalk();

    std::unique_ptr<MainFrameFixture> m_fixture;
    std::unique_ptr<UserWalk> m_walk;
    CMainFrame* m_frame = nullptr;
    QTemporaryDir m_recordDrive;
    QTemporaryDir m_configHome; // where saved settings put the start-at-login entry
    QTemporaryDir m_mapFiles;
};

void UserWalkScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    qputenv("XDG_CONFIG_HOME", m_configHome.path().toUtf8());
    // Widgets that draw their texts themselves.
    addTextRooms("FancyToolButton", [](const QWidget* widget) {
        QVector<TextRoom> rooms;
        for (const FancyToolButton::Title& title :
             static_cast<const FancyToolButton*>(widget)->titles())
            rooms.append({title.text, title.font, title.band});
        return rooms;
    });
    addTextRooms("CTimeBar", timeBarRowNumberRooms);

    m_fixture = std::make_unique<MainFrameFixture>(kDevices, kDevices, kRecordDays);
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->errorString()));
    QVERIFY(m_fixture->copyShippedAboutTexts());
    // The digital map as an installer left it: a floor plan with the first camera in
    // the lower room, away from the row where the cameras not yet placed wait.
    const QString plan = m_mapFiles.filePath(QStringLiteral("plan.png"));
    QVERIFY(floorPlan().save(plan));
    setMapPicturePath(plan);
    QCOMPARE(Telvo_Client_SetDevicePosInMap({0, 1800, 6500}), int(TELVO_OK));
    // The auto-build-net count-down runs long enough to be looked at on a busy machine
    // before its Cancel is clicked.
    writeUserSetting(QStringLiteral("Local/wizardwaittime"), 300);
    // The main window as the operator sees it: frameless, covering the screen.
    g_testMode = 0;
    m_frame = m_fixture->createMainFrame();
    m_frame->setRecordDriveSource(std::make_unique<WalkRecordDrives>(m_recordDrive.path()));
    showFullScreenCovering(m_frame);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    for (int i = 0; i < kDevices; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->hasPicture(i), 30000);
    m_walk = std::make_unique<UserWalk>(QGuiApplication::primaryScreen()->size());
}

void UserWalkScreenTest::cleanupTestCase()
{
    if (m_walk)
        qInfo().noquote() << "windows reached:" << m_walk->reached().join(QStringLiteral(", "));
    m_walk.reset();
    m_fixture.reset();
}

void UserWalkScreenTest::init()
{
    // Each part of the walk starts from the main window alone.
    QVERIFY(UserWalk::waitFor([] { return !QApplication::activeModalWidget(); }));
    if (m_walk)
        m_walk->clearProblems();
}

void UserWalkScreenTest::verifyWalk()
{
    // Each problem was written to the log where the walk met it.
    const QStringList& problems = m_walk->problems();
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("%1 problem(s) on the way; the first: %2")
                            .arg(problems.size())
                            .arg(problems.value(0))));
}

QWidget* UserWalkScreenTest::actionButton(const QString& title) const
{
    for (FancyToolButton* button : m_frame->actionBar()->findChildren<FancyToolButton*>()) {
        if (button->defaultAction() &&
            button->defaultAction()->property("subtitle").toString() == title)
            return button;
    }
    return nullptr;
}

QWidget* UserWalkScreenTest::pane(int window) const
{
    return m_fixture->monitor(window);
}

void UserWalkScreenTest::mainWindow()
{
    m_walk->look(m_frame, QStringLiteral("mainframe"));
    // The small controls beside the action bar are what lies at their places.
    for (const char* name :
         {"toolButtonMore", "toolButtonSound", "m_btnHide", "m_btnMin", "m_btnClose"}) {
        QWidget* control = child<QWidget>(m_frame, name);
        QVERIFY2(control, name);
        const QPoint centre = control->mapToGlobal(control->rect().center());
        QWidget* hit = QApplication::widgetAt(centre);
        m_walk->check(
            hit == control || control->isAncestorOf(hit),
            QStringLiteral("%1 is covered by %2")
                .arg(QLatin1String(name), hit ? QString::fromLatin1(hit->metaObject()->className())
                                              : QStringLiteral("nothing")));
    }
    verifyWalk();
}

void UserWalkScreenTest::deviceManager()
{
    UserWalk& walk = *m_walk;
    const bool opened =
        walk.openByClick(actionButton("DeviceManage"), "device-manager", [&](QWidget* manager) {
            walk.look(manager, "device-manager");
            walk.openByClick(child<QWidget>(manager, "AddManualBtn"), "add-device",
                             [&](QWidget* add) {
                                 walk.look(add, "add-device");
                                 walk.closeBy(add, child<QWidget>(add, "CancelBtn"));
                             });
            // A device of the right-hand list, chosen by a click on its row.
            auto* devices = child<QTableView>(manager, "ExistingDevices");
            if (walk.check(devices && devices->model()->rowCount() == kDevices,
                           "the device manager does not list the devices")) {
                const QModelIndex first = devices->model()->index(0, 1);
                walk.clickAt(devices->viewport(), devices->visualRect(first).center());
            }
            walk.openByClick(child<QWidget>(manager, "StatusBtn"), "channel-info",
                             [&](QWidget* info) {
                                 walk.look(info, "channel-info");
                                 walk.closeBy(info, child<QWidget>(info, "ExitBtn"));
                             });
            walk.openByClick(child<QWidget>(manager, "ModifyIPBtn"), "modify-ip",
                             [&](QWidget* modify) {
                                 walk.look(modify, "modify-ip");
                                 walk.check(!child<QWidget>(modify, "labelNotFound")->isVisible(),
                                            "Modify IP does not find the device on the LAN");
                                 walk.closeBy(modify, child<QWidget>(modify, "toolButtonCancel"));
                             });
            walk.closeBy(manager, child<QWidget>(manager, "ExitBtn"));
        });
    QVERIFY(opened);
    verifyWalk();
}

void UserWalkScreenTest::capture()
{
    UserWalk& walk = *m_walk;
    walk.click(pane(0)); // the window to capture
    QTRY_COMPARE(m_frame->videoWnd()->activeWindowIndex(), 0);
    const bool opened =
        walk.openByClick(actionButton("Capture"), "capture-info", [&](QWidget* dialog) {
            walk.look(dialog, "capture-info");
            walk.closeBy(dialog, child<QWidget>(dialog, "toolButtonCancel"));
        });
    QVERIFY(opened);
    verifyWalk();
}

void UserWalkScreenTest::walkPlaybackInside(CPlayBackDlg* dialog)
{
    UserWalk& walk = *m_walk;
    // Before a time is chosen, Play and Snap say what to do.
    walk.click(dialog->button("Play"));
    walk.check(UserWalk::waitFor([] { return !UserWalk::toast().isEmpty(); }),
               "Play before a time was chosen says nothing");
    walk.click(dialog->button("Snap"));
    walk.check(UserWalk::waitFor([] { return !UserWalk::toast().isEmpty(); }),
               "Snap with no window chosen says nothing");

    // The latest day before today the shown month marks as recorded (today's recordings
    // end with the emulator's start), else today.
    CDateWidget* days = dialog->datePicker()->dateWidget();
    int dayIndex = -1;
    for (int i = 0; i < monthgrid::kButtons; ++i) {
        const QDate date = days->grid().dates.at(i);
        if (monthgrid::inShownMonth(days->grid(), i) && days->isMarked(i) &&
            (date < QDate::currentDate() || (dayIndex < 0 && date == QDate::currentDate())))
            dayIndex = i;
    }
    if (!walk.check(dayIndex >= 0, "the calendar marks no day with recordings"))
        return;
    const QDate day = days->grid().dates.at(dayIndex);
    walk.click(days->dayButton(dayIndex));
    walk.check(dialog->datePicker()->selectedDate() == day, "the day click chose no day");
    walk.check(UserWalk::waitFor([dialog] { return !dialog->windowsWithRecords().isEmpty(); }),
               "the chosen day shows no recordings");

    // A click on the first window's row in the middle of one of its recordings.
    QList<RecordSpan> spans;
    CClient::Instance()->queryRecordList(day, spans);
    int second = -1;
    for (const RecordSpan& span : spans)
        if (span.channel == 0 && span.end - span.start > 120) {
            second = int((span.start + span.end) / 2);
            break;
        }
    if (!walk.check(second >= 0, "no recording of the first channel to play"))
        return;
    CTimeBar* bar = dialog->timeBar();
    QWidget* rows = bar->viewport();
    const int x = timeline::viewportXOfTime(second, bar->zoomLevel(), rows->width(),
                                            bar->horizontalScrollBar()->value());
    walk.clickAt(rows, QPoint(x, timeline::kAxisBand + timeline::kRowHeight / 2));
    walk.check(UserWalk::waitFor([dialog] { return !dialog->isIdle(); }),
               "the click on the time line plays nothing");
    CVideoFrame* surface = dialog->videoGrid()->windowAt(0)->pane()->videoSurface();
    walk.check(surface &&
                   UserWalk::waitFor([surface] { return !surface->currentFrame().isNull(); }),
               "the first playback window shows no picture");
    // Every channel recorded at the clicked time plays beside the first.
    for (int channel = 1; channel < 4; ++channel) {
        const bool recorded =
            std::any_of(spans.cbegin(), spans.cend(), [channel, second](const RecordSpan& span) {
                return span.channel == channel && span.start <= second && second < span.end;
            });
        CVideoFrame* other = dialog->videoGrid()->windowAt(channel)->pane()->videoSurface();
        if (recorded)
            walk.check(other &&
                           UserWalk::waitFor([other] { return !other->currentFrame().isNull(); }),
                       QStringLiteral("playback window %1 shows no picture").arg(channel + 1));
    }
    walk.look(dialog, "playback");

    // Snap of the chosen window: the capture information dialog, over the playback.
    QWidget* playing = dialog->videoGrid()->windowAt(0);
    walk.click(playing);
    walk.open([&] { walk.click(dialog->button("Snap")); }, "playback-snapshot",
              [&](QWidget* capture) {
                  auto* info = qobject_cast<CCaptureDialog*>(capture);
                  walk.check(info && UserWalk::waitFor([info] { return info->hasPicture(); }),
                             "the snapshot shows no picture");
                  walk.look(capture, "playback-snapshot");
                  walk.closeBy(capture, child<QWidget>(capture, "toolButtonCancel"));
              });
    // Play while playing starts again where the play had come to.
    walk.click(dialog->button("Play"));
    walk.check(UserWalk::waitFor([dialog] { return Telvo_Client_GetPlayBackWndStatus(0) != 0; }),
               "Play stopped the playback");
    // The playing window's menu.
    walk.openByClick(
        playing, "playback-window-menu",
        [&](QWidget* menu) {
            walk.look(menu, "playback-window-menu");
            walk.closeMenuBy(qobject_cast<QMenu*>(menu), "Audio");
        },
        Qt::RightButton);
    // The record list of the day.
    walk.openByClick(dialog->button("Backup"), "record-list", [&](QWidget* list) {
        auto* recordList = qobject_cast<CPlaybackRecordListDlg*>(list);
        walk.check(recordList && UserWalk::waitFor([recordList] {
                       return recordList->recordList()->model()->rowCount() > 0;
                   }),
                   "the record list shows no record of the day");
        walk.look(list, "record-list");
        walk.closeBy(list, child<QWidget>(list, "closeButton"));
    });
    walk.closeBy(dialog, dialog->button("Close"));
}

void UserWalkScreenTest::playback()
{
    const bool opened =
        m_walk->openByClick(actionButton("Playback"), "playback", [&](QWidget* window) {
            auto* dialog = qobject_cast<CPlayBackDlg*>(window);
            if (m_walk->check(dialog, "Playback opened another window"))
                walkPlaybackInside(dialog);
        });
    QVERIFY(opened);
    verifyWalk();
}

void UserWalkScreenTest::layoutMenu()
{
    UserWalk& walk = *m_walk;
    const bool opened = walk.openByClick(actionButton("Layout"), "layout-menu", [&](QWidget* menu) {
        walk.look(menu, "layout-menu");
        walk.closeMenuBy(qobject_cast<QMenu*>(menu), QStringLiteral("%1 Frame").arg(kDevices));
    });
    QVERIFY(opened);
    QCOMPARE(m_frame->shownWndCount(), kDevices);
    verifyWalk();
}

void UserWalkScreenTest::floatingWindows()
{
    UserWalk& walk = *m_walk;
    QVERIFY(walk.openByClick(actionButton("Layout"), "layout-menu", [&](QWidget* menu) {
        walk.closeMenuBy(qobject_cast<QMenu*>(menu), "Float Windows");
    }));
    // The panes leave the main window and float as windows of their own.
    QWidget* floating = m_fixture->monitor(0)->pane();
    QVERIFY(
        UserWalk::waitFor([floating] { return floating->isWindow() && floating->isVisible(); }));
    QVERIFY(QTest::qWaitForWindowExposed(floating));
    walk.look(floating, "floating-window");
    // Back by the floating window's own menu.
    QVERIFY(walk.openByClick(
        floating, "floating-window-menu",
        [&](QWidget* menu) {
            walk.look(menu, "floating-window-menu");
            walk.closeMenuBy(qobject_cast<QMenu*>(menu), "Show main window");
        },
        Qt::RightButton));
    QVERIFY(UserWalk::waitFor([this] { return m_frame->isVisible(); }));
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    QVERIFY(!floating->isWindow());
    verifyWalk();
}

bool UserWalkScreenTest::inSystemSettings(const std::function<void(CLocalSettingsDlg*)>& inside)
{
    return m_walk->openByClick(actionButton("Configure"), "system-settings", [&](QWidget* window) {
        auto* dialog = qobject_cast<CLocalSettingsDlg*>(window);
        if (m_walk->check(dialog, "Configure opened another window"))
            inside(dialog);
    });
}

void UserWalkScreenTest::systemSettings()
{
    UserWalk& walk = *m_walk;
    const bool opened = inSystemSettings([&](CLocalSettingsDlg* dialog) {
        QTabWidget* tabs = dialog->tabs();
        for (int i = 0; i < tabs->count(); ++i) {
            walk.clickTab(tabs->tabBar(), i);
            walk.check(tabs->currentIndex() == i,
                       QStringLiteral("the tab %1 did not come up").arg(tabs->tabText(i)));
            if (i == CLocalSettingsDlg::StreamTab) {
                // The channel of the chosen live window, with its record.
                CStreamSettings* stream = dialog->streamSettings();
                auto* channels = child<QListWidget>(stream, "listWidget");
                walk.check(channels && channels->currentRow() == 0,
                           "Stream Channel shows no channel");
                walk.check(UserWalk::waitFor([stream] { return stream->isLoaded(); }),
                           "Stream Channel shows no stream settings");
            }
            walk.look(dialog, "system-settings-" + UserWalk::fileName(tabs->tabText(i)));
            if (i == CLocalSettingsDlg::AccountTab) {
                // The account tab's own tabs: adding, changing, rights.
                QTabWidget* accountTabs = dialog->accountSettings()->tabs();
                for (int j = 1; j < accountTabs->count(); ++j) {
                    walk.clickTab(accountTabs->tabBar(), j);
                    walk.check(accountTabs->currentIndex() == j,
                               QStringLiteral("the account tab %1 did not come up")
                                   .arg(accountTabs->tabText(j)));
                    walk.look(dialog, "system-settings-account-" +
                                          UserWalk::fileName(accountTabs->tabText(j)));
                }
                walk.clickTab(accountTabs->tabBar(), 0);
            }
        }
        walk.clickTab(tabs->tabBar(), CLocalSettingsDlg::SystemTab);
        walk.closeBy(dialog, child<QWidget>(dialog, "ExitBtn"));
    });
    QVERIFY(opened);
    verifyWalk();
}

void UserWalkScreenTest::languageRestartQuestion()
{
    UserWalk& walk = *m_walk;
    const bool opened = inSystemSettings([&](CLocalSettingsDlg* dialog) {
        walk.clickTab(dialog->tabs()->tabBar(), CLocalSettingsDlg::SystemTab);
        // The other language, chosen from the box's list.
        auto* language = child<QComboBox>(dialog, "m_cmbLanguage");
        if (!walk.check(language && language->count() == 2, "no choice of language"))
            return;
        const int other = 1 - language->currentIndex();
        walk.open([&] { walk.click(language); }, "language-list",
                  [&](QWidget*) {
                      QAbstractItemView* list = language->view();
                      walk.clickAt(list->viewport(),
                                   list->visualRect(list->model()->index(other, 0)).center());
                  });
        walk.check(language->currentIndex() == other, "the other language was not chosen");
        // OK asks whether to restart in it; "No" keeps the program running. OK
        // closes the dialog either way.
        walk.open([&] { walk.click(child<QWidget>(dialog, "OKBtn")); }, "language-restart-question",
                  [&](QWidget* box) {
                      walk.look(box, "language-restart-question");
                      auto* question = qobject_cast<QMessageBox*>(box);
                      walk.closeBy(box, question ? question->button(QMessageBox::No) : nullptr);
                  });
    });
    QVERIFY(opened);
    QVERIFY(m_frame->isVisible());
    verifyWalk();
}

void UserWalkScreenTest::recordAllAndNone()
{
    UserWalk& walk = *m_walk;
    walk.click(actionButton("RecordAll"));
    walk.check(UserWalk::waitFor([] { return Telvo_Client_isRecording(0) > 0; }),
               "RecordAll records nothing");
    walk.click(actionButton("RecordNone"));
    walk.check(UserWalk::waitFor([] {
                   for (int i = 0; i < kDevices; ++i)
                       if (Telvo_Client_isRecording(i) > 0)
                           return false;
                   return true;
               }),
               "RecordNone leaves recordings running");
    verifyWalk();
}

void UserWalkScreenTest::autoBuildNet()
{
    UserWalk& walk = *m_walk;
    const bool opened =
        walk.openByClick(actionButton("AutoBuildNet"), "auto-build-net", [&](QWidget* countDown) {
            walk.look(countDown, "auto-build-net");
            walk.closeBy(countDown, child<QWidget>(countDown, "pushButtonCancel"));
        });
    QVERIFY(opened);
    verifyWalk();
}

void UserWalkScreenTest::moreFunctionMenu()
{
    UserWalk& walk = *m_walk;
    QWidget* more = child<QWidget>(m_frame, "toolButtonMore");
    struct Entry
    {
        const char* text;
        const char* name;
        std::function<void(QWidget*)> close;
    };
    const auto byButton = [&walk](const char* button) {
        return [&walk, button](QWidget* window) {
            walk.closeBy(window, child<QWidget>(window, button));
        };
    };
    const std::vector<Entry> entries = {
        {"Image Manager", "image-manager", byButton("toolButtonClose")},
        {"Digital Map", "digital-map",
         [this, &walk](QWidget* map) {
             walkMapVideo(map);
             // Its menu, left by a click beside it on the map.
             walk.openByClick(
                 map, "digital-map-menu",
                 [&walk, map](QWidget* menu) {
                     walk.look(menu, "digital-map-menu");
                     walk.dismissMenu(qobject_cast<QMenu*>(menu), map);
                 },
                 Qt::RightButton);
             // The map is left by the way out it shows.
             auto* digitalMap = qobject_cast<CDigitalMapWidget*>(map);
             walk.closeBy(map, digitalMap ? digitalMap->exitButton() : nullptr);
         }},
        {"Client Log", "client-log", byButton("toolButtonClose")},
        {"Device Upgrade", "device-upgrade", byButton("m_exitBtn")},
        {"About System", "about-system", byButton("toolButtonClose")},
    };
    bool first = true;
    for (const Entry& entry : entries) {
        const bool menuOpened = walk.openByClick(more, "more-function", [&](QWidget* window) {
            auto* menu = qobject_cast<QMenu*>(window);
            if (first)
                walk.look(menu, "more-function");
            first = false;
            walk.open([&] { walk.clickMenuEntry(menu, entry.text); }, entry.name,
                      [&](QWidget* tool) {
                          if (auto* map = qobject_cast<CDigitalMapWidget*>(tool))
                              walk.check(
                                  UserWalk::waitFor([map] { return !map->picturePending(); }),
                                  "the map shows no floor plan");
                          walk.look(tool, entry.name);
                          entry.close(tool);
                      });
        });
        QVERIFY2(menuOpened, entry.text);
    }
    verifyWalk();
}

void UserWalkScreenTest::walkMapVideo(QWidget* window)
{
    UserWalk& walk = *m_walk;
    auto* map = qobject_cast<CDigitalMapWidget*>(window);
    // The floor plan was waited for before the map's screenshot.
    if (!walk.check(map && !map->picturePending(), "the map shows no floor plan"))
        return;
    CDeviceItemWidget* icon = nullptr;
    for (CDeviceItemWidget* item : map->items())
        if (item->isVisible() && !icon)
            icon = item;
    if (!walk.check(icon, "the map shows no camera"))
        return;
    walk.openByClick(
        icon, "digital-map-camera-menu",
        [&](QWidget* menu) {
            walk.look(menu, "digital-map-camera-menu");
            walk.closeMenuBy(qobject_cast<QMenu*>(menu), "RealPlay");
        },
        Qt::RightButton);
    QWidget* video = m_fixture->monitor(icon->window())->pane();
    if (!walk.check(UserWalk::waitFor([video] { return video->isWindow() && video->isVisible(); }),
                    "RealPlay shows no video over the map"))
        return;
    walk.check(QTest::qWaitForWindowExposed(video), "the map's video is not shown");
    walk.look(video, "digital-map-video");
    // Docked again by its own close control; the map stays.
    auto* pane = qobject_cast<QSubWidget*>(video);
    walk.click(pane ? pane->dockButton() : nullptr);
    walk.check(UserWalk::waitFor([video] { return !video->isWindow(); }),
               "the close control leaves the map's video floating");
    walk.check(map->isVisible(), "closing the map's video closed the map");
}

void UserWalkScreenTest::walkDiskQuestion(QWidget* page, const QString& name)
{
    UserWalk& walk = *m_walk;
    auto* disks = child<QTableView>(page, "tableViewDisk");
    if (!walk.check(disks && UserWalk::waitFor([disks] { return disks->model()->rowCount() > 0; }),
                    "the disk page lists no disk"))
        return;
    // A partition ("1-1"), not the row of all disks.
    int row = 0;
    while (row < disks->model()->rowCount() &&
           !disks->model()->index(row, 0).data().toString().contains(QLatin1Char('-')))
        ++row;
    if (!walk.check(row < disks->model()->rowCount(), "the disk page lists no partition"))
        return;
    walk.clickAt(disks->viewport(), disks->visualRect(disks->model()->index(row, 0)).center());
    // The page's operation buttons share one name for the skin: found by their text.
    const QList<QPair<const char*, QString>> operations = {
        {"Snapshot Disk", name}, {"R/W Disk", name + "-rw"}, {"Format", name + "-format"}};
    for (const auto& operation : operations) {
        const QString shot = operation.second;
        walk.open([&] { walk.click(buttonWithText(page, operation.first)); }, shot,
                  [&](QWidget* question) {
                      walk.look(question, shot);
                      walk.check(textWhollyInside(question),
                                 shot + QStringLiteral(": the text is not wholly inside its box"));
                      walk.closeBy(question, buttonWithText(question, "No"));
                  });
    }
}

void UserWalkScreenTest::walkConfigHost(QWidget* window, const QString& name)
{
    UserWalk& walk = *m_walk;
    auto* host = qobject_cast<CConfigHostDialog*>(window);
    if (!host) {
        // The user manager: one page of its own, with its dialogs.
        walkUserManager(window);
        walk.closeBy(window, child<QWidget>(window, "toolButtonCancel"));
        return;
    }
    QTabWidget* tabs = host->tabs();
    for (int i = 0; i < tabs->count(); ++i) {
        walk.clickTab(tabs->tabBar(), i);
        const QString tabName = name + QLatin1Char('-') + UserWalk::fileName(tabs->tabText(i));
        // Shown, a page asks the device for its record and stays off until it came.
        CConfigPageBase* page = host->currentPage();
        walk.check(page && UserWalk::waitFor([page] { return page->isEnabled(); }),
                   tabName + QStringLiteral(": the page is still waiting for the device"));
        walk.look(host, tabName);
        walkPageWindows(page, tabName);
    }
    walk.closeBy(host, host->cancelButton());
}

void UserWalkScreenTest::openAndCancel(QWidget* control, const QString& name)
{
    m_walk->openByClick(control, name, [this, name](QWidget* window) {
        m_walk->look(window, name);
        m_walk->closeBy(window, child<QWidget>(window, "toolButtonCancel"));
    });
}

void UserWalkScreenTest::walkPageWindows(CConfigPageBase* page, const QString& tabName)
{
    UserWalk& walk = *m_walk;
    // A button that answers only while its box is ticked: the box is ticked for it
    // and cleared again, as it was.
    const auto whileTicked = [&walk, page](const char* box, const std::function<void()>& step) {
        auto* tick = child<QCheckBox>(page, box);
        const bool wasTicked = !tick || tick->isChecked();
        if (!wasTicked)
            walk.check(clickIndicator(walk, tick) && tick->isChecked(),
                       QStringLiteral("a click on %1 did not tick it").arg(QLatin1String(box)));
        step();
        if (!wasTicked)
            clickIndicator(walk, tick);
    };
    if (tabName == QLatin1String("config-general-general")) {
        whileTicked("checkBoxDST", [&] {
            openAndCancel(child<QWidget>(page, "toolButtonDstSetting"), "dst-setting");
        });
    } else if (tabName == QLatin1String("config-alarm-motion-detect")) {
        // The region editor opens with a picture the device sends.
        openAndCancel(child<QWidget>(page, "toolButtonRegionSetting"), "motion-region");
        openAndCancel(child<QWidget>(page, "toolButtonPeriodSetting"), "alarm-period");
    } else if (tabName == QLatin1String("config-alarm-alarm-input")) {
        whileTicked("checkBoxEnable", [&] {
            openAndCancel(child<QWidget>(page, "toolButtoPeriodSetting"), "alarm-input-period");
        });
    } else if (tabName == QLatin1String("config-disk-disk")) {
        walkDiskQuestion(page, QStringLiteral("disk-question"));
        // The partition chosen for the question is still chosen.
        openAndCancel(buttonWithText(page, "Partition"), "disk-partition");
    }
}

void UserWalkScreenTest::walkOverlayCancelled(QWidget* generalButton)
{
    UserWalk& walk = *m_walk;
    QString picture;
    walk.openByClick(generalButton, "config-general", [&](QWidget* window) {
        auto* host = qobject_cast<CConfigHostDialog*>(window);
        if (!walk.check(host, "General opened another window"))
            return;
        QTabWidget* tabs = host->tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Overlay"))
                walk.clickTab(tabs->tabBar(), i);
        auto* page = qobject_cast<CEncodeOverlayConfig*>(tabs->currentWidget());
        if (walk.check(page && UserWalk::waitFor([page] { return !page->picturePath().isEmpty(); }),
                       "the overlay tab shows no picture of the channel")) {
            picture = page->picturePath();
            walk.check(QFile::exists(picture), "the overlay's picture is not in place");
        }
        walk.closeBy(host, host->cancelButton());
    });
    walk.check(picture.isEmpty() || !QFile::exists(picture),
               "the overlay's picture is left behind after Cancel: " + picture);
}

void UserWalkScreenTest::walkUserManager(QWidget* manager)
{
    UserWalk& walk = *m_walk;
    auto* users = child<QTableView>(manager, "tableViewUser");
    if (!walk.check(users && UserWalk::waitFor([users] { return users->model()->rowCount() > 0; }),
                    "the user manager lists no user"))
        return;
    walk.look(manager, "config-user");
    for (const auto& opener : {std::make_pair("toolButtonAddUser", "user-add"),
                               std::make_pair("toolButtonAddGroup", "user-add-group"),
                               std::make_pair("toolButtonModUser", "user-modify"),
                               std::make_pair("toolButtonModGroup", "user-modify-group"),
                               std::make_pair("toolButtonModPassword", "user-modify-password"),
                               std::make_pair("toolButtonDeleteGroup", "user-delete-group")})
        openAndCancel(child<QWidget>(manager, opener.first), opener.second);
    // Deleting a user asks first; the last row is a user the emulator may lose.
    const QModelIndex last = users->model()->index(users->model()->rowCount() - 1, 0);
    walk.clickAt(users->viewport(), users->visualRect(last).center());
    walk.open([&] { walk.click(child<QWidget>(manager, "toolButtonDeleteUser")); },
              "user-delete-question",
              [&](QWidget* question) {
                  walk.look(question, "user-delete-question");
                  walk.closeBy(question, buttonWithText(question, "No"));
              });
}

void UserWalkScreenTest::paneMenuAndRemoteConfiguration()
{
    UserWalk& walk = *m_walk;
    const auto paneMenu = [&](const QString& entry, const QString& name,
                              const UserWalk::Inside& inside) {
        return walk.openByClick(
            pane(0), "pane-menu",
            [&](QWidget* menu) {
                if (name == QLatin1String("remote-configuration"))
                    walk.look(menu, "pane-menu");
                walk.open([&] { walk.clickMenuEntry(qobject_cast<QMenu*>(menu), entry); }, name,
                          inside);
            },
            Qt::RightButton);
    };

    QVERIFY(paneMenu("Remote configuration", "remote-configuration", [&](QWidget* window) {
        auto* config = qobject_cast<CDeviceConfigWidget*>(window);
        if (!walk.check(config, "Remote configuration opened another window"))
            return;
        CButtonPanel* buttons = config->panel()->buttons();
        walk.check(UserWalk::waitFor([buttons] {
                       return buttons->button(CDeviceConfigWidget::General)->isEnabled();
                   }),
                   "the function buttons stay off");
        walk.look(config, "remote-configuration");
        const QList<QPair<int, const char*>> functions = {
            {CDeviceConfigWidget::General, "config-general"},
            {CDeviceConfigWidget::Encode, "config-encode"},
            {CDeviceConfigWidget::Alarm, "config-alarm"},
            {CDeviceConfigWidget::Network, "config-network"},
            {CDeviceConfigWidget::Disk, "config-disk"},
            {CDeviceConfigWidget::User, "config-user"},
            {CDeviceConfigWidget::System, "config-system"}};
        for (const auto& function : functions)
            walk.openByClick(buttons->button(function.first), function.second,
                             [&](QWidget* host) { walkConfigHost(host, function.second); });
        walkOverlayCancelled(buttons->button(CDeviceConfigWidget::General));
        // The row is modal: its title bar says so, and its close control leaves it.
        walk.check(config->windowTitle() == QLatin1String("Remote configuration"),
                   "the configuration window has no title");
        walk.closeBy(config, child<QWidget>(config, "titleCloseButton"));
    }));
    // The main window answers again.
    QVERIFY(UserWalk::waitFor([] { return !QApplication::activeModalWidget(); }));
    QVERIFY(paneMenu("Modify deviceip", "modify-device-ip",
                     [&](QWidget* window) { walkConfigHost(window, "modify-device-ip"); }));
    QVERIFY(paneMenu("Reboot device", "reboot-question", [&](QWidget* question) {
        walk.look(question, "reboot-question");
        walk.closeBy(question, buttonWithText(question, "No"));
    }));
    verifyWalk();
}

void UserWalkScreenTest::paneButtons()
{
    UserWalk& walk = *m_walk;
    auto* monitor = m_fixture->monitor(0);
    QVERIFY(monitor);
    walk.hover(monitor);
    QVERIFY(walk.openByClick(monitor->ptzButton(), "ptz", [&](QWidget* panel) {
        walk.look(panel, "ptz");
        // The tours, beside the presets.
        auto* ptz = qobject_cast<CPtzCtrlPanel*>(panel);
        if (walk.check(ptz, "the PTZ button opened another window")) {
            walk.clickTab(ptz->tabs()->tabBar(), 1);
            walk.check(ptz->tabs()->currentIndex() == 1, "the PTZ tours tab did not come up");
            walk.look(panel, "ptz-tours");
            walk.clickTab(ptz->tabs()->tabBar(), 0);
        }
        walk.closeBy(panel, buttonWithText(panel, "OK"));
    }));
    walk.hover(monitor);
    QVERIFY(walk.openByClick(monitor->colorButton(), "colour", [&](QWidget* dialog) {
        walk.look(dialog, "colour");
        walk.closeBy(dialog, child<QWidget>(dialog, "toolButtonOK"));
    }));
    walk.hover(monitor);
    QVERIFY(
        walk.openByClick(monitor->streamSettingButton(), "stream-settings", [&](QWidget* dialog) {
            auto* settings = qobject_cast<CLocalSettingsDlg*>(dialog);
            CStreamSettings* stream = settings ? settings->streamSettings() : nullptr;
            walk.check(stream && UserWalk::waitFor([stream] { return stream->isLoaded(); }),
                       "the window's stream settings are not shown");
            walk.look(dialog, "stream-settings");
            walk.closeBy(dialog, child<QWidget>(dialog, "ExitBtn"));
        }));
    verifyWalk();
}

// The walk's program started over a library that kept the four devices (as after a
// restart): a search finds them, and the discovered list does not offer them again. A
// device removed is found again and "Add All" adds it back.
void UserWalkScreenTest::deviceManagerAfterRestart()
{
    UserWalk& walk = *m_walk;
    const auto keysOf = [](QTableView* table) {
        QStringList keys;
        for (int row = 0; table && row < table->model()->rowCount(); ++row)
            keys << table->model()->index(row, CClient::LanCloudId).data(kRoleKey).toString();
        return keys;
    };
    const bool opened =
        walk.openByClick(actionButton("DeviceManage"), "device-manager", [&](QWidget* manager) {
            auto* found = child<QTableView>(manager, "UsableDevices");
            auto* added = child<QTableView>(manager, "ExistingDevices");
            QWidget* search = child<QWidget>(manager, "ReSearchBtn");
            if (!walk.check(found && added && search, "the device manager lacks its lists"))
                return;
            const auto searchAgain = [&] {
                walk.click(search);
                walk.check(UserWalk::waitFor([search] { return search->isEnabled(); }),
                           "Search Again stays off");
            };
            const QStringList devices = keysOf(added);
            walk.check(devices.size() == kDevices, "the device manager does not list the devices");
            searchAgain();
            walk.check(keysOf(found).isEmpty(),
                       "the discovered list offers added devices: " + keysOf(found).join(", "));

            // The last device removed comes back to the left; a search finds it again.
            const QModelIndex last = added->model()->index(kDevices - 1, 1);
            walk.clickAt(added->viewport(), added->visualRect(last).center());
            walk.click(child<QWidget>(manager, "RemoveBtn"));
            walk.check(
                UserWalk::waitFor([added] { return added->model()->rowCount() == kDevices - 1; }),
                "Remove removes nothing");
            searchAgain();
            walk.check(keysOf(found) == QStringList{devices.last()},
                       "the search does not find the removed device alone: " +
                           keysOf(found).join(", "));
            walk.click(child<QWidget>(manager, "AddAllBtn"));
            walk.check(
                UserWalk::waitFor([added] { return added->model()->rowCount() == kDevices; }),
                "Add All does not add the device back");
            walk.check(keysOf(found).isEmpty(), "the added device stays in the discovered list");
            walk.look(manager, "device-manager-after-restart");
            walk.closeBy(manager, child<QWidget>(manager, "ExitBtn"));
        });
    QVERIFY(opened);
    // Back in its window, the device plays again.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->hasPicture(kDevices - 1), 30000);
    verifyWalk();
}

void UserWalkScreenTest::closeQuestion()
{
    UserWalk& walk = *m_walk;
    QVERIFY(
        walk.openByClick(child<QWidget>(m_frame, "m_btnClose"), "close-login", [&](QWidget* login) {
            walk.look(login, "close-login");
            walk.closeBy(login, child<QWidget>(login, "CancelBtn"));
        }));
    QVERIFY(m_frame->isVisible());
    verifyWalk();
}

QTEST_MAIN(UserWalkScreenTest)
#include "tst_userwalkscreen.moc"
