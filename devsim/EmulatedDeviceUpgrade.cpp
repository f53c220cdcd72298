// A device's firmware upgrade: it takes a firmware container's header, then
// its payload piece by piece from one connection, checks it (format,
// hardware, size, checksum) and "applies" it: the payload is never run, only
// its version is kept. It reports its progress under the begin request's id,
// logs an "Upgrade" entry and restarts: every connection drops and the
// device listens again a moment later.
//
// Scripts: "upgrade-begin" and "upgrade-data" answer with a scripted result,
// delay (a slow transfer) or close; "upgrade-apply" ends the applying with a
// scripted result (a failure code) or a delay before it.
#include "EmulatedDevice.h"

#include "telvo/wire/DeviceLogMessages.h"
#include "telvo/wire/FirmwareImage.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTimer>

namespace devsim {

using namespace kova::wire;

namespace {

// The most firmware payload an emulated device has room for.
constexpr uint32_t kFirmwareCapacity = 16u * 1024u * 1024u;
// Steps of the applying and their spacing.
constexpr int kApplySteps[] = {0, 50, 99};
constexpr int kApplyStepMs = 150;
// How long a restart keeps the device unreachable.
constexpr int kRestartMs = 1500;
// The device's system log: type 1, subtype 7 "Upgrade".
constexpr int kUpgradeLogSubtype = 7;

QJsonObject at()
{
    return QJsonObject{{"at", double(QDateTime::currentMSecsSinceEpoch())}};
}

} // namespace

QString EmulatedDevice::firmwareVersion() const
{
    return m_firmwareVersion;
}

void EmulatedDevice::loadFirmwareVersion()
{
    if (m_firmwarePath.isEmpty())
        return;
    QFile f(m_firmwarePath);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString version = QString::fromUtf8(f.read(int(kFirmwareVersionField))).trimmed();
    if (!version.isEmpty())
        m_firmwareVersion = version;
}

void EmulatedDevice::saveFirmwareVersion()
{
    if (m_firmwarePath.isEmpty())
        return;
    QSaveFile f(m_firmwarePath);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(m_firmwareVersion.toUtf8());
        f.commit();
    }
}

