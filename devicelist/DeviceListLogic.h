#pragma once

#include "telvo/TelvoClient.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

// The arithmetic and rules of the device list's dialogs, without widgets, so that a
// table of cases can test them.
namespace DeviceListLogic {

// ---- Device manager: fitting the desktop ----------------------------------------

struct ManagerGeometry
{
    QSize dialog;
    int groupWidth = 0;
    int tableWidth = 0;
    int groupHeight = 0;
    int tableHeight = 0;
    QPoint position; // top-left corner, centred on the desktop
    // The group boxes stand one above the other, as wide as the dialog allows; their
    // heights then follow the dialog's layout.
    bool stacked = false;
};

// What the device manager's contents need across at the program's font: the widest
// table (its columns, frame and scroll bar) or row of a group box, and the column of
// buttons between the group boxes.
struct ManagerNeeds
{
    int tableWidth = 0;
    int middleWidth = 0;
};

// The full size is 1115 x 648 (group boxes 505 x 559, tables 487 x 494), wider when
// the contents need more; a smaller desktop shrinks each of the four by half of what
// is missing, per direction. Where the shrunk tables can no longer hold what they
// show, the group boxes stand one above the other.
ManagerGeometry fitManager(const QSize& desktop, const ManagerNeeds& needs = {});

// Top-left corner that centres a widget of this size on the desktop.
QPoint centred(const QSize& desktop, const QSize& widget);

// ---- Adding -----------------------------------------------------------------------

constexpr int kChannelLimit = 36;

// A cloud ID is 10, 12 or 16 hexadecimal digits.
bool validCloudId(const QString& serial);
// The key of a device added by its cloud ID: "<serial>_000000000000".
QString cloudDeviceKey(const QString& serial);

// The toast after a failed add: "Only supports 36 channels!" for the channel limit,
// "Device is exist!" only for "already exists" (-1), else the library's error text.
// Translated in the given dialog's context.
QString addFailureText(int result, const char* context);

// ---- Modify IP --------------------------------------------------------------------

// What the operator typed into the address dialog.
struct AddressInput
{
    QString ip;
    QString mask;
    QString gateway;
    QString httpPort;
    QString tcpPort;
    QString user;
    QString password;
};

enum class AddressProblem {
    None,
    IncompleteAddress, // a field is not four numbers 0..255
    BadMask,           // not a contiguous mask (or all ones / all zeros)
    HostNotUsable,     // the address is the subnet's network or broadcast address
    GatewayOutside,    // the gateway lies outside the subnet, or is network/broadcast
};

// Parses "a.b.c.d" (each 0..255, up to three digits; blanks of an input mask
// ignored); false when it is not a complete address.
bool parseAddress(const QString& text, quint32* address);
AddressProblem checkAddress(const AddressInput& input);
// The port to send: the typed one when it is 1..65535, else the loaded one.
int portToSend(const QString& typed, int loaded);

// The 428-byte request of Telvo_Client_ModifyDeviceIP: the loaded LAN record with
// the new address, mask, gateway and ports, the login name at 0 and 264, the
// password at 328, the rest zero. Texts are cut to their field with a final zero.
QByteArray modifyRequest(const Telvo_LanDeviceInfo& loaded, const AddressInput& input);

// ---- Record fields ----------------------------------------------------------------

// Bounds-checked access to fields of a library record held as bytes. A field that
// does not fit the record reads as empty / 0 and is not written.
QString readText(const QByteArray& record, int offset, int width);
qint32 readInt32(const QByteArray& record, int offset);
void writeText(QByteArray& record, int offset, int width, const QString& text);
void writeInt32(QByteArray& record, int offset, qint32 value);

QByteArray bytesOf(const Telvo_LanDeviceInfo& record);

} // namespace DeviceListLogic
