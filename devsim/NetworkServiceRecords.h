// The emulated device's network service records that no dialog shows yet: UPnP
// (18), mobile service (17), NTP (14), alarm centre (21), Vantor (27), domain
// server (26), IP filter (11) and ARSP (15): their defaults and the changes the
// device refuses.
#pragma once

#include <QByteArray>

namespace devsim {

// Fills the default of one of these types into `record` (sized already);
// false for another type.
bool networkServiceDefaultRecord(int type, QByteArray& record);
// False when the device refuses to store `incoming` over `stored`: a change of
// a byte the device keeps itself (mapping state and ports, entry names), an
// enabled setting whose port lies outside 1..65535, a list holding an address twice.
bool networkServiceRecordAccepted(int type, const QByteArray& stored, const QByteArray& incoming);

} // namespace devsim
