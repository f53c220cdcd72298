// Picture reads held back until the test lets them go. The loaders read on Qt's global
// thread pool; a gate holds its one thread, so a read asked for waits there for as
// long as the test likes. Meanwhile the test changes the file (a picture too large to
// show becomes a fine one) and drives the window: what is shown in the end is the
// file as it was after the call that asked for it, and the window's events went on
// while the read waited. A read done on the GUI thread, header or pixels, shows the
// file as it was before.
#pragma once

#include "BadPictures.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QSemaphore>
#include <QString>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

namespace heldreads {

// The picture a held read finds: 80 x 60 pixels of kColour.
inline const QColor kColour(30, 110, 190);
inline const QSize kSize(80, 60);

class PoolGate
{
public:
    PoolGate() : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->waitForDone(); // nothing else runs on it meanwhile
        pool->setMaxThreadCount(1);
        pool->start([this] {
            m_entered.release();
            m_open.acquire();
        });
        m_entered.acquire();
    }
    ~PoolGate()
    {
        release();
        QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
    }
    PoolGate(const PoolGate&) = delete;
    PoolGate& operator=(const PoolGate&) = delete;

    void release()
    {
        if (m_held) {
            m_held = false;
            m_open.release();
        }
    }

private:
    int m_threads;
    bool m_held = true;
    QSemaphore m_entered;
    QSemaphore m_open;
};

// The picture before the call: a PNG whose header tells 20000 x 20000 pixels.
inline bool writeTooLarge(const QString& path)
{
    QFile file(path);
    const QByteArray data = badpictures::claimingPng(20000, 20000);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// ... and after it, in its place: a fine one.
inline bool replaceByFine(const QString& path)
{
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(kColour);
    QFile::remove(path);
    return image.save(path, "PNG");
}

// Whether the calling thread's event loop runs while `busy()` holds: a timer started
// now fires and finds it still true.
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

} // namespace heldreads
