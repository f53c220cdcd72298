/*
 * Fills the defaults of the network service records, one switch case for each type, directly in
 * the caller's buffer. Fields that a case does not name keep the caller's bytes, and an unlisted
 * type returns false with the contents unchanged. The alarm centre and ARSP records are arrays of
 * equal-sized entries, so their cases first fill every entry in a loop and then switch on a single
 * one.
 */
#include "NetworkServiceRecords.h"

#include "RecordFieldEdits.h"

#include "telvo/wire/NetworkServiceLayouts.h"
#include "telvo/wire/RecordView.h"

namespace devsim {

using namespace kova::layout;
using kova::wire::RecordView;
using namespace fields;

bool networkServiceDefaultRecord(kova::wire::ConfigType type, QByteArray& record)
{
    RecordView r(record.data(), size_t(record.size()));
    switch (type) {
    case kova::wire::ConfigType::NetUPNP:
        r.setInteger(Upnp::enabled, 1);
        r.setInteger(Upnp::mapped, 1);
        r.setInteger(Upnp::httpPort, 80);
        r.setInteger(Upnp::tcpPort, 34567);
        // The same number as Mobile::port in the NetMobile default below; changing only one would
        // make the two defaults disagree.
        r.setInteger(Upnp::mobilePort, 34599);
        return true;
    case kova::wire::ConfigType::NetMobile:
        r.setInteger(Mobile::enabled, 1);
        r.setInteger(Mobile::port, 34599);
        return true;
    case kova::wire::ConfigType::NetNTP:
        r.setInteger(Ntp::enabled, 0);
        setText(r, Ntp::server, "127.0.0.1");
        r.setInteger(Ntp::port, 123);
        r.setInteger(Ntp::intervalMinutes, 60);
        r.setInteger(Ntp::zone, 1);
        return true;
    case kova::wire::ConfigType::NetAlarmCenter: {
        static const char* const names[] = {"NONE", "LoopAlarm", "NONE", "DevsimCenter", "NONE"};
        // names is read up to entryCount, so it needs at least that many strings. Entry i gets
        // port 9500 + i: "DevsimCenter" at i = 3 has 9503.
        for (int i = 0; i < AlarmCenter::entryCount; ++i) {
            const int32_t at = AlarmCenter::entries + i * AlarmCenter::entrySize;
            setText(r, at + AlarmCenter::protocol, names[i]);
            setText(r, at + AlarmCenter::server, "127.0.0.1");
            r.setInteger(at + AlarmCenter::port, 9500 + i);
        }
        // Despite its name, first is entry 1, one entrySize past the start: the first entry with a
        // protocol other than "NONE", on port 9501. The loop sets no enabled flag, so entry 3 has
        // a server and port but is not switched on here.
        const int32_t first = AlarmCenter::entries + AlarmCenter::entrySize;
        r.setInteger(first + AlarmCenter::enabled, 1);
        r.setInteger(first + AlarmCenter::alarmReport, 1);
        return true;
    }
    case kova::wire::ConfigType::NetARSP: {
        static const char* const names[] = {"None", "NanRui", "None", "LoopARSP", "None"};
        for (int i = 0; i < Arsp::entryCount; ++i) {
            const int32_t at = Arsp::entries + i * Arsp::entrySize;
            setText(r, at + Arsp::kind, names[i]);
            setText(r, at + Arsp::server, "127.0.0.1");
            r.setInteger(at + Arsp::port, 7660 + i);
            r.setInteger(at + Arsp::interval, 30);
        }
        // Entry 1 again, the first whose kind is not "None", with port 7661 (7660 + 1). Only this
        // entry is given a user.
        const int32_t first = Arsp::entries + Arsp::entrySize;
        r.setInteger(first + Arsp::enabled, 1);
        setText(r, first + Arsp::user, "device");
        return true;
    }
    case kova::wire::ConfigType::NetVantor:
        r.setInteger(Vantor::enabled, 0);
        setText(r, Vantor::mainServer, "127.0.0.1");
        r.setInteger(Vantor::mainPort, 8888);
        setText(r, Vantor::extraServer, "127.0.0.2");
        r.setInteger(Vantor::extraPort, 8889);
        return true;
    case kova::wire::ConfigType::NetDomainServerSet:
        r.setInteger(DomainServer::enabled, 0);
        setText(r, DomainServer::server, "127.0.0.1");
        r.setInteger(DomainServer::port, 15000);
        setText(r, DomainServer::user, "device");
        return true;
    case kova::wire::ConfigType::NetIPFiliter:
        r.setInteger(IpFilter::enabled, 0);
        // Banned and trusted addresses are separate lists, each with its own slot numbers from 0,
        // so slot 0 is used in both without a clash.
        setAddress(r, IpFilter::slot(IpFilter::banned, 0), QStringLiteral("10.0.0.7"));
        setAddress(r, IpFilter::slot(IpFilter::banned, 1), QStringLiteral("10.0.0.8"));
        setAddress(r, IpFilter::slot(IpFilter::trusted, 0), QStringLiteral("127.0.0.5"));
        return true;
    default:
        return false;
    }
}

} // namespace devsim
