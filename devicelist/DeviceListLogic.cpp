/*
 * Works out layout, input checks and record bytes from the values passed in, with no state kept
 * between calls. Typed address texts first go through checkAddress, which drops blanks and leaves
 * the verdict to kova::wire. modifyRequest then lays the same texts over a copy of the loaded LAN
 * record. It checks only the ports itself, so a caller must have had AddressProblem::None before
 * building a request. The field helpers at the end reach the record bytes through RecordView.
 */
#include "DeviceListLogic.h"

#include "core/CClient.h"
#include "telvo/wire/AddressMessages.h"
#include "telvo/wire/RecordView.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstring>

namespace DeviceListLogic {

namespace {

constexpr int kFullWidth = 1115;
constexpr int kFullHeight = 648;
constexpr int kGroupWidth = 505;
constexpr int kTableWidth = 487;
constexpr int kGroupHeight = 559;
constexpr int kTableHeight = 494;
// A group box is this much wider than its table (its margins).
constexpr int kGroupMargins = kGroupWidth - kTableWidth;
// Side by side, the dialog's margins and spacing take this much across; stacked, its
// margins.
constexpr int kSideChrome = 16;
constexpr int kStackedChrome = 8;

// Must not be smaller than Telvo_LanDeviceInfo, because modifyRequest copies that whole struct to
// the start of a buffer of this size.
constexpr int kRequestSize = 428;
constexpr int kOffName = 0;
constexpr int kOffIp = 64;
constexpr int kOffMask = 80;
constexpr int kOffGateway = 96;
constexpr int kOffTcpPort = 208;
constexpr int kOffHttpPort = 216;
constexpr int kOffUser = 264;
constexpr int kOffPassword = 328;

// For lupdate: the texts addFailureText gives, in the dialogs that show them.
[[maybe_unused]] const char* const kAddFailureTexts[] = {
    QT_TRANSLATE_NOOP("CAddDeviceDlg", "Only supports %1 channels!"),
    QT_TRANSLATE_NOOP("CAddDeviceDlg", "Device is exist!"),
    QT_TRANSLATE_NOOP("CDeviceManagerDlg", "Only supports %1 channels!"),
    QT_TRANSLATE_NOOP("CDeviceManagerDlg", "Device is exist!"),
};

} // namespace

ManagerGeometry fitManager(const QSize& desktop, const ManagerNeeds& needs)
{
    ManagerGeometry g;
    const int fullGroup = qMax(kGroupWidth, needs.tableWidth + kGroupMargins);
    const int fullWidth = qMax(kFullWidth, 2 * fullGroup + needs.middleWidth + kSideChrome);
    const int w = desktop.width();
    const int h = desktop.height();
    // Example with default needs on a 1024 x 600 desktop: fullWidth is 1115, so dw = 91 / 2 = 45
    // and dh = 48 / 2 = 24. The groups become 460 x 535, the tables 442 x 470 and the dialog 1024
    // x 600.
    const int dw = w >= fullWidth ? 0 : (fullWidth - w) / 2;
    const int dh = h >= kFullHeight ? 0 : (kFullHeight - h) / 2;
    g.groupWidth = fullGroup - dw;
    g.tableWidth = g.groupWidth - kGroupMargins;
    g.groupHeight = kGroupHeight - dh;
    g.tableHeight = kTableHeight - dh;
    g.dialog = QSize(w >= fullWidth ? fullWidth : w, h >= kFullHeight ? kFullHeight : h);
    // Two things can force stacking: a table narrower than its contents, or two groups and the
    // button column wider than the dialog. If the tables need 487 on a desktop 1024 wide, the
    // shrunk 442 is too little, so the group takes 1024 - 8 = 1016 and the table 998.
    if (g.tableWidth < needs.tableWidth ||
        2 * g.groupWidth + needs.middleWidth + kSideChrome > g.dialog.width()) {
        g.stacked = true;
        g.groupWidth = g.dialog.width() - kStackedChrome;
        g.tableWidth = g.groupWidth - kGroupMargins;
    }
    // Needs the final dialog size. That is never larger than the desktop, so the corner stays on
    // screen here; centred itself can give negative coordinates for a widget larger than the
    // desktop.
    g.position = centred(desktop, g.dialog);
    return g;
}

QPoint centred(const QSize& desktop, const QSize& widget)
{
    return QPoint((desktop.width() - widget.width()) / 2, (desktop.height() - widget.height()) / 2);
}

bool validCloudId(const QString& serial)
{
    const int n = serial.size();
    if (n != 10 && n != 12 && n != 16)
        return false;
    for (const QChar c : serial) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

QString cloudDeviceKey(const QString& serial)
{
    return QStringLiteral("%1_000000000000").arg(serial);
}

QString addFailureText(int result, const char* context)
{
    // The context is a variable, so lupdate cannot collect these texts from the calls. A new text
    // or a new calling dialog also needs an entry in kAddFailureTexts.
    if (result == TELVO_ERR_CHANNEL_LIMIT)
        return QCoreApplication::translate(context, "Only supports %1 channels!")
            .arg(kChannelLimit);
    if (result == TELVO_ERR_INVALID_PARAM)
        return QCoreApplication::translate(context, "Device is exist!");
    return CClient::resultText(result);
}

bool parseAddress(const QString& text, quint32* address)
{
    // Blanks are removed from a copy. The result pointer may be null when only validity matters,
    // and its target is left untouched on failure.
    QString plain = text;
    plain.remove(QLatin1Char(' '));
    uint32_t value = 0;
    if (!kova::wire::parseIPv4(plain.toStdString(), &value))
        return false;
    if (address)
        *address = value;
    return true;
}

AddressProblem checkAddress(const AddressInput& input)
{
    const auto plain = [](QString text) { return text.remove(QLatin1Char(' ')).toStdString(); };
    switch (kova::wire::checkAddress(plain(input.ip), plain(input.mask), plain(input.gateway))) {
    case kova::wire::AddressCheck::Ok:
        return AddressProblem::None;
    case kova::wire::AddressCheck::Incomplete:
        return AddressProblem::IncompleteAddress;
    case kova::wire::AddressCheck::BadMask:
        return AddressProblem::BadMask;
    case kova::wire::AddressCheck::HostNotUsable:
        return AddressProblem::HostNotUsable;
    case kova::wire::AddressCheck::GatewayOutside:
        return AddressProblem::GatewayOutside;
    }
    // Reached only for a check value the switch does not list; reporting a problem keeps such a
    // value from passing as a good address.
    return AddressProblem::IncompleteAddress;
}

int portToSend(const QString& typed, int loaded)
{
    bool ok = false;
    // Empty text, non-numbers and values such as 0 or 70000 all fall back to the loaded port,
    // which is returned without a range check of its own.
    const int port = typed.trimmed().toInt(&ok);
    return ok && port >= 1 && port <= 65535 ? port : loaded;
}

QByteArray bytesOf(const Telvo_LanDeviceInfo& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof(record)));
}

