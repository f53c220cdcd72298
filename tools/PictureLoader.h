#pragma once

#include "tools/PictureFile.h"

#include <QFutureWatcher>
#include <QObject>

// Reads and decodes pictures for a widget on a worker thread, so that neither a large
// picture nor a slow file ever holds up the GUI thread: nothing of the file is read on
// the calling thread, not even its header. At most one decode runs per loader; a newer
// request replaces one that waits, and only the newest request's picture is delivered,
// refused ones too (with their verdict).
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    explicit PictureLoader(QObject* parent = nullptr);
    ~PictureLoader() override;

    // Decodes `path` at the size `fit` gives it in `room` (see picturefile::decode);
    // loaded() follows.
    void load(const QString& path, const QSize& room,
              picturefile::Fit fit = picturefile::stretched);
    // Nothing asked so far is delivered any more.
    void cancel();
    // Whether a picture asked for has not been delivered yet.
    bool pending() const { return m_delivered != m_asked; }

signals:
    void loaded(const QString& path, const picturefile::Decoded& picture);

private:
    struct Request
    {
        QString path; // as asked, and delivered
        QString file; // the same, absolute
        QSize room;
        picturefile::Fit fit = picturefile::stretched;
        quint64 number = 0;
    };
    void start(const Request& request);
    void onFinished();

    QFutureWatcher<picturefile::Decoded> m_watcher;
    // From a start until its end is handled. A decode may have ended before: the
    // watcher's end then waits in the event queue, and no other decode is given to the
    // watcher meanwhile (it would take that end for its own).
    bool m_busy = false;
    Request m_running;
    Request m_waiting;
    bool m_hasWaiting = false;
    quint64 m_asked = 0;     // number of the newest request
    quint64 m_delivered = 0; // ... of the newest one delivered or cancelled
};
