// kova-devsim: N emulated recorders on consecutive loopback addresses, one
// LAN-search responder for all of them and a control interface for tests.
#pragma once

#include "AddressResponder.h"
#include "DeviceProfile.h"
#include "EmulatedDevice.h"
#include "control/ControlServer.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

namespace devsim {

struct Options
{
    int devices = 4;
    int channels = 4;
    QString stateDir;
    QString firstAddress = QStringLiteral("127.0.0.2");
    int port = 34567;
    QString searchAddress = QStringLiteral("0.0.0.0");
    int searchPort = 34569;
    QString controlAddress = QStringLiteral("127.0.0.1");
    int controlPort = 0;
    QString user = QStringLiteral("admin");
    QString password;
    int alarmIntervalSec = 0;
    QList<DeviceProfile> profiles; // device i: profiles[i], past the list the standard one
    int recordDays = 0;            // days of made-up recordings before now
    QVector<int> diskSizesMb;      // every device's disks at start; empty: as kept (one disk)
    QString clipFolder; // encoded clips, shared with other emulators; empty: each device's state
};

class Emulator : public QObject
{
    Q_OBJECT
public:
    explicit Emulator(const Options& options, QObject* parent = nullptr);
    ~Emulator() override;

    // Creates the devices and opens every socket; false with errorString().
    bool start();
    QString errorString() const { return m_error; }
    QStringList listeningReport() const;
    const QList<EmulatedDevice*>& devices() const { return m_devices; }

private:
    QList<DeviceIdentityData> loadOrCreateIdentities();
    // Keeps the devices' identities and addresses in the state folder.
    void saveIdentities();
    void writeIdentities(const QList<DeviceIdentityData>& identities) const;
    void onSearchDatagrams();
    // A control command: the ones that carry records, pictures or the request log
    // leave turning them into text to the control thread; the others answer at once.
    ControlServer::Answer control(const ControlCommand& command);
    QJsonObject control(const QJsonObject& request);
    void onAlarmTick();
    void onMediaTick();
    QJsonObject status() const;
    QJsonObject storeControl(const QString& cmd, EmulatedDevice* device,
                             const QJsonObject& request);
    QJsonObject mediaControl(const QString& cmd, EmulatedDevice* device,
                             const QJsonObject& request);
    ControlServer::Answer dataControl(const QString& cmd, EmulatedDevice* device,
                                      const ControlCommand& command);

    Options m_options;
    QString m_error;
    QList<EmulatedDevice*> m_devices;
    AddressResponder m_addresses{m_devices, m_options.firstAddress};
    QUdpSocket m_search;
    ControlServer m_control{[this](const ControlCommand& command) { return control(command); },
                            {QStringLiteral("put-record")}};
    QTimer m_alarmTimer;
    int m_alarmState = 0;
    QTimer m_mediaTimer;
    QElapsedTimer m_mediaClock;
    qint64 m_lastMediaTick = 0;
};

} // namespace devsim