void EmulatedDevice::handleUpgradeBegin(DeviceSession* session, const FrameView& frame)
{
    UpgradeBeginRequest req;
    if (!decodeRequest(session, frame, QStringLiteral("upgrade-begin"), req))
        return;
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(QStringLiteral("upgrade-begin"), -1, scripted);
    FirmwareHeader header;
    ResultResponse resp;
    if (!decodeFirmwareHeader(req.header.data(), req.header.size(), header))
        resp.result = UpgradeBadFormat;
    else if (header.hardwareId != kEmulatedHardwareId)
        resp.result = UpgradeWrongHardware;
    else if (header.payloadLength > kFirmwareCapacity)
        resp.result = UpgradeNoMemory;
    else if (m_restarting || (m_intake.session && m_intake.session != session))
        resp.result = ResultFailed; // busy with another client's upgrade
    else
        resp.result = ResultOk;
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    if (resp.result == ResultOk) {
        m_intake = FirmwareIntake();
        m_intake.session = session;
        m_intake.beginId = frame.requestId;
        m_intake.header = header;
    }
    QJsonObject details = at();
    details.insert("version", QString::fromStdString(header.version));
    details.insert("hardware", double(header.hardwareId));
    logRequest(QStringLiteral("upgrade-begin"), 0, -1, int(header.payloadLength), resp.result,
               details);
    answer(session, MessageType::UpgradeBeginResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

void EmulatedDevice::handleUpgradeData(DeviceSession* session, const FrameView& frame)
{
    UpgradeDataRequest req;
    if (!decodeRequest(session, frame, QStringLiteral("upgrade-data"), req))
        return;
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(QStringLiteral("upgrade-data"), -1, scripted);
    ResultResponse resp;
    const bool ours = m_intake.session == session && !m_intake.applying;
    const qint64 expected = m_intake.payload.size();
    if (!ours || qint64(req.offset) != expected ||
        expected + qint64(req.size) > qint64(m_intake.header.payloadLength))
        resp.result = ResultInvalidParam;
    else
        resp.result = ResultOk;
    if (resp.result == ResultOk)
        m_intake.payload.append(reinterpret_cast<const char*>(req.data), int(req.size));
    const bool complete =
        resp.result == ResultOk && m_intake.payload.size() == qint64(m_intake.header.payloadLength);
    if (complete && crc32(reinterpret_cast<const uint8_t*>(m_intake.payload.constData()),
                          size_t(m_intake.payload.size())) != m_intake.header.checksum)
        resp.result = UpgradeDamaged;
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    logRequest(QStringLiteral("upgrade-data"), 0, -1, int(req.size), resp.result,
               QJsonObject{{"offset", double(req.offset)}});
    if (resp.result != ResultOk && ours)
        m_intake = FirmwareIntake(); // a refused piece ends the transfer
    answer(session, MessageType::UpgradeDataResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
    if (resp.result == ResultOk && complete && !(isScripted && scripted.close)) {
        m_intake.applying = true;
        // The applying starts once the last piece's answer is out.
        QTimer::singleShot(qMax(0, isScripted ? scripted.delayMs : 0) + kApplyStepMs, this,
                           [this] { applyStep(0); });
    }
}

void EmulatedDevice::applyStep(int step)
{
    QPointer<DeviceSession> session = m_intake.session;
    if (!session) {
        // The client went away: the device keeps what it had.
        logRequest(QStringLiteral("upgrade-status"), 0, StageFailed, 0, ResultFailed, at());
        m_intake = FirmwareIntake();
        return;
    }
    const int steps = int(sizeof kApplySteps / sizeof kApplySteps[0]);
    if (step < steps) {
        UpgradeStatus status;
        status.stage = StageApplying;
        status.percent = kApplySteps[step];
        session->sendFrame(MessageType::UpgradeStatus, m_intake.beginId, encode(status));
        QTimer::singleShot(kApplyStepMs, this, [this, step] { applyStep(step + 1); });
        return;
    }
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(QStringLiteral("upgrade-apply"), -1, scripted);
    if (isScripted && scripted.delayMs > 0 && !m_intake.delayed) {
        m_intake.delayed = true;
        m_script.prepend(scripted); // taken again when the delay is over
        m_script.first().delayMs = 0;
        m_script.first().count = 1;
        QTimer::singleShot(scripted.delayMs, this, [this, step] { applyStep(step); });
        return;
    }
    if (isScripted && scripted.noAnswer) {
        m_intake = FirmwareIntake();
        return;
    }
    UpgradeStatus status;
    status.result = isScripted && scripted.hasResult ? scripted.result : ResultOk;
    status.stage = status.result == ResultOk ? StageDone : StageFailed;
    status.percent = status.result == ResultOk ? 99 : 0;
    const QString version = QString::fromStdString(m_intake.header.version);
    QJsonObject details = at();
    details.insert("version", version);
    logRequest(QStringLiteral("upgrade-status"), 0, status.stage, 0, status.result, details);
    session->sendFrame(MessageType::UpgradeStatus, m_intake.beginId, encode(status));
    m_intake = FirmwareIntake();
    if (status.result != ResultOk)
        return;
    m_firmwareVersion = version;
    saveFirmwareVersion();
    writeLog(LogSystem, kUpgradeLogSubtype, m_logUser, version);
    QTimer::singleShot(200, this, &EmulatedDevice::restart);
}

void EmulatedDevice::restart()
{
    m_restarting = true;
    ++m_reboots;
    m_server.close();
    dropSessions();
    m_disks.reboot();
    m_upSince.restart();
    QTimer::singleShot(kRestartMs, this, [this] {
        m_restarting = false;
        listen();
    });
}

} // namespace devsim
