/*
 * Produces the overlay's time preview as text and its title as packed bits. The two functions are
 * independent and keep no state.
 */
#include "OverlayText.h"

namespace overlaytext {

QString timeTitle(const DeviceClock& c)
{
    const char* const separators[] = {".", "-", "/"};
    const QString sep = c.dateSeparator >= 0 && c.dateSeparator <= 2
                            ? QLatin1String(separators[c.dateSeparator])
                            : QString();
    auto n = [](int v) { return QString::number(v); };
    QString date;
    switch (c.dateOrder) {
    case 0:
        date = n(c.year) + sep + n(c.month) + sep + n(c.day);
        break;
    case 1:
        date = n(c.month) + sep + n(c.day) + sep + n(c.year);
        break;
    case 2:
        date = n(c.day) + sep + n(c.month) + sep + n(c.year);
        break;
    default:
        break;
    }
    QString time;
    if (c.timeFormat == 0) {
        time = QStringLiteral("%1:%2:%3").arg(c.hour).arg(c.minute).arg(c.second);
    } else if (c.timeFormat == 1) {
        const bool pm = c.hour > 12;
        time = QStringLiteral("%1:%2:%3 %4")
                   .arg(pm ? c.hour - 12 : c.hour)
                   .arg(c.minute)
                   .arg(c.second)
                   .arg(pm ? QStringLiteral("PM") : QStringLiteral("AM"));
    }
    // The blank is added even when the date or the time is empty, so an unknown date order gives a
    // text that starts with it.
    return date + QLatin1Char(' ') + time;
}

TitleBitmap titleBitmap(const QImage& item)
{
    TitleBitmap out;
    if (item.isNull())
        return out;
    out.width = 2 * item.width();
    out.height = item.height();
    // Fast scaling repeats pixels without blending. Smooth scaling would mix in greys, which the
    // exact comparison with opaque black below would miss. ARGB32 makes each pixel one QRgb, as
    // the row cast needs.
    const QImage scaled =
        item.convertToFormat(QImage::Format_ARGB32)
            .scaled(out.width, out.height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    out.bits = QByteArray((out.width * out.height) / 8, '\0');
    // Runs on across rows without a restart: at a width of 10 the second row begins at bit 10,
    // which is mask 0x20 of byte 1.
    int bit = 0;
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        for (int x = 0; x < out.width; ++x, ++bit) {
            // The byte count is rounded down, so bits past the last whole byte are skipped: 10 by
            // 3 pixels make 30 bits and 3 bytes, and bits 24 to 29 are left out.
            if (row[x] == 0xFF000000u && bit / 8 < out.bits.size())
                out.bits[bit / 8] = char(uchar(out.bits[bit / 8]) | (0x80u >> (bit % 8)));
        }
    }
    return out;
}

} // namespace overlaytext
