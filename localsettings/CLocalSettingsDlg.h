#pragma once

#include <QDialog>

#include <functional>

class CAccountSettings;
class CAlarmSettings;
class CRecordSettings;
class CStreamSettings;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;

// The client's own "System Settings" dialog: tab 0 holds the options of the program
// (log keeping, recording at start, scheduled restart, device time synchronisation,
// round-robin interval, language, shutdown at exit, start at login, low-configuration
// mode, snapshot folder, window status); tabs 1 to 4 host the record, stream, alarm and
// (administrator only) account pages. Every show reloads what is stored; OK stores tab 0.
class CLocalSettingsDlg : public QDialog
{
    Q_OBJECT
public:
    enum Tab { SystemTab = 0, RecordTab = 1, StreamTab = 2, AlarmTab = 3, AccountTab = 4 };

    explicit CLocalSettingsDlg(QWidget* parent = nullptr);

    void setCurrentTab(int index);
    // The live grid's current window, given at every opening: the Stream Channel tab
    // shows its channel, or the first channel when no device plays in it.
    void setLiveWindow(int window);
    CStreamSettings* streamSettings() const { return m_streamSettings; }
    CRecordSettings* recordSettings() const { return m_recordSettings; }
    CAlarmSettings* alarmSettings() const { return m_alarmSettings; }
    CAccountSettings* accountSettings() const { return m_accountSettings; }
    QTabWidget* tabs() const { return m_tabs; }
    // The first-run wizard the dialog keeps (made by the main window with the dialog as
    // parent) and how its "Do not show next time" box is shown or hidden.
    void setWizard(QDialog* wizard, std::function<void(bool)> setTipVisible);
    // The answer of "Browse": nothing when cancelled (empty), refused when it leaves no
    // room for a file name, else shown (and stored at OK).
    void takeSnapshotFolder(const QString& folder);

signals:
    void sig_action(int action);

public slots:
    void onBrowserCapture();
    void onBrowserRecord();
    void onJumpToCapture();
    void onJumpToRecord();
    void onShowWizard();
    void onOK();
    void onClose();
    // Esc and the desktop's close leave as the close button does, with its entry.
    void reject() override;
    void onCurrentIndex(int index);
    void onSetLocalSettingOfStream();
    void onStateChangedFollowRecordPath(int state);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    QWidget* buildSystemTab();
    int addScheduleRows(QGridLayout* grid, int row);
    int addSnapshotRows(QGridLayout* grid, int row);
    void loadSettings();
    // Adds or removes the Account tab for the user logged in now.
    void followLoggedInUser();
    // Stores the first tab; false with the reason when anything was refused.
    bool saveSettings(bool* languageChanged, QString* failure);
    void askRestartForLanguage(bool languageChanged);

    QTabWidget* m_tabs = nullptr;
    QWidget* m_systemTab = nullptr;
    QComboBox* comboBoxSaveLogTime = nullptr;
    QCheckBox* checkBoxAutoStartRecord = nullptr;
    QWidget* autoLockRow = nullptr;
    QCheckBox* m_ckbReStart = nullptr;
    QComboBox* m_cmbReDay = nullptr;
    QTimeEdit* m_teReTime = nullptr;
    QCheckBox* m_ckbReTiming = nullptr;
    QTimeEdit* m_teReTiming = nullptr;
    QSpinBox* m_leStayTime = nullptr;
    QComboBox* m_cmbLanguage = nullptr;
    QCheckBox* m_ckbShutdown = nullptr;
    QCheckBox* m_ckbAutoStart = nullptr;
    QCheckBox* checkBoxLowConfigMode = nullptr;
    QLineEdit* CapturePath = nullptr;
    QPushButton* BrowserCapture = nullptr;
    QPushButton* JumpToCapture = nullptr;
    QCheckBox* checkBoxFollowRecordPath = nullptr;
    QCheckBox* m_checkBoxWndStatus = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

    CRecordSettings* m_recordSettings = nullptr;
    CStreamSettings* m_streamSettings = nullptr;
    CAlarmSettings* m_alarmSettings = nullptr;
    CAccountSettings* m_accountSettings = nullptr;
    QDialog* m_wizard = nullptr;
    std::function<void(bool)> m_setTipVisible;
    int m_languageIndex = 0;
    bool m_selectingTab = false;
};
