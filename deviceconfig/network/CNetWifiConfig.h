// The Wi-Fi page (record type 19): Wi-Fi on, the access point (SSID,
// encryption, key type, key) and the address, mask and gateway on that
// network; "Search" asks the device for the access points it sees (type 20,
// answered into the page's search buffer), and a clicked row chooses one,
// which the next save writes over the connection's fields.
#pragma once

#include "deviceconfig/CConfigPageBase.h"
#include "telvo/wire/RecordView.h"

#include <QModelIndex>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CNetWifiConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetWifiConfig(QWidget* parent = nullptr);
    QTableView* pointList() const { return m_list; }
    QStandardItemModel* pointModel() const { return m_model; }
    char* searchBuffer() const { return m_search.get(); }
    // The row of the chosen access point, -1 when none.
    int chosenRow() const { return m_chosenRow; }

signals:
    // Asks for the access-point list; the answer arrives in `buffer`.
    void emitSearchWifiDevices(char* buffer);

public slots:
    void onstateChangedWifi(int state);
    void onstateChangedDHCP(int state);
    void onIndexChangedKeyType(int index);
    void onbtnSearch();
    void ongetSeviceWifiDevices(char* data);
    void onClickedRow(const QModelIndex& index);

private:
    void bindRecord();
    void showKeyType(bool shown);
    // The chosen entry of the search buffer, written over the record.
    void applyChosenPoint(kova::wire::RecordView& record);
    // How many access points the search buffer lists, and entry `i` of it.
    int listedPoints() const;
    kova::wire::RecordView pointAt(int i) const;

    void* m_record = nullptr;
    std::unique_ptr<char[]> m_search;
    QCheckBox* m_enable;
    QCheckBox* m_dhcp;
    QLineEdit* m_ssid;
    QComboBox* m_encryption;
    QLabel* m_keyTypeLabel;
    QComboBox* m_keyType;
    QLineEdit* m_key;
    QLineEdit* m_address;
    QLineEdit* m_mask;
    QLineEdit* m_gateway;
    QToolButton* m_searchButton;
    QTableView* m_list;
    QStandardItemModel* m_model;
    int m_chosenRow = -1;
    int m_rememberedKeyType = 1;
    int m_dhcpAddressLock = 0;
    QString m_fetchedEncryption;
    // True between a fill and the snapshot after it: a point chosen before the
    // fetch still counts as a change.
    bool m_pointSnapshot = false;
};
