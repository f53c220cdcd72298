// The library's side of a play window's drawing: the widget behind the
// native handle the program gave (found with QWidget::find on the GUI
// thread), its size and visibility kept in atomics by an event filter so
// that decode threads never touch a widget, and the delivery of finished
// pictures to the widget's slot presentFrame(QImage) with one picture pending
// at most (a newer one replaces it), clearFrame() when the video stops.
// Where the program shows on a local X server and the widget allows it (its
// property directPresentation), a picture is put straight onto the widget's
// native window (DirectPresenter) and the widget only keeps it for its own
// repaints, through its slot keepFrame(QImage).
// Without a QApplication in the process nothing is drawn: the link stays
// unresolved and reports the window as not shown.
#pragma once

#include "PlayStats.h"

#include <QImage>
#include <QPointer>
#include <QSize>

#include <atomic>
#include <memory>
#include <mutex>

class QWidget;

namespace telvo {

class SurfaceLink : public std::enable_shared_from_this<SurfaceLink>
{
public:
    // Any thread; the handle is resolved on the GUI thread.
    static std::shared_ptr<SurfaceLink> create(int window, void* handle, PlayStats* stats);
    ~SurfaceLink();

    int window() const { return m_window; }
    bool shown() const { return m_shown.load() && m_width.load() > 0 && m_height.load() > 0; }
    QSize size() const { return QSize(m_width.load(), m_height.load()); }

    // Any thread. Pictures of an older generation than the last clear() are
    // not drawn. statsEpoch: the counters' epoch when the picture's packet
    // was counted (PlayStats::epoch).
    void deliver(const QImage& picture, uint64_t generation, int64_t sentUs, uint64_t statsEpoch);
    void clear(uint64_t generation);

private:
    friend class SurfaceWatcher;
    SurfaceLink(int window, PlayStats* stats) : m_window(window), m_stats(stats) {}
    void resolve(void* handle);                // GUI thread
    void updateGeometry(bool shownEvent);      // GUI thread
    void presentPending();                     // GUI thread
    bool presentDirect(const QImage& picture); // GUI thread
    static bool postToGui(std::function<void()> fn);

    const int m_window;
    PlayStats* m_stats;
    std::atomic<int> m_width{0};
    std::atomic<int> m_height{0};
    std::atomic<bool> m_shown{false};
    QPointer<QWidget> m_surface; // GUI thread only
    // The native window last checked for direct presentation (GUI thread).
    quintptr m_directWindow = 0;
    QSize m_directSize;
    bool m_directAccepted = false;
    int m_directRecheck = 0;

    std::mutex m_mutex;
    QImage m_pending;
    int64_t m_pendingSentUs = 0;
    uint64_t m_pendingEpoch = 0;
    uint64_t m_pendingGeneration = 0;
    uint64_t m_clearedGeneration = 0;
    bool m_posted = false;
};

} // namespace telvo
