/*
 * Builds a form for one channel's serial line and ties each field to that channel's entry in the
 * record. The bindings find the widgets by object name, so the names passed to row() and those
 * passed to the entry must agree. Address, rate, bits and parity use ready-made bindings, while
 * the protocol needs its own fill, value and write functions because its choices arrive with each
 * answer. Filling runs from record to widgets, saving runs back the other way.
 */
#include "CPTZConfig.h"

#include "deviceconfig/BindingRowSupport.h"
#include "deviceconfig/ConfigLogging.h"
#include "telvo/wire/RecordLayouts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace Ptz = kova::layout::PtzSerial;
using binding::Scope;
using kova::wire::Field;
using kova::wire::RecordView;

namespace {

// The place in this list is the stored value, since the combo is bound by index: "Even" at place 2
// stands for 2. Reordering would change what is saved.
const char* const kParity[] = {
    QT_TRANSLATE_NOOP("CPTZConfig", "None"), QT_TRANSLATE_NOOP("CPTZConfig", "Odd"),
    QT_TRANSLATE_NOOP("CPTZConfig", "Even"), QT_TRANSLATE_NOOP("CPTZConfig", "Mark"),
    QT_TRANSLATE_NOOP("CPTZConfig", "Space")};

const char* const kNoEntry =
    QT_TRANSLATE_NOOP("CPTZConfig", "This channel has no PTZ settings on the device");

} // namespace

CPTZConfig::CPTZConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setConfigType(ConfigType::PTZ, &m_record, Ptz::size);
    setWindowTitle(QStringLiteral("CPTZConfig"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(40, 40, 40, 40);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(15);
    auto row = [this, grid](int r, const char* caption, QWidget* field, const char* name) {
        grid->addWidget(new QLabel(tr(caption), this), r, 0);
        field->setObjectName(QLatin1String(name));
        field->setFixedWidth(100);
        grid->addWidget(field, r, 1);
    };
    auto* protocol = new QComboBox(this);
    auto* address = new QLineEdit(this);
    address->setMaxLength(4);
    address->setContextMenuPolicy(Qt::NoContextMenu);
    auto* baud = new QComboBox(this);
    // Each item carries the rate as its data beside the text.
    for (int rate : Ptz::baudRates)
        baud->addItem(QString::number(rate), rate);
    auto* dataBits = new QComboBox(this);
    dataBits->addItems({"5", "6", "7", "8"});
    auto* stopBits = new QComboBox(this);
    stopBits->addItems({"1", "2"});
    auto* parity = new QComboBox(this);
    for (const char* text : kParity)
        parity->addItem(tr(text));
    row(0, QT_TR_NOOP("Protocol"), protocol, "comboBoxProtocol");
    row(1, QT_TR_NOOP("Address"), address, "lineEditAddress");
    row(2, QT_TR_NOOP("Baud Rate"), baud, "comboBoxBaudRate");
    row(3, QT_TR_NOOP("Data Bits"), dataBits, "comboBoxDataBits");
    row(4, QT_TR_NOOP("Stop Bits"), stopBits, "comboBoxStopBits");
    row(5, QT_TR_NOOP("Partity"), parity, "comboBoxPartity");
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(6, 1);

    // The bound channel's entry; an untouched field writes nothing, so values
    // the lists lack go back as received.
    RecordBinding& entry =
        binding().channelBlock(Ptz::entries, Ptz::entrySize, Ptz::entryCount, kNoEntry);
    entry.number("lineEditAddress", Ptz::address);       // text that is not a number saves 0
    entry.choice("comboBoxBaudRate", Ptz::baudRate, {}); // the combo lists the rates
    // The last argument is the value of the first item: 8 data bits is item 3, and 3 + 5 = 8. Stop
    // bits below start at 1 in the same way.
    entry.index("comboBoxDataBits", Ptz::dataBits, 5);
    entry.index("comboBoxStopBits", Ptz::stopBits, 1);
    entry.index("comboBoxPartity", Ptz::parity);

    // Protocol: the device's names (at most the record's 260), the entry's name
    // selected (the last equal one). A chosen name is written with the bytes
    // the device listed it by, whatever they decode to.
    entry
        .custom({[protocol](const Scope& s) {
                     // The fill runs again for later answers, so the old names must go first or
                     // the lists would pile up.
                     protocol->clear();
                     const Field name = Ptz::protocol.shifted(s.base);
                     // The shifted field can fall outside the record when the channel has no
                     // entry. It is then not read, and nothing gets selected.
                     const bool hasEntry = s.record.contains(name);
                     const std::string stored = hasEntry ? s.record.text(name) : std::string();
                     // The count comes from the device, so it is held to the room of the name
                     // table: -1 becomes 0, and a count above the room is cut to it. The loop
                     // therefore stays inside the table.
                     const int n = int(qBound<int64_t>(0, s.record.integer(Ptz::protocolCount),
                                                       Ptz::protocolRoom));
                     int selected = -1;
                     for (int i = 0; i < n; ++i) {
                         const std::string item = s.record.text(Ptz::protocolName(i));
                         protocol->addItem(binding::fromDeviceText(item),
                                           QByteArray(item.data(), int(item.size())));
                         if (hasEntry && item == stored)
                             selected = i;
                     }
                     // An index of -1 clears the selection when the stored name is not in the
                     // list.
                     protocol->setCurrentIndex(selected);
                 },
                 [protocol] { return QVariant(protocol->currentIndex()); },
                 {},
                 [protocol](RecordView& r, const Scope& s) {
                     // With no selection the stored name is left alone, so a protocol missing from
                     // the list is not overwritten by an empty one.
                     if (protocol->currentIndex() >= 0)
                         r.setText(Ptz::protocol.shifted(s.base),
                                   protocol->currentData().toByteArray().toStdString());
                 },
                 {Ptz::protocol},
                 [](const Scope&, std::vector<Field>& out) {
                     // The fill also reads the count and the whole name table, which lie outside
                     // the channel's entry, so both are listed here besides the entry's own field.
                     out.push_back(Ptz::protocolCount);
                     out.push_back(kova::wire::bytes(Ptz::protocolNames, Ptz::protocolRoom * 32));
                 }})
        .editedWith({protocol});
}

void CPTZConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    if (isForThisPage(type, device, channel))
        qCDebug(lcConfig) << "Update PTZ Config";
    CConfigPageBase::onUpdateConfig(type, device, channel);
}

#include "moc_CPTZConfig.cpp"
