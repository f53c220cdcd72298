/*
 * Shows one of two address lists, banned or trusted, and lets the user add and delete entries. A
 * loaded record fills the working copy m_lists; add and delete change that copy and rebuild the
 * table from it, and a save stores the copy in the record. The table is only a picture of the
 * copy: its row numbers are positions in the shown list, which is how a ticked row finds its
 * address.
 */
#include "CNetIPFiliter.h"

#include "NetworkForm.h"
#include "telvo/wire/NetworkServiceLayouts.h"
#include "widgets/FancyMessageBox.h"

#include <QHeaderView>
#include <QNetworkInterface>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtEndian>

using namespace kova::layout;
using namespace binding;

namespace {

constexpr int kRowHeight = 20;

} // namespace

// The local addresses are kept as a function, not as a list, so each add asks the interfaces
// afresh and sees an address the computer got after the page was opened.
CNetIPFiliter::CNetIPFiliter(QWidget* parent)
    : CConfigPageBase(parent), m_localAddresses([] { return QNetworkInterface::allAddresses(); })
{
    setWindowTitle(tr("CNetIPFiliter"));
    NetworkForm form(this);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    m_restrictType = form.combo(tr("Restrict Type"), "comboBoxRestrictType");
    // The order of the items matters: shownList takes index 1 for the trusted list.
    m_restrictType->addItems({tr("Black list"), tr("White list")});
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("lineEditIPAddress"));
    m_address->setContextMenuPolicy(Qt::NoContextMenu);
    m_address->setMinimumWidth(150);
    setAddressInput(m_address, true);
    auto* add = new QToolButton(this);
    add->setObjectName(QStringLiteral("toolButtonAdd"));
    add->setText(tr("Add"));
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("toolButtonDelete"));
    remove->setText(tr("Delete"));
    form.wide(m_address);
    form.besideLast(add);
    form.besideLast(remove);
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({tr("No."), tr("IP")});
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tableViewIP"));
    m_table->setModel(m_model);
    QHeaderView* header = m_table->horizontalHeader();
    header->setStretchLastSection(true);
    // No sort indicator: the rows keep the slot order and are never sorted, and
    // under the program's skin the indicator takes the whole section.
    m_table->setColumnWidth(0, 40);
    m_table->setColumnWidth(1, 200);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setMinimumSize(300, 200);
    form.wide(m_table);
    form.finish();

    setConfigType(ConfigType::NetIPFiliter, &m_record, IpFilter::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", IpFilter::enabled);
    f.enables("checkBoxEnable", {"comboBoxRestrictType", "lineEditIPAddress", "toolButtonAdd",
                                 "toolButtonDelete", "tableViewIP"});
    // The working copy: taken from every record, written back by the save.
    f.custom({[this](const Scope& s) {
                  m_lists.load(s.record);
                  // Without the block, going from index 1 back to 0 would run the slot and build
                  // the table once more. showList is called by hand because the index may be 0
                  // already, and then no signal would come at all.
                  const QSignalBlocker block(m_restrictType);
                  m_restrictType->setCurrentIndex(0);
                  showList();
              },
              [this] { return QVariant(m_lists.bytes()); },
              {},
              [this](RecordView& r, const Scope&) { m_lists.store(r); },
              {IpFilter::bannedList, IpFilter::trustedList}})
        .editedWith({add, remove});

    connect(m_restrictType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CNetIPFiliter::onCurrentChangedIndexRestrictType);
    connect(add, &QToolButton::clicked, this, &CNetIPFiliter::onAddIPAddress);
    connect(remove, &QToolButton::clicked, this, &CNetIPFiliter::onDeleteIPAddress);
}

// Index 1 gives the trusted list and every other index the banned one, -1 included. That is why
// showList tests for -1 itself before it asks.
IpFilterLists::List CNetIPFiliter::shownList() const
{
    return m_restrictType->currentIndex() == 1 ? IpFilterLists::Trusted : IpFilterLists::Banned;
}

void CNetIPFiliter::showList()
{
    // Removing the rows, rather than clearing the model, keeps the two column headers.
    m_model->removeRows(0, m_model->rowCount());
    if (m_restrictType->currentIndex() < 0)
        return;
    // The addresses are numbers in host byte order, as QHostAddress expects: 0xC0A80001 is shown
    // as 192.168.0.1.
    for (quint32 address : m_lists.used(shownList())) {
        auto* mark = new QStandardItem;
        mark->setCheckable(true);
        mark->setTextAlignment(Qt::AlignCenter);
        auto* ip = new QStandardItem(QHostAddress(address).toString());
        ip->setTextAlignment(Qt::AlignCenter);
        m_model->appendRow({mark, ip});
        // The height can only be set once the row exists, so this follows appendRow.
        m_table->setRowHeight(m_model->rowCount() - 1, kRowHeight);
    }
}

void CNetIPFiliter::onCurrentChangedIndexRestrictType(int)
{
    showList();
}

void CNetIPFiliter::onAddIPAddress()
{
    uint8_t octets[4] = {0, 0, 0, 0};
    quint32 address = 0;
    if (parseIPv4(m_address->text(), octets))
        address = qFromBigEndian<quint32>(octets);
    QList<quint32> own;
    for (const QHostAddress& a : m_localAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            own << a.toIPv4Address();
    switch (m_lists.add(shownList(), address, own)) {
    case IpFilterLists::Added::Yes:
        showList();
        return;
    case IpFilterLists::Added::NotAnAddress:
        FancyMessageBox::showText(tr("Invalid IP address"));
        return;
    case IpFilterLists::Added::HostAddress:
        FancyMessageBox::showText(tr("IP is HostIP!"));
        return;
    case IpFilterLists::Added::InBanned:
        FancyMessageBox::showText(tr("IP is existed in BannedList !"));
        return;
    case IpFilterLists::Added::InTrusted:
        FancyMessageBox::showText(tr("IP is existed in TrustList !"));
        return;
    case IpFilterLists::Added::ListFull:
        FancyMessageBox::showText(tr("The list holds 64 addresses already!"));
        return;
    }
}

// The ticks in the first column choose what is deleted, not the selected row. The rows are
// collected before anything is removed, so all of them refer to the same state of the list: ticks
// on the first and third row give 0 and 2.
void CNetIPFiliter::onDeleteIPAddress()
{
    QVector<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->item(row, 0)->checkState() == Qt::Checked)
            rows << row;
    // When remove answers false, the table is not rebuilt and the ticks stay as they are.
    if (!m_lists.remove(shownList(), rows)) {
        FancyMessageBox::showText(tr("Please select one item!"));
        return;
    }
    showList();
}

// Qt::PartiallyChecked is ignored and leaves the box as it was.
void CNetIPFiliter::onstateChanged(int state)
{
    if (state == Qt::Unchecked || state == Qt::Checked)
        m_enable->setChecked(state == Qt::Checked);
}

#include "moc_CNetIPFiliter.cpp"
