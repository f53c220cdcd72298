/*
 * Runs the local settings dialog: it hosts the record, stream, alarm and account tabs and itself
 * loads and saves the system environment tab. loadSettings fills that tab from the device library,
 * the settings files and the start-up entry, both at construction and on every showing, so edits
 * that were not confirmed disappear. OK goes through saveSettings, which carries on past a refusal
 * and hands back the first one; onOK then reports it, offers a restart if the language changed,
 * writes the log and closes. The account tab comes and goes with the administrator's login. Tab
 * positions matter, because onCurrentIndex acts on them.
 */
#include "localsettings/CLocalSettingsDlg.h"

#include "core/CClient.h"
#include "core/DeviceLookup.h"
#include "core/ProgramValues.h"
#include "core/RightsGate.h"
#include "core/Settings.h"
#include "localsettings/CAccountSettings.h"
#include "localsettings/CAlarmSettings.h"
#include "localsettings/CRecordSettings.h"
#include "localsettings/CStreamSettings.h"
#include "localsettings/LocalSettingsLogic.h"
#include "localsettings/UserRightType.h"
#include "platform/AutoStartEntry.h"
#include "platform/PrivateFiles.h"
#include "widgets/DialogPlacement.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"
#include "widgets/ShowInFileBrowser.h"
#include "widgets/TextFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cstring>

using telvo::LogCode;

using namespace kova::localsettings;
using kova::platform::AutoStartEntry;

namespace {

// Counts the terminating zero, so a path may take up to 255 bytes in UTF-8. Characters outside
// ASCII need more than one byte each.
constexpr int kPathBufferSize = 256;

// The room of the screen the dialog is shown on.
QRect desktopOf(const QWidget* dialog)
{
    // The available geometry leaves out task bars and docks. The fixed rectangle stands in when
    // the dialog has no screen.
    const QScreen* shownOn = dialog->screen();
    return shownOn ? shownOn->availableGeometry() : QRect(0, 0, 1024, 700);
}

// The form's labels are translated under the context "LocalSettingsDlg", whereas tr() in this
// class looks under "CLocalSettingsDlg". A text moved from one to the other loses its translation
// unless the translation files move with it.
QString formText(const char* text)
{
    return QCoreApplication::translate("LocalSettingsDlg", text);
}

// Whether a settings file took what was written: synced without an error.
bool settingsFileOk(const QString& file)
{
    if (file.isEmpty() || !prepareSettingsFile(file))
        return false;
    // QSettings objects on the same file share their pending changes within a process, so syncing
    // this new one also writes out what was set through others and reveals whether that worked.
    QSettings settings(file, QSettings::IniFormat);
    settings.sync();
    return settings.status() == QSettings::NoError && settings.isWritable();
}

} // namespace

CLocalSettingsDlg::CLocalSettingsDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("LocalSettingsDlg"));
    new FramelessDialogFrame(this);
    buildForm();
    m_selectingTab = false;
    autoLockRow->hide();

    // The order of these calls fixes the tab positions: system environment 0, record 1, stream 2,
    // alarm 3. The account tab is appended after them, so its coming and going does not shift the
    // others.
    m_recordSettings = new CRecordSettings(this);
    m_tabs->addTab(m_recordSettings, tr("Record Setting"));
    m_streamSettings = new CStreamSettings(this);
    m_tabs->addTab(m_streamSettings, tr("Stream Channel"));
    m_alarmSettings = new CAlarmSettings(this);
    m_tabs->addTab(m_alarmSettings, tr("Alarm Settings"));
    followLoggedInUser();

    m_languageIndex = 0;
    m_cmbLanguage->clear();
    m_cmbLanguage->addItem(tr("SimpChinese"), 0);
    m_cmbLanguage->addItem(tr("English"), 1);
    comboBoxSaveLogTime->clear();
    // The entries read 30, 60 and 90 days; i = 1 gives 30 * 2 = 60. Settings keep the position,
    // not the number of days.
    for (int i = 0; i < 3; ++i)
        comboBoxSaveLogTime->addItem(QString::number(30 * (i + 1)) + tr("days"), i);

    // This first loading happens before the signals are connected, so it does not run the slots of
    // this dialog.
    loadSettings();

    connect(OKBtn, &QPushButton::clicked, this, &CLocalSettingsDlg::onOK);
    connect(ExitBtn, &QPushButton::clicked, this, &CLocalSettingsDlg::onClose);
    connect(BrowserCapture, &QPushButton::clicked, this, &CLocalSettingsDlg::onBrowserCapture);
    connect(JumpToCapture, &QPushButton::clicked, this, &CLocalSettingsDlg::onJumpToCapture);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CLocalSettingsDlg::onCurrentIndex);
    connect(checkBoxFollowRecordPath, &QCheckBox::stateChanged, this,
            &CLocalSettingsDlg::onStateChangedFollowRecordPath);

    move(centredInArea(desktopOf(this), size()));
    // Clears what was loaded above so that the next loading is seen as a change. The follow box
    // was filled while its slot was not connected; if it stayed ticked, ticking it again on
    // showing would send no signal and the path row would remain visible. The stored value itself
    // is not touched.
    checkBoxFollowRecordPath->setChecked(false);
}

