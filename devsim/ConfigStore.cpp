/*
 * Holds one device's configuration records, keyed by channel and storage type, and supplies
 * defaults for those never set. Several types can share a storage type, so record(), store() and
 * put() map the type through configType() and use info.storageType as the key. A read looks in
 * m_records first, then falls back to the default. A set passes the size check and setAccepted(),
 * and then keep() writes memory and, with a state folder, a file. The constructor reads nothing
 * from disk: load() has to be called for saved records to be seen.
 */
#include "ConfigStore.h"

#include "AlarmIoRecords.h"
#include "AlarmRecords.h"
#include "CameraRecords.h"
#include "EncodeRecord.h"
#include "GeneralRecords.h"
#include "NetworkLinkRecords.h"
#include "NetworkRecords.h"
#include "NetworkServiceRecords.h"
#include "OverlayRecords.h"
#include "PlanRecords.h"
#include "RecordBytes.h"
#include "SetRules.h"

#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/RecordLayouts.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSaveFile>

namespace devsim {

using kova::wire::code;
using kova::wire::ConfigKind;
using kova::wire::ConfigType;
using kova::wire::configType;
using kova::wire::Field;
using namespace kova::layout;

namespace {

// Bounds-checked writers into a record.
void putText(QByteArray& r, int offset, int capacity, const QByteArray& text)
{
    // The whole field has to lie inside the record, not just the text; otherwise nothing is
    // written.
    if (offset < 0 || offset + capacity > r.size())
        return;
    // At most capacity - 1 bytes are copied, so a 64-byte field takes 63. No terminator is
    // written: the zero after the text is the one the record was filled with, so this suits only a
    // field that is still blank.
    const int n = qMin(text.size(), capacity - 1);
    std::copy(text.constData(), text.constData() + n, r.data() + offset);
}

// A field of a named layout.
void layoutInt(QByteArray& r, kova::wire::Field field, int64_t value)
{
    kova::wire::RecordView(r.data(), static_cast<size_t>(r.size())).setInteger(field, value);
}

} // namespace

ConfigStore::ConfigStore(const DeviceIdentityData& identity, const QString& folder)
    : m_identity(identity), m_folder(folder)
{
}

QString ConfigStore::fileName(int channel, ConfigType type) const
{
    // Channel 2 and type code 41 give c2-t41.rec in the state folder.
    return m_folder + QStringLiteral("/c%1-t%2.rec").arg(channel).arg(code(type));
}

void ConfigStore::load()
{
    if (m_folder.isEmpty())
        return;
    QDir().mkpath(m_folder);
    for (int channel = 0; channel < m_identity.channels; ++channel) {
        for (ConfigType type : kova::wire::recordTypes()) {
            const auto info = configType(type);
            // A type kept under another type has no file of its own; its data comes back with the
            // storage type.
            if (info.storageType != type)
                continue;
            QFile f(fileName(channel, type));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray data = f.readAll();
            // A file of any other size is passed over and the channel starts from the default, so
            // that a loaded record has the exact size its type promises.
            if (data.size() == static_cast<int>(info.size))
                m_records.insert(qMakePair(channel, code(type)), data);
        }
    }
}

QByteArray ConfigStore::record(int channel, ConfigType type) const
{
    const auto info = configType(type);
    if ((info.kind != ConfigKind::Stored && info.kind != ConfigKind::ReadOnly) || channel < 0 ||
        channel >= m_identity.channels)
        return QByteArray();
    const auto it = m_records.constFind(qMakePair(channel, code(info.storageType)));
    return it != m_records.constEnd() ? it.value() : defaultRecord(channel, info.storageType);
}

bool ConfigStore::store(int channel, ConfigType type, const QByteArray& record)
{
    const auto info = configType(type);
    if (info.kind != ConfigKind::Stored || channel < 0 || channel >= m_identity.channels ||
        record.size() != static_cast<int>(info.size))
        return false;
    // The set is judged against what a read would return now, the default included when nothing
    // was set. The this-> is needed because the parameter named record hides the method.
    const QByteArray current = this->record(channel, type);
    if (!setAccepted(info.storageType, current, record, m_identity.kind))
        return false;
    if (info.storageType == ConfigType::EncodeOverlay) // the clock and formats stay the device's
        return keep(channel, info.storageType, overlayAsStored(current, record));
    if (info.storageType == ConfigType::ResumeDefault) // restores; the flags are not kept
        return restoreDefaults(record);
    return keep(channel, info.storageType, record);
}

bool ConfigStore::put(int channel, ConfigType type, const QByteArray& record)
{
    const auto info = configType(type);
    if ((info.kind != ConfigKind::Stored && info.kind != ConfigKind::ReadOnly) || channel < 0 ||
        channel >= m_identity.channels || record.size() != static_cast<int>(info.size))
        return false;
    // Unlike store(), this asks no set rules and gives no type special treatment: a ResumeDefault
    // record put here is kept as bytes and restores nothing.
    return keep(channel, info.storageType, record);
}

void ConfigStore::followAddress(const DeviceIdentityData& identity)
{
    m_identity.ip = identity.ip;
    m_identity.mask = identity.mask;
    m_identity.gateway = identity.gateway;
    m_identity.port = identity.port;
    // The cached default was built from the earlier identity. Dropping it makes the next read
    // build one from the new address; -1 is the key of a default shared by all channels.
    m_defaults.remove(qMakePair(-1, code(ConfigType::NetTCPIP)));
    for (int channel = 0; channel < m_identity.channels; ++channel) {
        const auto it = m_records.constFind(qMakePair(channel, code(ConfigType::NetTCPIP)));
        if (it == m_records.constEnd())
            continue;
        // Records that were set live apart from the default, so each is patched on its own. The
        // patch goes into a copy, which leaves the stored bytes to compare with, and a record that
        // already agrees is not written again.
        QByteArray r = it.value();
        putNetworkAddress(m_identity, r);
        if (r != it.value())
            keep(channel, ConfigType::NetTCPIP, r);
    }
}

bool ConfigStore::keep(int channel, ConfigType storageType, const QByteArray& record)
{
    // Memory takes the record first, so reads return it even when the file cannot be written;
    // false then tells that it was not saved.
    m_records.insert(qMakePair(channel, code(storageType)), record);
    if (!m_folder.isEmpty()) {
        QDir().mkpath(m_folder);
        // QSaveFile replaces the target only in commit(), so an interrupted write leaves the
        // earlier file whole.
        QSaveFile f(fileName(channel, storageType));
        if (!f.open(QIODevice::WriteOnly) || f.write(record) != record.size() || !f.commit())
            return false;
    }
    return true;
}

bool ConfigStore::restoreDefaults(const QByteArray& request)
{
    for (int group = 0; group < RestoreDefault::groupCount; ++group) {
        // Each group has one flag byte, and any value but 0 ticks it. The index is not tested
        // here: store() has already checked the size of the request.
        if (request.at(RestoreDefault::firstGroup + group) == 0)
            continue;
        for (ConfigType type : restoredTypes(group)) {
            for (int c = 0; c < m_identity.channels; ++c) {
                // Removing the record is enough to restore it, because record() then falls back to
                // the default. The file has to go too, or load() would bring the old settings back
                // at the next start. The type serves as the key directly, so restoredTypes() has
                // to name storage types.
                m_records.remove(qMakePair(c, code(type)));
                if (!m_folder.isEmpty())
                    QFile::remove(fileName(c, type));
            }
        }
    }
    return true;
}

QByteArray ConfigStore::defaultRecord(int channel, ConfigType type) const
{
    // The system settings carry today's date and clock: built when asked.
    if (type == ConfigType::System)
        return buildDefaultRecord(channel, type);
    // Only the titles and masks name their channel; every other default is
    // the same on all channels (the encode records alone are 1.29 MB).
    const QPair<int, int> key(type == ConfigType::EncodeOverlay ? channel : -1, code(type));
    auto it = m_defaults.constFind(key);
    if (it == m_defaults.constEnd())
        it = m_defaults.insert(key, buildDefaultRecord(channel, type));
    return it.value();
}

QByteArray ConfigStore::buildDefaultRecord(int channel, ConfigType type) const
{
    const auto info = configType(type);
    QByteArray r(static_cast<int>(info.size), '\0');
    const DeviceIdentityData& d = m_identity;
    // These helpers fill the zeroed record in place and return true when the type is theirs; the
    // other types go on to the switch.
    if (networkDefaultRecord(type, d, r) || networkServiceDefaultRecord(type, r))
        return r;
    if (networkLinkDefaultRecord(type, d, r))
        return r;
    switch (type) {
    case ConfigType::DeviceAbility: // abilities: every function present, disks manageable, alarms
                                    // as the profile has
        for (int i = 0; i < r.size(); ++i)
            putByte(r, i, 1);
        // These fields have to come after the fill above, which would otherwise overwrite them
        // with ones.
        layoutInt(r, Ability::alarmOutput, d.alarmOutputs > 0 ? 1 : 0);
        layoutInt(r, Ability::alarmInput, d.alarmInputs > 0 ? 1 : 0);
        layoutInt(r, Ability::noDisk, 0);
        break;
    case ConfigType::VDMotionDetect: // motion, blind and video loss (AlarmRecords.cpp)
    case ConfigType::VDBlindDetect:
    case ConfigType::VDVideoLoss:
        // This builder, like the others that assign r, replaces the zeroed record with a whole
        // one. Its size has to equal info.size, or a client that reads the default and sends it
        // back would be refused by store().
        r = defaultAlarmRecord(type, {d.localChannels, d.ipChannels, d.alarmOutputs});
        break;
    case ConfigType::AlarmInput: // alarm inputs, outputs and exceptions (AlarmIoRecords.cpp)
    case ConfigType::AlarmOutput:
    case ConfigType::ExceptionHandling:
        r = defaultAlarmIoRecord(type,
                                 {d.localChannels, d.ipChannels, d.alarmInputs, d.alarmOutputs});
        break;
    case ConfigType::Record: // record and snapshot plans (PlanRecords.cpp)
    case ConfigType::Snap:
        r = defaultPlanRecord(type);
        break;
    case ConfigType::System: // system settings (GeneralRecords.cpp)
        r = defaultSystemRecord();
        break;
    case ConfigType::PTZ: // PTZ serial lines (GeneralRecords.cpp)
        r = defaultPtzSerialRecord();
        break;
    case ConfigType::CameraParam: // camera parameters (CameraRecords.cpp)
        r = defaultCameraParamRecord();
        break;
    case ConfigType::EncodeOverlay: // titles and masks (OverlayRecords.cpp)
        r = defaultOverlayRecord(channel);
        break;
    case ConfigType::ResumeDefault: // restore defaults: the optional groups a recorder offers
        // The three groups are offered only when the device is of kind 2; for other kinds the
        // flags are 0.
        for (const Field f : {RestoreDefault::offersComm, RestoreDefault::offersCamera,
                              RestoreDefault::offersEncode})
            layoutInt(r, f, d.kind == 2 ? 1 : 0);
        break;
    case ConfigType::SystemVersion: // system information
        putText(r, 0, 64, "V1.0.0.devsim");
        putInt(r, 64, d.channels);
        putInt(r, 68, 0);
        putInt(r, 72, d.alarmInputs);
        putInt(r, 76, d.alarmOutputs);
        putInt(r, 84, 2024);
        putInt(r, 88, 1);
        putInt(r, 92, 1);
        putInt(r, 116, 3);
        putText(r, 120, 64, "Connected");
        // The serial fills two separate fields, so a change to one usually concerns the other as
        // well.
        putText(r, 184, 128, d.serial.toLatin1());
        putText(r, 312, 128, d.serial.toLatin1());
        break;
    case ConfigType::EncodeMedia: // encode record (also read and written as the stream settings)
        r = defaultEncodeRecord(d.channels);
        break;
    case ConfigType::EncodeSnapShot: // snapshot encoding (the encode record's layout)
        r = defaultSnapshotRecord(d.channels, d.kind);
        break;
    case ConfigType::LogInfoDevice: // one device log entry
        putText(r, 180, 64, "devsim started");
        break;
    // A type without a case keeps its record of zeros, at the right size.
    default:
        break;
    }
    Q_UNUSED(channel)
    return r;
}

} // namespace devsim
