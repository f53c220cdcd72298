/*
 * Edits the device's Wi-Fi settings and lists the access points it finds. A search lends the
 * page's own buffer to the network dialog; once the answer is signalled, the table is filled from
 * that buffer, and a click keeps the row in m_chosenRow and shows the point in the form. On a
 * save, the chosen point is copied over the record's network fields. Table rows, m_chosenRow and
 * the buffer's entries share one index, so the rows must stay in the order of the buffer.
 */
#include "CNetWifiConfig.h"

#include "AddressOrZeroRow.h"
#include "NetworkForm.h"
#include "WifiSearchRules.h"
#include "deviceconfig/ConfigHosts.h"
#include "telvo/wire/NetworkLinkLayouts.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kova::layout;
using namespace binding;
using kova::wire::RecordView;

namespace {

// Compared exactly, case included. The key type is offered to the user only for networks whose
// encryption is this text.
const QString kWep = QStringLiteral("WEP");

// A text field of an access point as shown (up to its zero or the field's end).
QString pointText(const RecordView& point, Field field)
{
    return QString::fromUtf8(point.text(field).c_str());
}

// Copies a text of at most field.length - 1 bytes; setBytes zero-fills the rest.
void copyText(RecordView& to, Field field, const std::string& text)
{
    // The last byte is left for the ending zero: a field of 32 bytes takes at most 31 of text. The
    // field must be at least one byte long, since a length of 0 would become a huge size here.
    to.setBytes(field, text.data(), std::min(text.size(), size_t(field.length - 1)));
}

} // namespace

// The trailing parentheses zero the search buffer, so its count reads 0 until a first answer has
// arrived.
CNetWifiConfig::CNetWifiConfig(QWidget* parent)
    : CConfigPageBase(parent), m_search(new char[WifiSearch::size]())
{
    setWindowTitle(QStringLiteral("CNetWifiConfig"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* top = new QGridLayout;
    top->setContentsMargins(24, 24, 24, 0);
    page->addLayout(top);
    m_searchButton = new QToolButton(this);
    m_searchButton->setObjectName(QStringLiteral("toolButtonSearch"));
    m_searchButton->setText(tr("Search"));
    top->addWidget(m_searchButton, 0, 0, Qt::AlignLeft);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("tableViewWifi"));
    m_model = new QStandardItemModel(0, 3, m_list);
    m_model->setHorizontalHeaderLabels({tr("SSID"), tr("AuthMode"), tr("Signal")});
    m_list->setModel(m_model);
    for (int c = 0; c < 3; ++c)
        m_list->setColumnWidth(c, 150);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // The header can show a sort order; rows stay in the device's order (a
    // row's place is its entry in the search buffer), so no section is sorted.
    m_list->horizontalHeader()->setSortIndicatorShown(true);
    m_list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_list->verticalHeader()->setDefaultSectionSize(20);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setContextMenuPolicy(Qt::NoContextMenu);
    m_list->setMinimumHeight(140);
    top->addWidget(m_list, 1, 0, 1, 3);
    m_enable = new QCheckBox(tr("Enable"), this);
    m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
    m_dhcp = new QCheckBox(tr("DHCP"), this);
    m_dhcp->setObjectName(QStringLiteral("checkBoxDHCP"));
    top->addWidget(m_enable, 2, 0);
    top->addWidget(m_dhcp, 2, 1);
    top->setColumnStretch(2, 1);
    // The form gets a widget of its own because the page already has its layout, and a widget can
    // hold only one.
    auto* fields = new QWidget(this);
    page->addWidget(fields, 1);
    NetworkForm form(fields);
    QGridLayout* grid = form.grid();
    m_ssid = form.edit(tr("SSID"), "lineEditSSID");
    m_encryption = form.combo(tr("Encryp Type"), "comboBoxEncrypType");
    m_keyType = form.combo(tr("Key Type"), "comboBoxKeyType");
    // The label is picked from the last row of the grid, so this must directly follow the making
    // of the key type row. A row added in between would have its label hidden and shown instead.
    m_keyTypeLabel = qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget());
    m_keyTypeLabel->setObjectName(QStringLiteral("labelKeyType"));
    // The positions are the values stored in the record: 0 for Hex, 1 for ASCII.
    m_keyType->addItems({tr("Hex"), tr("ASCII")});
    m_key = form.password(tr("PPPoE Password"), "lineEditPassword");
    m_address = form.edit(tr("IP"), "lineEditIP");
    m_mask = form.edit(tr("SubMask"), "lineEditSubMask");
    m_gateway = form.edit(tr("Default GateWay"), "lineEditGateWay");
    form.finish();

    setConfigType(ConfigType::NetWifi, &m_record, Wifi::size);
    // Runs when all widgets exist and the record's type is set, since the bindings refer to both.
    bindRecord();

    connect(m_dhcp, &QCheckBox::stateChanged, this, &CNetWifiConfig::onstateChangedDHCP);
    connect(m_keyType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CNetWifiConfig::onIndexChangedKeyType);
    connect(m_searchButton, &QToolButton::clicked, this, &CNetWifiConfig::onbtnSearch);
    connect(m_list, &QTableView::clicked, this, &CNetWifiConfig::onClickedRow);
    if (auto* host = qobject_cast<CNetworkConfig*>(parent ? parent->window() : nullptr)) {
        connect(this, &CNetWifiConfig::emitSearchWifiDevices, host,
                &CNetworkConfig::emitSearchWifiDevices);
        connect(host, &CNetworkConfig::getSeviceWifiDevices, this,
                &CNetWifiConfig::ongetSeviceWifiDevices);
    }
}