QByteArray modifyRequest(const Telvo_LanDeviceInfo& loaded, const AddressInput& input)
{
    QByteArray request(kRequestSize, '\0');
    // The loaded record goes in first and the edited fields over it. In the reverse order the old
    // address and ports would replace the new ones.
    const QByteArray lan = bytesOf(loaded);
    std::memcpy(request.data(), lan.constData(), size_t(lan.size()));
    writeText(request, kOffName, 64, input.user);
    writeText(request, kOffIp, 16, input.ip.trimmed().remove(QLatin1Char(' ')));
    writeText(request, kOffMask, 16, input.mask.trimmed().remove(QLatin1Char(' ')));
    writeText(request, kOffGateway, 16, input.gateway.trimmed().remove(QLatin1Char(' ')));
    writeInt32(request, kOffHttpPort, portToSend(input.httpPort, loaded.httpPort));
    writeInt32(request, kOffTcpPort, portToSend(input.tcpPort, loaded.tcpPort));
    writeText(request, kOffUser, 64, input.user);
    writeText(request, kOffPassword, 64, input.password);
    return request;
}

QString readText(const QByteArray& record, int offset, int width)
{
    // Calling data() on the non-const copy detaches it, so the view points at private bytes and
    // not at the caller's record.
    QByteArray copy = record;
    const kova::wire::RecordView view(copy.data(), size_t(copy.size()));
    return QString::fromStdString(view.text(kova::wire::text(offset, width)));
}

qint32 readInt32(const QByteArray& record, int offset)
{
    QByteArray copy = record;
    const kova::wire::RecordView view(copy.data(), size_t(copy.size()));
    return qint32(view.integer(kova::wire::i32(offset)));
}

void writeText(QByteArray& record, int offset, int width, const QString& text)
{
    if (width <= 0)
        return;
    // One byte of the width is kept for the final zero. Example: "abé" is four bytes in UTF-8;
    // with width 4 the cut leaves "ab" and half of the é, which does not survive the round trip
    // through QString, so the loop drops it and "ab" is stored.
    QByteArray bytes = text.toUtf8().left(width - 1);
    // Never cut a character in half.
    while (!bytes.isEmpty() && QString::fromUtf8(bytes).toUtf8() != bytes)
        bytes.chop(1);
    kova::wire::RecordView view(record.data(), size_t(record.size()));
    view.setBytes(kova::wire::bytes(offset, width), bytes.constData(), size_t(bytes.size()));
}

void writeInt32(QByteArray& record, int offset, qint32 value)
{
    kova::wire::RecordView view(record.data(), size_t(record.size()));
    view.setInteger(kova::wire::i32(offset), value);
}

} // namespace DeviceListLogic
