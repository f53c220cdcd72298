/*
 * Searches the bound device's log and lists the answer one page at a time. A search remembers the
 * form values it was sent with and passes them to the client, whose queued signals then bring the
 * entries one by one, the end or failure of the answer, and whether earlier or later pages exist.
 * The paging buttons work only while the form still equals the remembered values, so the rows of
 * one search are never paged with the terms of another. The date handlers keep the begin time from
 * passing the end time.
 */
#include "CLogInfoDevice.h"

#include "LogEntryTexts.h"
#include "core/CClient.h"
#include "deviceconfig/CurrentDevice.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/TableColumns.h"
#include "widgets/TextFit.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace {

constexpr kova::wire::ConfigType kLogInfoType = kova::wire::ConfigType::LogInfoDevice;
constexpr int kEntrySize = 248;

// The position in this list is the type number sent with a query, as the combo box is filled in
// this order and its index is passed on: "All" is 0, "AlarmEvent" is 4. Reordering the entries
// changes what is searched.
const char* const kTypes[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "All"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "SystemManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "ConfigOperation"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "StorageManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "AlarmEvent"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "RecordOperation"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "UserManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "FileAccess"),
};

struct ColumnSpec
{
    // Only marked for translation in the table; the constructor passes it through tr() when it
    // sets the header.
    const char* header;
    int width;
};
// The order must match the five texts that onDeviceLogInfoSearch puts into a row, as both are
// matched by position alone.
const ColumnSpec kColumns[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "No."), 40},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Time"), 150},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "User Name"), 100},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Type"), 130}, // the longest type name whole
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Remark"), 340},
};

// A text field of the entry, read within the field even without a terminating zero.
QString fieldText(const char* field, size_t size)
{
    return QString::fromLocal8Bit(field, int(qstrnlen(field, size)));
}

QToolButton* toolButton(const QString& text, QWidget* parent, int w, int h)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setFixedSize(w, h);
    textfit::fitButtonToText(b); // "Previous Page" needs more than 100
    return b;
}

} // namespace