// The chosen access point is bound last because it writes fields, such as SSID and key type, that
// earlier bindings write too.
void CNetWifiConfig::bindRecord()
{
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Wifi::enabled);
    f.enables("checkBoxEnable", {"lineEditIP", "lineEditSubMask", "lineEditGateWay",
                                 "lineEditPassword", "comboBoxEncrypType", "comboBoxKeyType"});
    f.text("lineEditSSID", Wifi::ssid);
    // The DHCP box shows the device's state; the page never writes it.
    f.custom({[this](const Scope& s) {
                  // Without the block, setChecked could run onstateChangedDHCP before the lock
                  // below is read, and the address fields would follow the lock of the previous
                  // record.
                  const QSignalBlocker block(m_dhcp);
                  m_dhcp->setVisible(s.record.integer(Wifi::dhcpAvailable) != 0);
                  m_dhcp->setChecked(s.record.integer(Wifi::dhcpOn) != 0);
                  m_dhcpAddressLock = int(s.record.integer(Wifi::dhcpAddressLock));
              },
              {},
              {},
              {},
              {Wifi::dhcpAvailable, Wifi::dhcpOn}})
        .readOnly()
        .editedWith({m_dhcp});
    // Encryption (shown, written only with a chosen point) and key type: shown
    // for WEP; a save stores the combo's index for an enabled WEP network, else 1.
    f.custom({[this](const Scope& s) {
                  m_fetchedEncryption = QString::fromUtf8(s.record.text(Wifi::encryption).c_str());
                  const QSignalBlocker blockEncryption(m_encryption);
                  const QSignalBlocker blockKeyType(m_keyType);
                  // The list never offers a choice: it holds the one encryption the record names,
                  // or nothing when that text is empty.
                  m_encryption->clear();
                  if (!m_fetchedEncryption.isEmpty())
                      m_encryption->addItem(m_fetchedEncryption);
                  m_encryption->setCurrentIndex(m_encryption->count() > 0 ? 0 : -1);
                  const bool wep = m_fetchedEncryption == kWep;
                  const int64_t stored = s.record.integer(Wifi::keyType);
                  // With WEP, a stored 0 or 1 is selected and any other value, say 5, gives no
                  // selection. Without WEP the combo is hidden and stands at 1.
                  m_keyType->setCurrentIndex(wep ? (stored == 0 || stored == 1 ? int(stored) : -1)
                                                 : 1);
                  // The signals are blocked here, so the remembered type has to be set by hand;
                  // otherwise the next change would be compared with the type of the record
                  // before.
                  m_rememberedKeyType = m_keyType->currentIndex();
                  showKeyType(wep);
              },
              [this] {
                  // The state of Enable belongs to the value because it decides what is stored:
                  // ticking it can change the saved key type while the combo stays the same.
                  return QVariant(QVariantList{m_keyType->currentIndex(), m_enable->isChecked()});
              },
              {},
              [this](RecordView& r, const Scope&) {
                  // An enabled WEP network with Hex selected stores 0; the same network switched
                  // off stores 1. With WEP enabled but nothing selected, neither branch writes and
                  // the record keeps its value.
                  const bool combo = m_fetchedEncryption == kWep && m_enable->isChecked();
                  if (!combo)
                      r.setInteger(Wifi::keyType, 1);
                  else if (m_keyType->currentIndex() >= 0)
                      r.setInteger(Wifi::keyType, m_keyType->currentIndex());
              },
              {Wifi::encryption, Wifi::keyType}})
        .editedWith({m_keyType});
    f.text("lineEditPassword", Wifi::key);
    f.ipv4("lineEditIP", Wifi::address);
    f.ipv4("lineEditSubMask", Wifi::mask);
    f.ipv4("lineEditGateWay", Wifi::gateway);
    // The gateway must lie in the address's subnet; checked before anything is written.
    f.custom({{},
              {},
              [this]() -> QString {
                  uint8_t address[4], mask[4], gateway[4];
                  addressOrZero(m_address->text(), address);
                  addressOrZero(m_mask->text(), mask);
                  addressOrZero(m_gateway->text(), gateway);
                  return wifi::sameSubnet(address, mask, gateway) ? QString()
                                                                  : tr("SetGatewayFailed!");
              },
              {},
              {}});
    // A chosen access point goes over SSID, encryption, authentication and key type.
    f.custom({[this](const Scope&) { m_pointSnapshot = true; },
              [this]() -> QVariant {
                  // Loading sets this flag, so the first value asked for afterwards is empty
                  // whatever row is chosen. A point still chosen from before the load then differs
                  // from that first value.
                  if (m_pointSnapshot) {
                      m_pointSnapshot = false;
                      return QVariant();
                  }
                  // The point itself, not its row: a new search may list another
                  // network in the row saved before.
                  if (m_chosenRow < 0 || m_chosenRow >= listedPoints())
                      return QVariant();
                  const RecordView point = pointAt(m_chosenRow);
                  // QByteArray copies the bytes, so the value stays the same when a later search
                  // overwrites the buffer.
                  return QVariant(
                      QByteArray(reinterpret_cast<const char*>(point.data()), int(point.size())));
              },
              {},
              [this](RecordView& r, const Scope&) { applyChosenPoint(r); },
              {Wifi::ssid, Wifi::pointFlags, Wifi::pointText, Wifi::encryption, Wifi::authMode,
               Wifi::keyType}})
        .editedWith({m_list});
}

