#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QStringList>

#include <functional>

class CModifyDeviceIP;
class WideningColumn;
class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTableView;
class QTimer;

// "Device Manage": the devices a LAN search found (left) and the client's devices
// (right), both models of CClient. The operator searches again, adds one or all found
// devices, adds one by cloud ID, removes one or all, edits a device's name, login and
// password, changes a device's address and switches the library's automatic address
// correction.
//
// The main window creates it once and, per opening, calls hide(),
// updateAutoModifyIPCheck() and exec(). Adding and removing are refused while round
// robin runs (setRoundRobinQuery tells whether it does).
class CDeviceManagerDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kSearchMs = 6000;

    explicit CDeviceManagerDlg(QWidget* parent = nullptr);
    ~CDeviceManagerDlg() override;

    bool updateAutoModifyIPCheck();
    bool isRoundRobinRunning();
    void setRoundRobinQuery(std::function<bool()> query) { m_roundRobinQuery = std::move(query); }
    bool isRemovalPending() const { return m_removalPending; }

public slots:
    void onSearchDevice();
    void onRefresh();
    void onAddManual();
    void onAddDevice();
    void onAddAll();
    void onRemoveDevice();
    void onRemoveAll();
    void onStatus();
    void onExit();
    // Esc and the desktop's close leave as the close button does, with its entry.
    void reject() override;
    void onModifyIP();
    void slotOnTimeOut();
    void setBtnEnabled(bool enabled, bool removed);
    void onDoubleClickedDevicesTable(const QModelIndex& index);
    void onStateChangedAutoModifyIP(int state);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void fitDesktop();
    // Returns the width the last column needs.
    int fitColumns(QTableView* table, const QStringList& lastColumnTexts);
    int neededTableWidth(const QTableView* table, const WideningColumn* names) const;
    void onNamesNeedRoom();
    void applyRights();
    void setupTable(QTableView* table);
    void setMiddleButtonsEnabled(bool enabled);
    void startRemoval(int row);
    void showChannelInfo(int row);
    QString deviceKeyOfRow(int row) const;
    // What a command without a selected row says: it names the list by where it
    // stands, beside the other one or above or below it (a narrow desktop).
    QString selectFoundDeviceText() const;
    QString selectAddedDeviceText() const;

    static constexpr int kColumns = 5;

    QBoxLayout* m_columns = nullptr; // the group boxes and the buttons between them
    QBoxLayout* m_middle = nullptr;  // the buttons between the group boxes
    bool m_stacked = false;          // the found devices above the client's, not beside
    QGroupBox* m_groupBox = nullptr;
    QPushButton* m_refreshBtn = nullptr;
    QTableView* m_usableDevices = nullptr;
    QPushButton* m_reSearchBtn = nullptr;
    QPushButton* m_addBtn = nullptr;
    QPushButton* m_addAllBtn = nullptr;
    QPushButton* m_removeBtn = nullptr;
    QPushButton* m_removeAll = nullptr;
    QGroupBox* m_groupBox2 = nullptr;
    QTableView* m_existingDevices = nullptr;
    WideningColumn* m_usableNames = nullptr; // owned by their tables
    WideningColumn* m_existingNames = nullptr;
    QPushButton* m_addManualBtn = nullptr;
    QCheckBox* m_autoModifyIPcheckBox = nullptr;
    QPushButton* m_modifyIPBtn = nullptr;
    QPushButton* m_statusBtn = nullptr;
    QPushButton* m_exitBtn = nullptr;

    QTimer* m_searchTimer = nullptr;
    CModifyDeviceIP* m_modifyDeviceIP = nullptr;
    bool m_removalPending = false;
    std::function<bool()> m_roundRobinQuery;
};