CLogInfoDevice::CLogInfoDevice(QWidget* parent)
    : CConfigPageBase(parent), m_begin(new QDateTimeEdit(this)), m_end(new QDateTimeEdit(this)),
      m_type(new QComboBox(this)), m_device(new QComboBox(this)),
      m_search(toolButton(tr("Search"), this, 100, 40)),
      m_previous(toolButton(tr("Previous Page"), this, 100, 35)),
      m_next(toolButton(tr("Next Page"), this, 100, 35)), m_table(new QTableView(this)),
      m_model(new QStandardItemModel(this))
{
    setConfigType(kLogInfoType, &m_record, kEntrySize);
    auto* grid = new QGridLayout(this);
    auto* beginLabel = new QLabel(tr("Begin Time:"), this);
    beginLabel->setFixedWidth(120);
    grid->addWidget(beginLabel, 0, 0);
    const QDate today = QDate::currentDate();
    m_begin->setDateTime(today.startOfDay()); // 01:00 on a day the clocks skip midnight
    m_end->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    for (QDateTimeEdit* e : {m_begin, m_end}) {
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // As wide as the whole date and time needs beside the buttons, in the font and
        // padding of the skin: polished first, as the box's size hint does not follow a
        // later change of its font.
        e->ensurePolished();
        e->setFixedWidth(e->sizeHint().width());
    }
    grid->addWidget(m_begin, 0, 1);
    grid->addWidget(new QLabel(tr("End Time:"), this), 0, 2);
    grid->addWidget(m_end, 0, 3);
    grid->addWidget(m_search, 0, 4, 2, 1);
    auto* filler = new QWidget(this);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(filler, 0, 5, 2, 1);
    grid->addWidget(new QLabel(tr("Type:"), this), 1, 0);
    for (const char* t : kTypes)
        m_type->addItem(tr(t));
    m_type->setFixedWidth(200);
    grid->addWidget(m_type, 1, 1);
    // The device choice is kept hidden and empty: a search is always of the bound device.
    auto* deviceLabel = new QLabel(tr("Device Name:"), this);
    // An empty combo box has index -1, so the device part of the form comparison always matches
    // after a search and never blocks paging.
    deviceLabel->hide();
    m_device->setFixedWidth(200);
    m_device->hide();
    grid->addWidget(deviceLabel, 1, 2);
    grid->addWidget(m_device, 1, 3);

    m_table->setModel(m_model);
    m_model->setColumnCount(int(std::size(kColumns)));
    QVector<tablecolumns::Column> columns;
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        m_model->setHeaderData(c, Qt::Horizontal, tr(kColumns[c].header));
        columns.append(tablecolumns::Column{kColumns[c].width, QStringList()});
    }
    // Wide enough for the headers, the entry number and a whole time at the program's
    // font; the last column (340 wide at most) takes what the page leaves it.
    columns[0].widest = QStringList{tablecolumns::widestDigits(m_table, QStringLiteral("0000"))};
    columns[1].widest =
        QStringList{tablecolumns::widestDigits(m_table, QStringLiteral("0000-00-00 00:00:00"))};
    // The last column is left out of the fitting because it stretches over the remaining width.
    columns.removeLast();
    tablecolumns::fit(m_table, columns);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // One line a row: a long remark shows its start, not a wrapped first word.
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(m_table, 2, 0, 1, 7);
    auto* paging = new QHBoxLayout;
    paging->addStretch();
    paging->addWidget(m_previous);
    paging->addWidget(m_next);
    paging->addStretch();
    grid->addLayout(paging, 3, 0, 1, 7);
    m_previous->setEnabled(false);
    m_next->setEnabled(false);
    // The first values to fall back on, should the very first date edit be rejected.
    m_lastValidBegin = m_begin->dateTime();
    m_lastValidEnd = m_end->dateTime();

    // Connected only after the form is filled, so that setting the dates and adding the types
    // above does not run the change handlers on a half-built page.
    connect(m_previous, &QToolButton::clicked, this, &CLogInfoDevice::onSearchPreviousLogInfo);
    connect(m_next, &QToolButton::clicked, this, &CLogInfoDevice::onSearchNextLogInfo);
    connect(m_search, &QToolButton::clicked, this, &CLogInfoDevice::onsearchDeviceLogInfo);
    CClient* client = CClient::Instance();
    // Queued, so the slots run from this page's event loop and never inside a query call. An
    // answer that arrives quickly therefore cannot be handled before the calling slot has finished
    // setting its buttons.
    connect(client, &CClient::deviceLogInfoSearch, this, &CLogInfoDevice::onDeviceLogInfoSearch,
            Qt::QueuedConnection);
    connect(client, &CClient::deviceLogInfoSearchState, this,
            &CLogInfoDevice::onDeviceLogInfoSearchState, Qt::QueuedConnection);
    connect(client, &CClient::emitgetBtnState, this, &CLogInfoDevice::ongetBtnState,
            Qt::QueuedConnection);
    connect(m_device, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLogInfoDevice::onCurrenIndexDeviceName);
    connect(m_type, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLogInfoDevice::onCurrenIndexType);
    connect(m_end, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoDevice::onDateTimeChangedEnd);
    connect(m_begin, &QDateTimeEdit::dateTimeChanged, this,
            &CLogInfoDevice::onDateTimeChangedBegin);
}

// The mode is 0 for a new search, 1 for the previous page and 2 for the next one.
bool CLogInfoDevice::query(int type, const QDateTime& begin, const QDateTime& end, int mode)
{
    const int result =
        CClient::Instance()->queryDeviceLog(currentDevice().deviceId, 0, type, begin, end, mode);
    // Only a positive result means that an answer will follow. A result of 0 is reported below as
    // -1, because state 0 stands for a normal end and would show no message.
    if (result > 0)
        return true;
    // No answer will come: do not leave Search waiting for one.
    onDeviceLogInfoSearchState(result < 0 ? result : -1);
    return false;
}

void CLogInfoDevice::onsearchDeviceLogInfo()
{
    // Must come before Search is disabled, since clearing enables it again.
    onClearLogInfo();
    m_search->setEnabled(false);
    // These four values are what applyFormRule later compares the form with, so they are taken
    // before the query goes out.
    m_queryBegin = m_begin->dateTime();
    m_queryEnd = m_end->dateTime();
    m_queryType = m_type->currentIndex();
    m_queryDevice = m_device->currentIndex();
    if (currentDevice().deviceId >= 1) {
        // The result needs no check here: on refusal query() has already enabled Search and shown
        // the message.
        query(m_queryType, m_queryBegin, m_queryEnd, 0);
    } else {
        FancyMessageBox::showText(tr("Device error!"));
        m_search->setEnabled(true); // nothing was sent: nothing to wait for
    }
}

void CLogInfoDevice::onSearchPreviousLogInfo()
{
    onClearLogInfo();
    if (currentDevice().deviceId < 1) {
        FancyMessageBox::showText(tr("Device error!"));
        return;
    }
    // The form can be read directly instead of the remembered values, because this button is
    // enabled only while the two are equal.
    query(m_type->currentIndex(), m_begin->dateTime(), m_end->dateTime(), 1);
    // Stays off until ongetBtnState reports what the device allows, so a second click cannot ask
    // for another page meanwhile.
    m_previous->setEnabled(false);
}

