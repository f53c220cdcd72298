// A device connection's log query: asks the device for one page of its log and
// reports the page's entries (3/6), its paging flags (3/7) and its end (3/6
// with state 0, or a negative state when the query failed).
#include "DeviceConnection.h"
#include "InputChecks.h"
#include "Text.h"

#include "telvo/wire/DeviceLogMessages.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace telvo {

using namespace kova::wire;

namespace {

// The entry as the program gets it. A time no device clock holds (outside 1970-2106)
// is not the entry's: its date and time fields stay 0, which the program shows as
// unknown.
Telvo_LogInfo toLogInfo(const DeviceLogEntry& e)
{
    Telvo_LogInfo info;
    std::memset(&info, 0, sizeof info);
    info.code = e.type;
    info.state = e.subtype;
    const time_t t = static_cast<time_t>(e.time);
    struct tm local;
    if (isValidDeviceTime(e.time) && localtime_r(&t, &local)) {
        info.year = local.tm_year + 1900;
        info.month = local.tm_mon + 1;
        info.day = local.tm_mday;
        info.hour = local.tm_hour;
        info.minute = local.tm_min;
        info.second = local.tm_sec;
    }
    // Texts of the device: UTF-8 as promised, cut on a character boundary.
    copyText(info.userName, validUtf8(e.user));
    copyText(info.text, validUtf8(e.data));
    return info;
}

} // namespace

void DeviceConnection::queryDeviceLog(int type, int64_t begin, int64_t end, int mode)
{
    DeviceLogRequest req;
    req.type = type;
    req.begin = begin;
    req.end = end;
    req.mode = mode;
    Pending p;
    p.op = Op::DeviceLog;
    p.type = type;
    sendRequest(p, MessageType::DeviceLogRequest, encode(req));
}

void DeviceConnection::handleDeviceLogAnswer(const FrameView& f)
{
    DeviceLogResponse r;
    if (!decode(f.payload, f.size, r)) {
        endDeviceLog(TELVO_ERR_CONNECT_SERVER);
        fail(TELVO_LOGIN_NOT_FOUND, "malformed device log answer", TELVO_ERR_CONNECT_SERVER);
        return;
    }
    if (r.result != TELVO_OK) {
        endDeviceLog(r.result);
        return;
    }
    EventSink& ev = m_ctx.events();
    const int window = m_ctx.registry().windowOf(m_id);
    const int count = static_cast<int>(r.entries.size());
    for (const DeviceLogEntry& e : r.entries) {
        if (!isValidDeviceTime(e.time))
            m_ctx.guard().implausibleLogTimes.fetch_add(1, std::memory_order_relaxed);
        Telvo_LogInfo info = toLogInfo(e);
        ev.emit(ConfigEvent::DeviceLog, m_id, window, count, &info, sizeof info);
    }
    ev.emit(ConfigEvent::DeviceLogPages, m_id, r.hasPrevious ? 1 : 0, r.hasNext ? 1 : 0);
    ev.emit(ConfigEvent::DeviceLog, m_id, window, 0);
}

void DeviceConnection::endDeviceLog(int state)
{
    // The program reads 0 as the end of an answer: a failure is always negative. The
    // device's plain failure gave no reason, and the request was sound.
    m_ctx.events().emit(ConfigEvent::DeviceLog, m_id, m_ctx.registry().windowOf(m_id),
                        state < 0 ? state : TELVO_ERR_UNKNOWN);
}

} // namespace telvo