// Copies the chosen point into the record and does nothing when no valid row is chosen.
void CNetWifiConfig::applyChosenPoint(RecordView& r)
{
    // The count is read again because a search after the click may have found fewer points: with
    // row 7 chosen and five points listed now, nothing is written.
    if (m_chosenRow < 0 || m_chosenRow >= listedPoints())
        return;
    const RecordView point = pointAt(m_chosenRow);
    const bool wep = pointText(point, WifiPoint::encryption) == kWep;
    // Only a WEP point takes the combo's index. Any other point, or a combo with no selection,
    // stores 1.
    r.setInteger(Wifi::keyType,
                 wep && m_keyType->currentIndex() >= 0 ? m_keyType->currentIndex() : 1);
    r.setInteger(Wifi::pointFlags, 0);
    copyText(r, Wifi::authMode, point.text(WifiPoint::authMode));
    copyText(r, Wifi::encryption, point.text(WifiPoint::encryption));
    copyText(r, Wifi::ssid, point.text(WifiPoint::ssid));
    copyText(r, Wifi::pointText, point.text(WifiPoint::text));
    // The record's network is now this one: the key type follows its encryption.
    m_fetchedEncryption = pointText(point, WifiPoint::encryption);
}

// The count in the buffer comes from outside the page, so it goes through listedCount before any
// loop or row check uses it.
int CNetWifiConfig::listedPoints() const
{
    const RecordView search(m_search.get(), size_t(WifiSearch::size));
    return wifi::listedCount(search.integer(WifiSearch::count));
}