void CLogInfoDevice::onSearchNextLogInfo()
{
    onClearLogInfo();
    if (currentDevice().deviceId < 1) {
        FancyMessageBox::showText(tr("Device error!"));
        return;
    }
    query(m_type->currentIndex(), m_begin->dateTime(), m_end->dateTime(), 2);
    m_next->setEnabled(false);
}

void CLogInfoDevice::onDeviceLogInfoSearch(int count, Telvo_LogInfo entry)
{
    const int r = m_model->rowCount();
    // True for the last entry of the answer: with a count of 20, the entry arriving when 19 rows
    // are listed enables Search. The row count is read before this entry is appended.
    if (count == r + 1)
        m_search->setEnabled(true);
    const LogEntryTexts texts =
        translateLogEntry(entry.code, entry.state, fieldText(entry.text, sizeof entry.text));
    QList<QStandardItem*> items;
    // Numbering follows the rows in the table, which is cleared before each query, so it starts at
    // 1 again on each page.
    for (const QString& text :
         {QString::number(r + 1),
          logEntryTimeText(entry.year, entry.month, entry.day, entry.hour, entry.minute,
                           entry.second),
          fieldText(entry.userName, sizeof entry.userName), texts.typeText, texts.remarkText}) {
        auto* item = new QStandardItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        item->setToolTip(text); // a user name or remark longer than its column
        items << item;
    }
    m_model->appendRow(items);
}

void CLogInfoDevice::onDeviceLogInfoSearchState(int state)
{
    // 0 ends an answer; a negative state ends a query that failed.
    if (state > 0)
        return;
    // Reached both from the client's signal and directly from query() when nothing was sent, so
    // either way Search does not stay disabled.
    m_search->setEnabled(true);
    if (state < 0)
        FancyMessageBox::showText(tr("Search failed:") + QLatin1Char(' ') +
                                  CClient::errorText(state));
}

void CLogInfoDevice::ongetBtnState(long, int previous, int next)
{
    // Kept apart from the buttons' own state, so that changing the form can switch them off and
    // changing it back can restore them without asking the device.
    m_previousAllowed = previous != 0;
    m_nextAllowed = next != 0;
    // The form may have changed since the search was sent.
    applyFormRule();
}

void CLogInfoDevice::applyFormRule()
{
    // After a search of type 2, choosing type 3 disables both buttons and going back to 2 brings
    // them back as the device allowed. Before the first search the remembered times are invalid
    // and the type is -1, so nothing matches and both stay off.
    const bool same = m_begin->dateTime() == m_queryBegin && m_end->dateTime() == m_queryEnd &&
                      m_type->currentIndex() == m_queryType &&
                      m_device->currentIndex() == m_queryDevice;
    m_previous->setEnabled(same && m_previousAllowed);
    m_next->setEnabled(same && m_nextAllowed);
}

void CLogInfoDevice::onCurrenIndexDeviceName(int)
{
    applyFormRule();
}

void CLogInfoDevice::onCurrenIndexType(int)
{
    applyFormRule();
}

void CLogInfoDevice::onDateTimeChangedEnd(const QDateTime& value)
{
    // An end equal to the begin is accepted. With a begin of 10:00 and an end of 12:00, changing
    // the end to 09:00 shows the message and puts 12:00 back.
    if (value < m_begin->dateTime()) {
        FancyMessageBox::showText(tr("The EndTime must be after the BeginTime!"));
        // Without the block, restoring the old value would emit dateTimeChanged and run this slot
        // again.
        const QSignalBlocker block(m_end);
        m_end->setDateTime(m_lastValidEnd);
        return;
    }
    m_lastValidEnd = value;
    applyFormRule();
}

void CLogInfoDevice::onDateTimeChangedBegin(const QDateTime& value)
{
    // The mirror of the end check. Together they keep begin <= end, so the last accepted value of
    // one edit still fits the other when it is restored.
    if (value > m_end->dateTime()) {
        FancyMessageBox::showText(tr("The BeginTime must be before the EndTime!"));
        const QSignalBlocker block(m_begin);
        m_begin->setDateTime(m_lastValidBegin);
        return;
    }
    // Recorded only after the check, so a rejected value never becomes the one to fall back on.
    m_lastValidBegin = value;
    applyFormRule();
}

void CLogInfoDevice::onClearLogInfo()
{
    m_search->setEnabled(true);
    // Removes the rows only; clearing the whole model would also drop the column headers set in
    // the constructor.
    m_model->removeRows(0, m_model->rowCount());
}

#include "moc_CLogInfoDevice.cpp"
