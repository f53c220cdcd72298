// The library's side of a play window's drawing: the widget behind the
// native handle the program gave (found with QWidget::find on the GUI
// thread), its size and visibility kept in atomics by an event filter so
// that decode threads never touch a widget, and the delivery of finished
// pictures to the widget's slot presentFrame(QImage) with one picture pending
// at most (a newer one replaces it), clearFrame() when the video stops.
// Where the program shows on a local X server and the widget allows it (its
// property directPresentation), the decode worker puts a picture straight onto
// the widget's native window (DirectPresenter): the GUI thread does nothing
// for it. The widget keeps such pictures for its own repaints through its slot
// keepFrame(QImage): the newest one when it is about to paint, a window's
// first at once, and all windows' newest every fifth of a second
// (KeptPictures), so that the GUI thread wakes for them five times a second,
// not once a picture. The link
// mirrors what the worker needs of the widget (native window, whether it
// allows direct pictures) from the GUI thread: on its events and at every
// hand-over.
// Without a QApplication in the process nothing is drawn: the link stays
// unresolved and reports the window as not shown.
#pragma once

#include "PlayStats.h"

#include <QImage>
#include <QMetaMethod>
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
    friend class KeptPictures;
    SurfaceLink(int window, PlayStats* stats) : m_window(window), m_stats(stats) {}
    void resolve(void* handle);           // GUI thread
    void updateGeometry(bool shownEvent); // GUI thread
    // Mirrors the widget's native window and whether it takes direct pictures.
    void refreshDirect();  // GUI thread
    void forgetSurface();  // GUI thread: the widget goes
    void presentPending(); // GUI thread
    void keepLatest();     // GUI thread: hands the newest direct picture to the widget
    // Puts the picture onto the native window; m_mutex held (decode worker).
    bool presentDirectLocked(const QImage& picture);
    static bool postToGui(std::function<void()> fn);

    const int m_window;
    PlayStats* m_stats;
    std::atomic<int> m_width{0};
    std::atomic<int> m_height{0};
    std::atomic<bool> m_shown{false};
    QPointer<QWidget> m_surface; // GUI thread only
    QMetaMethod m_keepFrame;     // the widget's slot keepFrame(QImage), if it has one

    std::mutex m_mutex;
    // The widget's native window and whether it takes pictures straight
    // (written on the GUI thread).
    quintptr m_nativeWindow = 0;
    bool m_directAllowed = false;
    // The native window and size last asked of the server (decode worker).
    quintptr m_checkedWindow = 0;
    QSize m_checkedSize;
    bool m_accepted = false;
    int m_recheck = 0;
    // The last picture put onto the window: held until the next one, so that
    // its block is not written again while the server may still read it.
    QImage m_directShown;
    QImage m_toKeep; // the newest direct picture the widget has not kept yet
    bool m_keepQueued = false;
    bool m_widgetHasPicture = false; // a direct picture went to the widget since the last clear
    QImage m_pending;
    int64_t m_pendingSentUs = 0;
    uint64_t m_pendingEpoch = 0;
    uint64_t m_pendingGeneration = 0;
    uint64_t m_clearedGeneration = 0;
    bool m_posted = false;
};

} // namespace telvo
