// Small helpers shared by the device library's tests.
#pragma once

#include "DevsimProcess.h"
#include "LibraryFixture.h"
#include "RecordDays.h"
#include "telvo/TelvoClient.h"
#include "telvo/src/TelvoDebug.h"

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

// Predicates over recorded events (loginState beside the fixture).
inline TelvoEventRecorder::Predicate offline(long device)
{
    return [device](const TelvoEvent& e) {
        return e.is(DeviceEvent::State) && e.device == device && e.value != TELVO_LOGIN_OK;
    };
}

// A configuration record (ConfigEvent::Record) or save result (ConfigEvent::Saved).
inline TelvoEventRecorder::Predicate configAnswer(long device, ConfigEvent answer, ConfigType type)
{
    return [device, answer, type](const TelvoEvent& e) {
        return e.is(answer) && e.device == device && e.value == kova::wire::code(type);
    };
}

inline TelvoEventRecorder::Predicate configError(long device, ConfigType type, int operation)
{
    return [device, type, operation](const TelvoEvent& e) {
        return e.is(ConfigEvent::RequestFailed) && e.device == device &&
               e.value == kova::wire::code(type) && e.data2 == operation;
    };
}

// A record with a recognisable pattern.
inline QByteArray patternRecord(int size, int seed)
{
    QByteArray r(size, '\0');
    for (int i = 0; i < size; ++i)
        r[i] = static_cast<char>((i * 31 + seed * 7 + 1) & 0xff);
    return r;
}

// The library's counters of a play window.
inline Telvo_DebugWindowStats windowStats(int window)
{
    Telvo_DebugWindowStats s = {};
    Telvo_Debug_GetWindowStats(window, &s);
    return s;
}

// The emulator's live streams of a device: (channel, stream) pairs.
inline QList<QPair<int, int>> emulatorStreams(const DevsimProcess& sim, int device)
{
    QList<QPair<int, int>> out;
    for (const QJsonValue& v : sim.control().streams(device)) {
        const QJsonObject o = v.toObject();
        out << qMakePair(o.value("channel").toInt(), o.value("stream").toInt());
    }
    return out;
}

// Whether a shown picture is the emulator's picture: the mean colours of an
// 8 x 8 grid of blocks agree for most blocks (the running time and the
// sweeping bar differ between frames, the tiles and captions do not).
inline double blockAgreement(const QImage& shown, const QImage& reference)
{
    if (shown.isNull() || reference.isNull())
        return 0;
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = reference.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    const int n = 8;
    int agree = 0;
    for (int by = 0; by < n; ++by) {
        for (int bx = 0; bx < n; ++bx) {
            double sa[3] = {0, 0, 0}, sb[3] = {0, 0, 0};
            int count = 0;
            for (int y = by * a.height() / n; y < (by + 1) * a.height() / n; ++y) {
                for (int x = bx * a.width() / n; x < (bx + 1) * a.width() / n; ++x) {
                    const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
                    sa[0] += qRed(pa), sa[1] += qGreen(pa), sa[2] += qBlue(pa);
                    sb[0] += qRed(pb), sb[1] += qGreen(pb), sb[2] += qBlue(pb);
                    ++count;
                }
            }
            bool close = count > 0;
            for (int c = 0; c < 3 && close; ++c)
                close = std::abs(sa[c] - sb[c]) / count < 40;
            agree += close ? 1 : 0;
        }
    }
    return double(agree) / (n * n);
}

// Share of pixels of exactly one colour (e.g. a window's background).
inline double colorShare(const QImage& image, const QColor& color)
{
    const QImage a = image.convertToFormat(QImage::Format_RGB32);
    qint64 same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            same += (a.pixel(x, y) & 0xffffff) == (color.rgb() & 0xffffff) ? 1 : 0;
    return a.isNull() ? 1.0 : double(same) / (qint64(a.width()) * a.height());
}
