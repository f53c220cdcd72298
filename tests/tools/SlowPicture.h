// A picture whose reading takes a while, and whether a window stays usable meanwhile:
// its event loop runs (a timer fires) while the picture is still being read.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTest>
#include <QTimer>

namespace slowpicture {

// A PNG of 8000 x 8000 pixels, the largest decoded: its pixels take a while to decode
// (a few tenths of a second at least), its file is small.
inline bool write(const QString& path)
{
    QImage image(8000, 8000, QImage::Format_RGB888);
    image.fill(QColor(90, 140, 60));
    return image.save(path, "PNG", 90); // a fast compression: the pixels are all alike
}

// Whether the calling thread's event loop runs while `busy()` holds: a timer started
// now fires and finds it still true. A read done on the calling thread has ended
// before the timer can fire.
template <typename Busy> bool eventLoopRunsWhile(Busy busy)
{
    bool fired = false;
    bool stillBusy = false;
    QObject context; // no timer outlives the call
    QTimer::singleShot(0, &context, [&] {
        fired = true;
        stillBusy = busy();
    });
    return QTest::qWaitFor([&fired] { return fired; }) && stillBusy;
}

} // namespace slowpicture
