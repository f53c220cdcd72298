#include "CPTZConfig.h"

#include "deviceconfig/BindingRowSupport.h"
#include "deviceconfig/ConfigLogging.h"
#include "deviceconfig/CurrentDevice.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace Ptz = kova::layout::PtzSerial;
using binding::Scope;
using kova::wire::Field;
using kova::wire::RecordView;

namespace {

const char* const kParity[] = {
    QT_TRANSLATE_NOOP("CPTZConfig", "None"), QT_TRANSLATE_NOOP("CPTZConfig", "Odd"),
    QT_TRANSLATE_NOOP("CPTZConfig", "Even"), QT_TRANSLATE_NOOP("CPTZConfig", "Mark"),
    QT_TRANSLATE_NOOP("CPTZConfig", "Space")};

const char* const kNoEntry =
    QT_TRANSLATE_NOOP("CPTZConfig", "This channel has no PTZ settings on the device");

int32_t currentEntry()
{
    return Ptz::entryOf(currentDevice().channel);
}

// Item of a combo whose value is index + k; no item when outside.
int indexOf(int64_t value, int64_t k, int count)
{
    return value - k >= 0 && value - k < count ? int(value - k) : -1;
}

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

    // The entry is the bound channel's, so each field is one custom row that
    // reads and writes at that entry; an untouched field writes nothing, so
    // values the lists lack go back as received.
    RecordBinding& f = binding();
    auto field = [&f](Field inEntry, std::function<void(int64_t)> show,
                      std::function<QVariant()> state, std::function<bool(int64_t*)> value) {
        f.custom({[inEntry, show](const Scope& s) {
                      const int32_t at = currentEntry();
                      show(at < 0 ? 0 : s.record.integer(at + inEntry));
                  },
                  state,
                  {},
                  [inEntry, value](RecordView& r, const Scope&) {
                      int64_t v = 0;
                      const int32_t at = currentEntry();
                      if (at >= 0 && value(&v))
                          r.setInteger(at + inEntry, v);
                  },
                  {},
                  [inEntry](const Scope&, std::vector<Field>& out) {
                      if (currentEntry() >= 0)
                          out.push_back(inEntry.shifted(currentEntry()));
                  }});
    };
    auto comboState = [](QComboBox* c) { return [c] { return QVariant(c->currentIndex()); }; };
    auto indexRow = [&](QComboBox* c, Field inEntry, int k) {
        field(
            inEntry, [c, k](int64_t v) { c->setCurrentIndex(indexOf(v, k, c->count())); },
            comboState(c),
            [c, k](int64_t* v) {
                *v = c->currentIndex() + k;
                return c->currentIndex() >= 0;
            });
    };
    field(
        Ptz::address, [address](int64_t v) { address->setText(QString::number(v)); },
        [address] { return QVariant(address->text()); },
        [address](int64_t* v) {
            *v = address->text().toInt(); // text that is not a number saves 0
            return true;
        });
    field(
        Ptz::baudRate, [baud](int64_t v) { baud->setCurrentIndex(baud->findData(int(v))); },
        comboState(baud),
        [baud](int64_t* v) {
            *v = baud->currentData().toInt();
            return baud->currentIndex() >= 0;
        });
    indexRow(dataBits, Ptz::dataBits, 5);
    indexRow(stopBits, Ptz::stopBits, 1);
    indexRow(parity, Ptz::parity, 0);

    // Protocol: the device's names (at most the record's 260), the entry's name
    // selected (the last equal one). A chosen name is written with the bytes
    // the device listed it by, whatever they decode to.
    f.custom(
        {[protocol](const Scope& s) {
             protocol->clear();
             const int32_t at = currentEntry();
             const std::string name = at < 0 ? std::string() : s.record.text(at + Ptz::protocol);
             const int n =
                 int(qBound<int64_t>(0, s.record.integer(Ptz::protocolCount), Ptz::protocolRoom));
             int selected = -1;
             for (int i = 0; i < n; ++i) {
                 const std::string item = s.record.text(Ptz::protocolName(i));
                 protocol->addItem(binding::fromDeviceText(item),
                                   QByteArray(item.data(), int(item.size())));
                 if (at >= 0 && item == name)
                     selected = i;
             }
             protocol->setCurrentIndex(selected);
         },
         comboState(protocol),
         {},
         [protocol](RecordView& r, const Scope&) {
             const int32_t at = currentEntry();
             if (at >= 0 && protocol->currentIndex() >= 0)
                 r.setText(at + Ptz::protocol, protocol->currentData().toByteArray().toStdString());
         },
         {Ptz::protocolCount, kova::wire::bytes(Ptz::protocolNames, Ptz::protocolRoom * 32)},
         [](const Scope&, std::vector<Field>& out) {
             if (currentEntry() >= 0)
                 out.push_back(Ptz::protocol.shifted(currentEntry()));
         }});
}

void CPTZConfig::onUpdateConfig(int type, long device, int channel)
{
    if (isForThisPage(type, device, channel))
        qCDebug(lcConfig) << "Update PTZ Config";
    CConfigPageBase::onUpdateConfig(type, device, channel);
}

void CPTZConfig::onSaveConfig()
{
    if (isLoaded() && currentEntry() < 0) {
        FancyMessageBox::showText(tr(kNoEntry));
        return;
    }
    CConfigPageBase::onSaveConfig();
}
