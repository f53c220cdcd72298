// A device connection's firmware upgrade: the checked file goes out as its
// header, then piece by piece, each piece answered before the next; the
// device then reports how far it is in applying it. Event 3/1 reports
// sending (stage 4, percent 0-99, each percent once), applying (stage 5) and
// exactly one end: stage 1, or stage 0 with the reason.
#include "DeviceConnection.h"

#include "telvo/wire/FirmwareImage.h"

#include <algorithm>

namespace telvo {

using namespace kova::wire;

namespace {

// How long a device may take to apply a firmware after the last piece.
constexpr int kApplyTimeoutMs = 60000;

// The reason an upgrade ended with when it got no answer of the device's own.
int failureCode(int result)
{
    switch (result) {
    case TELVO_ERR_OFFLINE:
    case TELVO_ERR_TIMEOUT:
    case TELVO_ERR_CONNECT_SERVER:
        return TELVO_ERR_INVALID_PARAM; // -1: "not connected"
    default:
        return result > 0 ? TELVO_ERR_FAILED : result;
    }
}

} // namespace

void DeviceConnection::upgrade(int window, std::shared_ptr<const std::vector<uint8_t>> file)
{
    m_upgrade = std::make_unique<UpgradeTransfer>();
    m_upgrade->window = window;
    m_upgrade->file = std::move(file);
    UpgradeBeginRequest req;
    std::copy(m_upgrade->file->begin(), m_upgrade->file->begin() + kFirmwareHeaderSize,
              req.header.begin());
    Pending p;
    p.op = Op::UpgradeBegin;
    p.window = window;
    const uint32_t id = sendRequest(p, MessageType::UpgradeBeginRequest, encode(req));
    if (m_upgrade) // still running: not answered at once because the device is offline
        m_upgrade->beginId = id;
}

void DeviceConnection::sendNextPiece()
{
    const std::vector<uint8_t>& file = *m_upgrade->file;
    const size_t payload = file.size() - kFirmwareHeaderSize;
    UpgradeDataRequest req;
    req.offset = static_cast<uint32_t>(m_upgrade->sent);
    req.data = file.data() + kFirmwareHeaderSize + m_upgrade->sent;
    req.size = std::min(kFirmwareChunk, payload - m_upgrade->sent);
    Pending p;
    p.op = Op::UpgradeData;
    p.window = m_upgrade->window;
    p.to = static_cast<int64_t>(m_upgrade->sent + req.size);
    sendRequest(p, MessageType::UpgradeDataRequest, encode(req));
}

void DeviceConnection::reportSending(size_t sent)
{
    const size_t payload = m_upgrade->file->size() - kFirmwareHeaderSize;
    const int percent =
        payload == 0 ? 99 : static_cast<int>(std::min<size_t>(99, sent * 100 / payload));
    if (percent <= m_upgrade->percent)
        return;
    m_upgrade->percent = percent;
    m_ctx.events().emit(ConfigEvent::Upgrade, m_id, m_upgrade->window, percent,
                        reinterpret_cast<void*>(static_cast<intptr_t>(StageSending)), 0, 0);
}

void DeviceConnection::onUpgradeAnswer(const Pending& p, int result)
{
    if (!m_upgrade)
        return;
    if (result != TELVO_OK) {
        endUpgrade(StageFailed, failureCode(result));
        return;
    }
    const size_t payload = m_upgrade->file->size() - kFirmwareHeaderSize;
    if (p.op == Op::UpgradeData)
        m_upgrade->sent = static_cast<size_t>(p.to);
    reportSending(m_upgrade->sent);
    if (m_upgrade->sent < payload) {
        sendNextPiece();
        return;
    }
    // All sent and checked by the device: it applies it and reports under the
    // begin request's id.
    m_ctx.events().emit(ConfigEvent::Upgrade, m_id, m_upgrade->window, 0,
                        reinterpret_cast<void*>(static_cast<intptr_t>(StageApplying)), 0, 0);
    Pending apply;
    apply.op = Op::UpgradeApply;
    apply.window = m_upgrade->window;
    apply.deadline = m_ctx.nowMs() + kApplyTimeoutMs;
    m_pending[m_upgrade->beginId] = apply;
}

void DeviceConnection::handleUpgradeStatus(const FrameView& f)
{
    UpgradeStatus status;
    if (!decode(f.payload, f.size, status)) {
        fail(TELVO_LOGIN_NOT_FOUND, "malformed upgrade status", TELVO_ERR_CONNECT_SERVER);
        return;
    }
    auto it = m_pending.find(f.requestId);
    if (it == m_pending.end() || it->second.op != Op::UpgradeApply || !m_upgrade)
        return; // the upgrade ended already (timed out)
    if (status.stage == StageApplying) {
        it->second.deadline = m_ctx.nowMs() + kApplyTimeoutMs;
        const int percent = std::max(0, std::min(99, static_cast<int>(status.percent)));
        m_ctx.events().emit(ConfigEvent::Upgrade, m_id, m_upgrade->window, percent,
                            reinterpret_cast<void*>(static_cast<intptr_t>(StageApplying)), 0, 0);
        return;
    }
    m_pending.erase(it);
    if (status.stage == StageDone && status.result == TELVO_OK)
        endUpgrade(StageDone, TELVO_OK);
    else
        endUpgrade(StageFailed, failureCode(status.result));
}

void DeviceConnection::endUpgrade(int stage, int code)
{
    const int window = m_upgrade ? m_upgrade->window : m_ctx.registry().windowOf(m_id);
    m_upgrade.reset();
    m_ctx.upgradeEnded(m_id);
    m_ctx.events().emit(ConfigEvent::Upgrade, m_id, window, stage == StageDone ? 99 : 0,
                        reinterpret_cast<void*>(static_cast<intptr_t>(stage)),
                        static_cast<intptr_t>(code), 0);
}

} // namespace telvo