// The result is a view into the search buffer, not a copy, so the next search changes what it
// shows. The index is not checked here: callers must keep it from 0 to listedPoints() - 1.
RecordView CNetWifiConfig::pointAt(int i) const
{
    return RecordView(m_search.get() + WifiSearch::firstPoint + WifiSearch::pointSize * i,
                      size_t(WifiSearch::pointSize));
}

void CNetWifiConfig::showKeyType(bool shown)
{
    m_keyTypeLabel->setVisible(shown);
    m_keyType->setVisible(shown);
}

void CNetWifiConfig::onstateChangedWifi(int state)
{
    m_enable->setChecked(state != 0);
}

// Runs on each change of the box but ignores its state: a lock of 0 enables the three address
// fields, any other value disables them.
void CNetWifiConfig::onstateChangedDHCP(int)
{
    // The device's byte decides, whatever the box shows.
    for (QLineEdit* edit : {m_address, m_mask, m_gateway})
        edit->setEnabled(m_dhcpAddressLock == 0);
}

// A real change of type empties the key, since a key typed as Hex does not carry over to ASCII.
// Passing through no selection does not count: going from 0 to -1 and back to 0 keeps the key,
// because -1 is not remembered.
void CNetWifiConfig::onIndexChangedKeyType(int index)
{
    if (index == -1 || m_keyType->currentIndex() == m_rememberedKeyType)
        return;
    m_key->clear();
    m_rememberedKeyType = m_keyType->currentIndex();
}

// The buffer is lent as a plain pointer and filled later, so it must neither be freed nor replaced
// while a search is running.
void CNetWifiConfig::onbtnSearch()
{
    emit emitSearchWifiDevices(m_search.get());
}

void CNetWifiConfig::ongetSeviceWifiDevices(char*)
{
    // The answer lies in the page's own buffer, whatever the pointer says.
    m_model->removeRows(0, m_model->rowCount());
    // The table was emptied just before, so entry i of the buffer lands in row i, as onClickedRow
    // expects.
    const int count = listedPoints();
    for (int i = 0; i < count; ++i) {
        const RecordView point = pointAt(i);
        QList<QStandardItem*> cells{
            new QStandardItem(pointText(point, WifiPoint::ssid)),
            new QStandardItem(pointText(point, WifiPoint::authMode)),
            new QStandardItem(tr(wifi::levelText(point.integer(WifiPoint::level))))};
        for (QStandardItem* cell : cells)
            cell->setTextAlignment(Qt::AlignCenter);
        m_model->appendRow(cells);
        m_list->setRowHeight(i, 20);
    }
}

void CNetWifiConfig::onClickedRow(const QModelIndex& index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() != m_model)
        return;
    // The table may still show more rows than the buffer now counts. A click on such a row drops
    // the earlier choice as well, so a save does not write a point the user has moved away from.
    if (index.row() >= listedPoints()) {
        m_chosenRow = -1;
        return;
    }
    m_chosenRow = index.row();
    const RecordView point = pointAt(m_chosenRow);
    const QString encryption = pointText(point, WifiPoint::encryption);
    // Only the form changes here. m_fetchedEncryption goes on naming the record's encryption until
    // applyChosenPoint writes the point.
    m_encryption->clear();
    m_encryption->addItem(encryption);
    m_encryption->setCurrentIndex(0);
    const bool wep = encryption == kWep;
    showKeyType(wep);
    // The signals are not blocked here, so a combo standing at 1 moves to 0 and
    // onIndexChangedKeyType empties the key of the former network. If it stands at 0 already, no
    // signal comes and the key stays.
    if (wep)
        m_keyType->setCurrentIndex(0);
    m_ssid->setText(pointText(point, WifiPoint::ssid));
}

#include "moc_CNetWifiConfig.cpp"
