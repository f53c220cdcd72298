// The configuration records of one emulated device: one record of every
// configuration type per channel, at its exact size. A record starts from a
// default and changes only by a set; what was set is kept in the state folder
// so that a restarted emulator still has it. A default is built the first
// time it is asked for and then shared (records are implicitly shared byte
// arrays: handing one out copies nothing).
#pragma once

#include "telvo/wire/ConfigTypes.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>

namespace devsim {

struct DeviceIdentityData
{
    QString serial;
    QString mac;
    QString name;
    QString ip;
    QString mask = QStringLiteral("255.0.0.0");
    QString gateway = QStringLiteral("127.0.0.1");
    int port = 34567;
    int channels = 4; // local + IP channels
    int kind = 2;
    int localChannels = 4;
    int ipChannels = 0;
    int alarmInputs = 4;
    int alarmOutputs = 1;
    int channelNameLimit = 32; // bytes of a channel name the device takes
};

class ConfigStore
{
public:
    // folder empty: nothing is kept on disk.
    ConfigStore(const DeviceIdentityData& identity, const QString& folder);

    // Loads what earlier runs saved.
    void load();
    // The record of a type for a channel (the default until set); empty when
    // the type has no record or the channel does not exist.
    QByteArray record(int channel, kova::wire::ConfigType type) const;
    // Replaces the record; false when the size is not the type's size or the
    // device refuses the set (SetRules.h).
    bool store(int channel, kova::wire::ConfigType type, const QByteArray& record);
    // Puts a record as given, of a read-only type too (the control interface);
    // false when the type has no record, the size differs or the channel is missing.
    bool put(int channel, kova::wire::ConfigType type, const QByteArray& record);
    // The device took another address, mask, gateway or TCP port: its TCP/IP
    // records say so from now on.
    void followAddress(const DeviceIdentityData& identity);

private:
    // The default of a storage type, built once (per channel where it differs).
    QByteArray defaultRecord(int channel, kova::wire::ConfigType type) const;
    QByteArray buildDefaultRecord(int channel, kova::wire::ConfigType type) const;
    // A restore-defaults set (one the set rules took): the ticked groups' records go
    // back to their defaults.
    bool restoreDefaults(const QByteArray& request);
    bool keep(int channel, kova::wire::ConfigType storageType, const QByteArray& record);
    QString fileName(int channel, kova::wire::ConfigType type) const;

    DeviceIdentityData m_identity;
    QString m_folder;
    // (channel, storage type's code) -> record
    QHash<QPair<int, int>, QByteArray> m_records;
    // Defaults built so far: (channel or -1 for every channel, storage type's code) -> record.
    mutable QHash<QPair<int, int>, QByteArray> m_defaults;
};

} // namespace devsim
