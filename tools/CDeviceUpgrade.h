#pragma once

#include "tools/FileChooser.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QToolButton;

// "Device Upgrade": one row per play window (channel, the device's address, its login
// state, progress, upgrade stage and a check box). The operator picks a firmware file,
// ticks devices and starts; the devices are upgraded one after the other, each device
// once however many ticked rows show it. The next one starts only when the library
// reports the end of the current one; a device that refuses shows why and the run
// goes on.
//
// The main window creates it once, connects sig_StartUpgrade to its upgrade slot and
// CClient's login-state updates to onUpdateDeviceStateForUpgradeDlg, and calls
// loadDevices(-1) before every exec(). Closing does not stop a run.
class CDeviceUpgrade : public QDialog
{
    Q_OBJECT
public:
    enum Column {
        ColumnChannel = 0,
        ColumnAddress,
        ColumnStatus,
        ColumnProgress,
        ColumnState,
        ColumnSelect,
        ColumnCount
    };

    explicit CDeviceUpgrade(QWidget* parent = nullptr);
    ~CDeviceUpgrade() override;

    void setFileChooser(const FileChooser& chooser) { m_files = chooser; }
    // Rebuilds the rows; `checkedRow` is ticked (-1: none).
    void loadDevices(int checkedRow);
    static QString upgradeErrorText(int code);

    QTableWidget* table() const { return m_table; }
    QLineEdit* fileEdit() const { return m_fileEdit; }
    QToolButton* startButton() const { return m_startButton; }
    QCheckBox* selectAllBox() const { return m_selectAll; }
    QCheckBox* rowCheckBox(int row) const;
    QProgressBar* rowProgress(int row) const;
    // The devices of the current run in their order, and the position of the one now
    // being upgraded.
    QList<long> queue() const { return m_queue; }
    int upgradeIndex() const { return m_upgradeIndex; }

signals:
    void sig_StartUpgrade(int window, const QString& file);

public slots:
    void onClose();
    // Esc and the desktop's close leave as the close button does, with its entry.
    void reject() override;
    void onSelectDirExe();
    void onStartUpBtn();
    void onCBoxTypeChange(int);
    // Stage and code are the integers of the library's report.
    void onDeviceUpgrade(long device, int window, int value, int stage, int code, long extra);
    // `row` is the device's row in CClient's device table.
    void onUpdateDeviceStateForUpgradeDlg(int row, int state);
    void onSelectAllChanged(int state);

private:
    void setupUi();
    void retranslateUi();
    void markLockedRows(int count);
    bool isLockedRow(int row) const;
    long rowDevice(int row) const;
    int rowState(int row) const;
    void setRowState(int row, int state, const QString& text);
    void setStageText(int row, const QString& text);
    // Every text the state column can show.
    static QStringList stateTexts();
    QList<int> rowsOfDevice(long device) const;
    void startCurrent();
    void startNextUpgrade();
    void finishRun();

    QLabel* m_noteLabel = nullptr;
    QLabel* m_selectLabel = nullptr;
    QLabel* m_warnLabel = nullptr;
    QLabel* m_fileLabel = nullptr;
    QLineEdit* m_fileEdit = nullptr;
    QToolButton* m_browseButton = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QTableWidget* m_table = nullptr;
    QToolButton* m_startButton = nullptr;
    QToolButton* m_exitButton = nullptr;
    FileChooser m_files = FileChooser::dialogs();

    int m_deviceCount = 0;
    QList<long> m_queue;    // devices taken at "Start", each once, in table order
    QList<int> m_queueRows; // the first ticked row of each queued device
    int m_upgradeIndex = 0; // the queued device being upgraded
};
