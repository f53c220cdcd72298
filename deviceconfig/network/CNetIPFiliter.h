// The device's IP address filter (record type 11): the filter switch and the
// banned and trust lists. The restrict type chooses which list the table shows
// and edits; edits go into a working copy that a save writes to the record.
#pragma once

#include "IpFilterLists.h"
#include "deviceconfig/CConfigPageBase.h"

#include <QHostAddress>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;

class CNetIPFiliter : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetIPFiliter(QWidget* parent = nullptr);

    // The computer's own addresses, which no list may hold (by default its
    // network interfaces' addresses).
    using LocalAddresses = std::function<QList<QHostAddress>()>;
    void setLocalAddresses(LocalAddresses addresses) { m_localAddresses = std::move(addresses); }
    const IpFilterLists& lists() const { return m_lists; }
    QStandardItemModel* model() const { return m_model; }

public slots:
    void onCurrentChangedIndexRestrictType(int index);
    void onAddIPAddress();
    void onDeleteIPAddress();
    void onstateChanged(int state);

private:
    IpFilterLists::List shownList() const;
    void showList();

    void* m_record = nullptr;
    IpFilterLists m_lists;
    LocalAddresses m_localAddresses;
    QCheckBox* m_enable;
    QComboBox* m_restrictType;
    QLineEdit* m_address;
    QTableView* m_table;
    QStandardItemModel* m_model;
};