void CLocalSettingsDlg::buildForm()
{
    setWindowTitle(formText("System Settings"));
    resize(896, 590);
    auto* root = new QVBoxLayout(this);
    // The top margin keeps the tabs below the title bar, which the dialog has to provide itself
    // because the window is frameless.
    root->setContentsMargins(10, FramelessDialogFrame::kTitleBarBottom + 8, 10, 10);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    root->addWidget(m_tabs, 1);

    m_systemTab = buildSystemTab();
    m_tabs->addTab(m_systemTab, tr("System Environment"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(formText("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Enter in a field is OK. Without a default of its own the dialog would take the
    // first push button in the tab order, "Browse", and Enter would open its chooser.
    // A push button with the focus still takes Enter itself.
    OKBtn->setDefault(true);
    ExitBtn = new QPushButton(formText("Close"), this);
    ExitBtn->setObjectName(QStringLiteral("ExitBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(ExitBtn);
    root->addLayout(buttons);
}

// The system environment tab: log keeping, start-up, the schedules, language and the
// program's own switches, the snapshot folder.
QWidget* CLocalSettingsDlg::buildSystemTab()
{
    m_systemTab = new QWidget(m_tabs);
    m_systemTab->setObjectName(QStringLiteral("SysSettings"));
    auto* grid = new QGridLayout(m_systemTab);
    // `row` is the next free grid row. The helper functions take it and return the first row after
    // their own, so a new row can be put in without renumbering the rest.
    int row = 0;
    grid->addWidget(new QLabel(formText("SaveLogTime"), m_systemTab), row, 0);
    comboBoxSaveLogTime = new QComboBox(m_systemTab);
    comboBoxSaveLogTime->setObjectName(QStringLiteral("comboBoxSaveLogTime"));
    grid->addWidget(comboBoxSaveLogTime, row++, 1);
    checkBoxAutoStartRecord =
        new QCheckBox(formText("Auto start all records when this client start"), m_systemTab);
    checkBoxAutoStartRecord->setObjectName(QStringLiteral("checkBoxAutoStartRecord"));
    grid->addWidget(checkBoxAutoStartRecord, row++, 0, 1, 3);
    autoLockRow = new QWidget(m_systemTab);
    auto* lock = new QHBoxLayout(autoLockRow);
    lock->addWidget(new QCheckBox(formText("Enable auto lock "), autoLockRow));
    lock->addWidget(new QLabel(formText("Waiting time"), autoLockRow));
    lock->addWidget(new QLineEdit(autoLockRow));
    lock->addWidget(new QLabel(formText("(Minute)"), autoLockRow));
    grid->addWidget(autoLockRow, row++, 0, 1, 3);
    row = addScheduleRows(grid, row);
    grid->addWidget(new QLabel(formText("Language"), m_systemTab), row, 0);
    m_cmbLanguage = new QComboBox(m_systemTab);
    m_cmbLanguage->setObjectName(QStringLiteral("m_cmbLanguage"));
    grid->addWidget(m_cmbLanguage, row++, 1);
    m_ckbShutdown =
        new QCheckBox(formText("Shut down the computer after quit application"), m_systemTab);
    m_ckbShutdown->setObjectName(QStringLiteral("m_ckbShutdown"));
    grid->addWidget(m_ckbShutdown, row++, 0, 1, 3);
    m_ckbAutoStart = new QCheckBox(formText("Start up after computer boot"), m_systemTab);
    m_ckbAutoStart->setObjectName(QStringLiteral("m_ckbAutoStart"));
    grid->addWidget(m_ckbAutoStart, row++, 0, 1, 3);
    checkBoxLowConfigMode = new QCheckBox(formText("Low configuration mode"), m_systemTab);
    checkBoxLowConfigMode->setObjectName(QStringLiteral("checkBoxLowConfigMode"));
    grid->addWidget(checkBoxLowConfigMode, row++, 0, 1, 3);
    row = addSnapshotRows(grid, row);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);

    return m_systemTab;
}

// The scheduled restart, the scheduled time correction and the round robin's interval,
// from grid row `row` on; the row after them.
int CLocalSettingsDlg::addScheduleRows(QGridLayout* grid, int row)
{
    m_ckbReStart = new QCheckBox(formText("Enable scheduled reboot"), m_systemTab);
    m_ckbReStart->setObjectName(QStringLiteral("m_ckbReStart"));
    m_cmbReDay = new QComboBox(m_systemTab);
    m_cmbReDay->setObjectName(QStringLiteral("m_cmbReDay"));
    // The position is what gets converted for storing: 0 is every day, 1 Monday and so on up to 7
    // for Sunday. Reordering the list would change the meaning of days already stored.
    for (const char* day : {"Every day", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                            "Saturday", "Sunday"})
        m_cmbReDay->addItem(formText(day));
    m_teReTime = new QTimeEdit(m_systemTab);
    m_teReTime->setObjectName(QStringLiteral("m_teReTime"));
    m_teReTime->setDisplayFormat(QStringLiteral("H:mm"));
    grid->addWidget(m_ckbReStart, row, 0);
    grid->addWidget(m_cmbReDay, row, 1);
    grid->addWidget(m_teReTime, row++, 2);
    m_ckbReTiming = new QCheckBox(formText("Enable scheduled timeing"), m_systemTab);
    m_ckbReTiming->setObjectName(QStringLiteral("m_ckbReTiming"));
    m_teReTiming = new QTimeEdit(m_systemTab);
    m_teReTiming->setObjectName(QStringLiteral("m_teReTiming"));
    m_teReTiming->setDisplayFormat(QStringLiteral("H:mm"));
    grid->addWidget(m_ckbReTiming, row, 0);
    grid->addWidget(m_teReTiming, row++, 1);
    grid->addWidget(new QLabel(formText("Rotation interval"), m_systemTab), row, 0);
    m_leStayTime = new QSpinBox(m_systemTab);
    m_leStayTime->setObjectName(QStringLiteral("m_leStayTime"));
    // The box also limits values set by the program: an interval of 5 read from the library is
    // shown as 10, and OK would then store 10.
    m_leStayTime->setRange(10, 60);
    m_leStayTime->setButtonSymbols(QAbstractSpinBox::NoButtons);
    grid->addWidget(m_leStayTime, row, 1);
    grid->addWidget(new QLabel(formText("10-60(Second)"), m_systemTab), row++, 2);
    return row;
}

// The snapshot folder, whether it follows the record folder, and whether the windows'
// states are kept; the row after them.
int CLocalSettingsDlg::addSnapshotRows(QGridLayout* grid, int row)
{
    grid->addWidget(new QLabel(formText("Snapshot path"), m_systemTab), row, 0);
    auto* pathRow = new QHBoxLayout;
    CapturePath = new QLineEdit(m_systemTab);
    textfit::keepWholeTextInTooltip(CapturePath);
    CapturePath->setObjectName(QStringLiteral("CapturePath"));
    // The path is not typed in but chosen with the "Browse" button, so that takeSnapshotFolder can
    // check its length first.
    CapturePath->setEnabled(false);
    BrowserCapture = new QPushButton(formText("Browse"), m_systemTab);
    BrowserCapture->setObjectName(QStringLiteral("BrowserCapture"));
    JumpToCapture = new QPushButton(formText("Goto"), m_systemTab);
    JumpToCapture->setObjectName(QStringLiteral("JumpToCapture"));
    pathRow->addWidget(CapturePath, 1);
    pathRow->addWidget(BrowserCapture);
    pathRow->addWidget(JumpToCapture);
    grid->addLayout(pathRow, row++, 1, 1, 3);
    checkBoxFollowRecordPath = new QCheckBox(formText("Follow record path"), m_systemTab);
    checkBoxFollowRecordPath->setObjectName(QStringLiteral("checkBoxFollowRecordPath"));
    grid->addWidget(checkBoxFollowRecordPath, row++, 0, 1, 3);
    m_checkBoxWndStatus = new QCheckBox(
        formText("Use and save the windows' status(proportion,color and window's num)"),
        m_systemTab);
    m_checkBoxWndStatus->setObjectName(QStringLiteral("m_checkBoxWndStatus"));
    grid->addWidget(m_checkBoxWndStatus, row++, 0, 1, 3);
    return row;
}

void CLocalSettingsDlg::setWizard(QDialog* wizard, std::function<void(bool)> setTipVisible)
{
    // Either part may be left empty; onShowWizard tests each before using it.
    m_wizard = wizard;
    m_setTipVisible = std::move(setTipVisible);
}

// Brings the account tab in line with the present login. It acts only when the tab's presence and
// the user's kind disagree, so it can be called any number of times.
void CLocalSettingsDlg::followLoggedInUser()
{
    Telvo_UserInfo user;
    std::memset(&user, 0, sizeof user);
    // The result has to be tested too: the zeroed record has kind 0, which is the administrator's,
    // so without the test a failed query would open the account tab.
    const bool administrator = Telvo_Client_GetLoginedUser(&user) > 0 && user.userKind == 0;
    if (administrator && !m_accountSettings) {
        m_accountSettings = new CAccountSettings(this);
        m_tabs->addTab(m_accountSettings, tr("Account"));
    } else if (!administrator && m_accountSettings) {
        // removeTab takes the page out without deleting it. The deletion is put off to the event
        // loop, in case one of the page's own handlers is still running, and the pointer is
        // cleared so that a later administrator login builds a new page.
        m_tabs->removeTab(m_tabs->indexOf(m_accountSettings));
        m_accountSettings->deleteLater();
        m_accountSettings = nullptr;
    }
}

void CLocalSettingsDlg::setCurrentTab(int index)
{
    // The tab change signal is delivered inside setCurrentIndex, so the flag need only last for
    // that one call. It tells onCurrentIndex that the program chose the tab, not the user, and
    // that the stream tab must not load its current window's channel.
    m_selectingTab = true;
    m_tabs->setCurrentIndex(index);
    m_selectingTab = false;
}

void CLocalSettingsDlg::setLiveWindow(int window)
{
    m_streamSettings->setCurrentWindow(
        kova::localsettings::streamTabWindow(window, devicelookup::deviceCount()));
}

void CLocalSettingsDlg::showEvent(QShowEvent* event)
{
    // The dialog is kept between openings and stays where it was put, unless the
    // resolution was lowered since and left it partly off the screen.
    if (!event->spontaneous()) {
        const QRect desktop = desktopOf(this);
        if (!desktop.contains(frameGeometry()))
            move(centredInArea(desktop, size()));
    }
    QDialog::showEvent(event);
    // Someone else may have logged in since the last showing, so the tabs are adjusted before the
    // form is filled again.
    followLoggedInUser();
    loadSettings();
}

void CLocalSettingsDlg::loadSettings()
{
    char buffer[kPathBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    // The last argument picks the direction: 0 reads the present folder into the buffer, 1, as in
    // saveSettings, sets it.
    Telvo_Client_SetCapturePath(buffer, sizeof buffer, 0);
    // The length is limited to the buffer, so a path that fills it without a terminating zero is
    // not read past the end.
    CapturePath->setText(QString::fromUtf8(buffer, int(strnlen(buffer, sizeof buffer))));
    m_leStayTime->setValue(Telvo_Client_GetRoundRobinTime());
    m_ckbAutoStart->setChecked(AutoStartEntry::exists());

    // The language the program runs in, which is what the stored one or the locale
    // came to at start (the default language when it is not installed).
    const int language = languageIndexOf(g_language);
    // If the running language is not in the list, the box and m_languageIndex both keep their
    // former values and still agree, so OK sees no change of language.
    if (language >= 0) {
        m_cmbLanguage->setCurrentIndex(language);
        m_languageIndex = language;
    }

    const bool shutdown = readUserSetting(QStringLiteral("Local/shutdown"), false).toBool();
    const int reboot = readUserSetting(QStringLiteral("Local/reboot"), 0).toInt();
    // The default of 10800 seconds is 3 hours, shown as 3:00. It applies only while the key has
    // never been written.
    const int retime = readUserSetting(QStringLiteral("Local/retime"), 10800).toInt();
    const bool wndStatus = readUserSetting(QStringLiteral("Local/wndStatus"), false).toBool();
    // The globals are refreshed along with the form, so they match the settings file even if the
    // dialog is closed without OK.
    g_rebootDay = reboot;
    g_rebootTime = retime;
    g_keepWndStatus = wndStatus;
    m_ckbShutdown->setChecked(shutdown);
    m_ckbReStart->setChecked(rebootEnabled(reboot));
    m_cmbReDay->setCurrentIndex(rebootDayIndex(reboot));
    m_teReTime->setTime(timeOfDaySeconds(retime));
    m_ckbReTiming->setChecked(deviceTimeRevise() != 0);
    m_teReTiming->setTime(timeOfDaySeconds(deviceTimeReviseTime()));
    m_checkBoxWndStatus->setChecked(wndStatus);
    // Despite its name the value is a position in the list: 0 means 30 days and 2 means 90.
    comboBoxSaveLogTime->setCurrentIndex(saveLogDay());
    checkBoxAutoStartRecord->setChecked(autoStartRecord());
    checkBoxLowConfigMode->setChecked(lowConfigMode());
    checkBoxFollowRecordPath->setChecked(pictureSavePathAsRecordPath());
}

// Writes the whole system tab and returns whether every step was accepted. A refusal does not stop
// the later steps, so a false result can mean that part of the settings was stored. `failureOut`
// gets the text of the first refusal, or an empty text, and `languageChanged` is set in both
// cases.
bool CLocalSettingsDlg::saveSettings(bool* languageChanged, QString* failureOut)
{
    // The first refusal is what the user is told; a result of 0 ("failed") is one too.
    QString failure;
    bool ok = true;
    // Takes a library result and remembers the text of the first one that is not above 0. For
    // results 1, 0 and -2 the user sees the text for 0; the -2 only leaves `ok` false.
    auto refused = [&failure, &ok](int result) {
        if (result > 0)
            return;
        if (ok)
            failure = CClient::resultText(result);
        ok = false;
    };
    setPictureSavePathAsRecordPath(checkBoxFollowRecordPath->isChecked());
    // The snapshot folder takes pictures only when it is the user's alone: the user is
    // told which folder and why, and the folder in use stays.
    const kova::platform::FolderProblem captureProblem =
        kova::platform::makePrivateFolders(CapturePath->text());
    if (captureProblem != kova::platform::FolderProblem::None) {
        failure = kova::platform::folderRefusal(CapturePath->text(), captureProblem);
        ok = false;
    }
    const QByteArray capture = CapturePath->text().toUtf8();
    // The buffer is zeroed and at most 255 of its 256 bytes are copied, so a terminating zero is
    // left at the end whatever the path's length.
    QByteArray captureBuffer(kPathBufferSize, '\0');
    std::memcpy(captureBuffer.data(), capture.constData(),
                size_t(qMin(capture.size(), kPathBufferSize - 1)));
    if (captureProblem == kova::platform::FolderProblem::None) {
        refused(Telvo_Client_SetCapturePath(captureBuffer.data(), kPathBufferSize, 1));
        setCapturePath(CapturePath->text());
    }
    refused(Telvo_Client_SetRoundRobinTime(m_leStayTime->value()));

    const bool autoStart = m_ckbAutoStart->isChecked();
    const bool entryOk = autoStart ? AutoStartEntry::write(QCoreApplication::applicationFilePath())
                                   : AutoStartEntry::remove();
    // When something was refused earlier, `ok` is already false and its text is the one to keep,
    // so this failure adds nothing.
    if (!entryOk && ok) {
        failure =
            tr("The start-up entry could not be written: %1").arg(AutoStartEntry::entryPath());
        ok = false;
    }
    // Starting with the computer also switches automatic login on and sets Login/Save. Turning it
    // off resets only the automatic login and leaves Login/Save as it was.
    if (autoStart) {
        writeGlobalSetting(QStringLiteral("Login/AutoLogin"), 1);
        writeGlobalSetting(QStringLiteral("Login/Save"), 1);
    } else {
        writeGlobalSetting(QStringLiteral("Login/AutoLogin"), 0);
    }
    writeUserSetting(QStringLiteral("Local/showwizard"), autoStart);
    writeUserSetting(QStringLiteral("Local/shutdown"), m_ckbShutdown->isChecked());

    const int rebootDay = rebootDayToStore(m_ckbReStart->isChecked(), m_cmbReDay->currentIndex());
    // With the restart switched off the stored time is 0, so the chosen time is not remembered and
    // the next loading shows 0:00. The time correction below works the same way.
    const int rebootTime = m_ckbReStart->isChecked() ? secondsOfTimeEdit(m_teReTime->time()) : 0;
    g_rebootDay = rebootDay;
    g_rebootTime = rebootTime;
    writeUserSettings({{QStringLiteral("Local/reboot"), rebootDay},
                       {QStringLiteral("Local/retime"), rebootTime}});

    const int revise = m_ckbReTiming->isChecked() ? 1 : 0;
    const int reviseTime = revise ? secondsOfTimeEdit(m_teReTiming->time()) : 0;
    setDeviceTimeRevise(revise);
    refused(Telvo_Client_SetDeviceResiveTimeEnable(revise));
    setDeviceTimeReviseTime(reviseTime);
    g_keepWndStatus = m_checkBoxWndStatus->isChecked();
    refused(Telvo_Client_SetWndStatus(g_keepWndStatus ? 1 : 0));
    writeUserSetting(QStringLiteral("Local/revise"), revise);
    writeUserSetting(QStringLiteral("Local/revisetime"), reviseTime);
    writeUserSetting(QStringLiteral("Local/wndStatus"), g_keepWndStatus ? 1 : 0);

    *languageChanged = m_cmbLanguage->currentIndex() != m_languageIndex;
    // Only the stored language changes; the running program keeps its own until it is restarted.
    // The next loading therefore shows the running language again if the user declines the
    // restart.
    if (*languageChanged)
        writeGlobalSetting(QStringLiteral("GUI/language"),
                           languageCode(m_cmbLanguage->currentIndex()));

    setAutoStartRecord(checkBoxAutoStartRecord->isChecked());
    setLowConfigMode(checkBoxLowConfigMode->isChecked());
    setSaveLogDay(comboBoxSaveLogTime->currentIndex());
    refused(Telvo_Client_SetSaveLogTime(comboBoxSaveLogTime->currentIndex()));

    // The setting writes above give no result that is checked, so a file that cannot be written
    // shows up only here. The test must stay behind the last write. It is skipped after an earlier
    // refusal, whose text takes precedence.
    if (ok && (!settingsFileOk(globalSettingsFile()) || !settingsFileOk(userSettingsFile()))) {
        failure = tr("The settings could not be saved!");
        ok = false;
    }
    *failureOut = failure;
    return ok;
}

// Saves, reports, logs and closes; the dialog closes even when something was refused. After a
// change of language the success message is left out, because the restart question follows at
// once.
void CLocalSettingsDlg::onOK()
{
    bool languageChanged = false;
    QString failure;
    const bool saved = saveSettings(&languageChanged, &failure);
    if (!saved)
        FancyMessageBox::showText(failure);
    else if (!languageChanged)
        FancyMessageBox::showText(tr("Save Success!"));
    askRestartForLanguage(languageChanged);
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::SystemConfigChanged, saved ? 1 : 0);
    onClose();
}

void CLocalSettingsDlg::askRestartForLanguage(bool languageChanged)
{
    if (!languageChanged)
        return;
    QMessageBox box(QMessageBox::Question, tr("Reboot System"),
                    tr("Whether to restart the system?"), QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    // Any answer other than Yes leaves the program running, with the new language already stored
    // for the next start.
    if (box.exec() != QMessageBox::Yes)
        return;
    writeGlobalSetting(QStringLiteral("Login/AutoLoginTemp"), 1);
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::ClientRestart, 1);
    // This only asks the event loop to end and then returns, so onOK still writes its log entry
    // and closes the dialog. The code becomes the return value of the application's exec().
    QCoreApplication::exit(kRestartExitCode);
}

// Both OK and Close end here with accept(), so the dialog's result does not tell whether anything
// was saved. accept() does not pass through reject(), which keeps the closing from being logged
// twice.
void CLocalSettingsDlg::onClose()
{
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::ConfigClosed, 1);
    accept();
}

void CLocalSettingsDlg::reject()
{
    // Escape and closing the window arrive here instead of in onClose. A dialog that is not
    // visible has nothing to close, so no entry is written for it.
    if (isVisible())
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::ConfigClosed, 1);
    QDialog::reject();
}

void CLocalSettingsDlg::onBrowserCapture()
{
    takeSnapshotFolder(QFileDialog::getExistingDirectory(
        this, tr("Select a path for capture"), CapturePath->text(), QFileDialog::ShowDirsOnly));
}

// Puts a chosen folder into the field; it is created and stored only on OK. A cancelled chooser
// gives an empty text and changes nothing, and a path that is too long is refused here, before
// saveSettings would have to cut it to its buffer.
void CLocalSettingsDlg::takeSnapshotFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    if (!snapshotPathFits(folder)) {
        FancyMessageBox::showText(tr("The path is too long!"));
        return;
    }
    CapturePath->setText(folder);
}

void CLocalSettingsDlg::onBrowserRecord()
{
    QFileDialog::getExistingDirectory(this, tr("Select a path for capture"), QString(),
                                      QFileDialog::ShowDirsOnly);
}

void CLocalSettingsDlg::onJumpToCapture()
{
    kova::showInFileBrowser(CapturePath->text());
}

void CLocalSettingsDlg::onJumpToRecord() {}

void CLocalSettingsDlg::onShowWizard()
{
    // Without a wizard the tip is left alone too: it is hidden only when the wizard is about to
    // take its place.
    if (!m_wizard)
        return;
    if (m_setTipVisible)
        m_setTipVisible(false);
    m_wizard->show();
}

void CLocalSettingsDlg::onCurrentIndex(int index)
{
    // OK saves the system environment tab only, so the button is hidden on the others.
    OKBtn->setVisible(index == SystemTab);
    // A tab chosen by the user loads the channel of the current window, provided the user holds
    // the stream right. Selections made through setCurrentTab are left out by the flag.
    if (index == StreamTab && RightsGate::loggedInUserHolds(StreamSetting) && !m_selectingTab)
        m_streamSettings->setChannel(m_streamSettings->currentWindow(), false);
}

void CLocalSettingsDlg::onSetLocalSettingOfStream()
{
    // Nothing needs refreshing while another tab is in front, since a user with the stream right
    // gets the channel loaded on clicking the stream tab.
    if (m_tabs->currentIndex() != StreamTab)
        return;
    m_streamSettings->clearLoaded();
    m_streamSettings->setChannel(m_streamSettings->currentWindow(), true);
}

void CLocalSettingsDlg::onStateChangedFollowRecordPath(int state)
{
    // Qt reports 0 for unticked and 2 for ticked. The path field keeps its text while hidden, and
    // saveSettings goes on reading the folder from it.
    const bool hidden = state > 0;
    CapturePath->setVisible(!hidden);
    BrowserCapture->setVisible(!hidden);
    JumpToCapture->setVisible(!hidden);
}

#include "moc_CLocalSettingsDlg.cpp"
