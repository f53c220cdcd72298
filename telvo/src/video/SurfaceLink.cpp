#include "SurfaceLink.h"

#include "DirectPresenter.h"
#include "MediaPacket.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace telvo {

// Watches the surface widget on the GUI thread: size, shown and hidden, its
// native window and its directPresentation property (looked at again on every
// paint, as a computed one changes without an event of its own).
class SurfaceWatcher : public QObject
{
public:
    SurfaceWatcher(QWidget* surface, std::weak_ptr<SurfaceLink> link)
        : QObject(surface), m_link(std::move(link))
    {
        surface->installEventFilter(this);
    }
    // Goes with the widget, before its native window does.
    ~SurfaceWatcher() override
    {
        if (auto link = m_link.lock())
            link->forgetSurface();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (auto link = m_link.lock())
                link->updateGeometry(event->type() != QEvent::Hide);
            break;
        case QEvent::WinIdChange:
        case QEvent::DynamicPropertyChange:
            if (auto link = m_link.lock())
                link->refreshDirect();
            break;
        // A computed property (text shown over the picture) changes with a
        // repaint: from that paint on, pictures go through the widget. The
        // widget paints the newest picture put onto its window.
        case QEvent::Paint:
            if (auto link = m_link.lock())
                link->keepLatest();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::weak_ptr<SurfaceLink> m_link;
};

// Hands the pictures the decode workers put straight onto windows to the
// widgets: all windows' newest pictures at once, every fifth of a second while
// pictures come. A widget about to paint gets its window's newest picture
// then (the watcher above), and a window's first picture goes at once; this
// keeps what the widget holds moving while nothing repaints, with a wake-up
// of the GUI thread every fifth of a second, not every picture.
class KeptPictures
{
public:
    static KeptPictures& instance()
    {
        // Never destroyed: links may go after static destruction began.
        static KeptPictures* const kept = new KeptPictures;
        return *kept;
    }

    // Any thread: the link has a picture for its widget to keep.
    void add(std::weak_ptr<SurfaceLink> link)
    {
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_links.push_back(std::move(link));
            post = !m_armed;
            m_armed = true;
        }
        if (post && !SurfaceLink::postToGui([this] { handOver(); })) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_links.clear();
            m_armed = false;
        }
    }

private:
    static constexpr int kIntervalMs = 200; // five frame intervals at 25 frames a second

    // GUI thread.
    void handOver()
    {
        std::vector<std::weak_ptr<SurfaceLink>> links;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            links.swap(m_links);
            if (links.empty()) {
                m_armed = false;
                return;
            }
        }
        for (const std::weak_ptr<SurfaceLink>& weak : links) {
            if (auto link = weak.lock())
                link->keepLatest();
        }
        // The next batch an interval from now; the one after an empty batch
        // is posted by the next picture.
        QTimer::singleShot(kIntervalMs, QCoreApplication::instance(), [this] { handOver(); });
    }

    std::mutex m_mutex;
    std::vector<std::weak_ptr<SurfaceLink>> m_links;
    bool m_armed = false; // a hand-over is posted or its timer runs
};

namespace {

QApplication* guiApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace

bool SurfaceLink::postToGui(std::function<void()> fn)
{
    QApplication* app = guiApplication();
    if (!app)
        return false;
    return QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

std::shared_ptr<SurfaceLink> SurfaceLink::create(int window, void* handle, PlayStats* stats)
{
    std::shared_ptr<SurfaceLink> link(new SurfaceLink(window, stats));
    QApplication* app = guiApplication();
    if (!app || !handle)
        return link; // nothing to draw into: the window counts as not shown
    if (QThread::currentThread() == app->thread()) {
        link->resolve(handle);
    } else {
        std::weak_ptr<SurfaceLink> weak = link;
        postToGui([weak, handle] {
            if (auto l = weak.lock())
                l->resolve(handle);
        });
    }
    return link;
}

SurfaceLink::~SurfaceLink() = default;

void SurfaceLink::resolve(void* handle)
{
    QWidget* surface = QWidget::find(static_cast<WId>(reinterpret_cast<quintptr>(handle)));
    if (!surface)
        return;
    m_surface = surface;
    const QMetaObject* meta = surface->metaObject();
    const int keep = meta->indexOfSlot("keepFrame(QImage)");
    m_keepFrame = keep >= 0 ? meta->method(keep) : QMetaMethod();
    DirectPresenter::instance().start();
    new SurfaceWatcher(surface, weak_from_this());
    updateGeometry(surface->isVisible());
}

void SurfaceLink::updateGeometry(bool shownEvent)
{
    if (!m_surface) {
        m_shown = false;
        return;
    }
    m_width = m_surface->width();
    m_height = m_surface->height();
    // A hidden window (also a minimised one, which stays "visible") gets its
    // Hide event; a Show or Resize asks the widget itself.
    m_shown = shownEvent && m_surface->isVisible();
    refreshDirect();
}

void SurfaceLink::refreshDirect()
{
    QWidget* surface = m_surface;
    const quintptr native = surface ? surface->internalWinId() : 0;
    const bool allowed = surface && native != 0 && m_keepFrame.isValid() &&
                         surface->property("directPresentation").toBool() &&
                         surface->devicePixelRatioF() == 1.0;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nativeWindow = native;
    m_directAllowed = allowed;
}

void SurfaceLink::forgetSurface()
{
    m_shown = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nativeWindow = 0;
    m_directAllowed = false;
}

void SurfaceLink::deliver(const QImage& picture, uint64_t generation, int64_t sentUs,
                          uint64_t statsEpoch)
{
    bool direct = false;
    bool keepNow = false;
    bool queueKeep = false;
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation < m_clearedGeneration)
            return;
        direct = presentDirectLocked(picture);
        if (direct) {
            m_directShown = picture;
            m_toKeep = picture;
            // The first picture since the window was cleared reaches the
            // widget at once; later ones with the next batch.
            keepNow = !m_widgetHasPicture;
            m_widgetHasPicture = true;
            queueKeep = !keepNow && !m_keepQueued;
            m_keepQueued = m_keepQueued || queueKeep;
        } else {
            if (!m_pending.isNull() && m_stats && m_stats->current(m_pendingEpoch))
                m_stats->window(m_window).framesReplaced.fetch_add(1, std::memory_order_relaxed);
            m_pending = picture;
            m_pendingSentUs = sentUs;
            m_pendingEpoch = statsEpoch;
            m_pendingGeneration = generation;
            post = !m_posted;
            m_posted = true;
        }
    }
    const bool counted = m_stats && m_stats->current(statsEpoch);
    if (counted)
        m_stats->window(m_window).framesDelivered.fetch_add(1, std::memory_order_relaxed);
    if (direct) {
        if (counted) {
            m_stats->window(m_window).framesPresented.fetch_add(1, std::memory_order_relaxed);
            if (sentUs > 0)
                m_stats->recordLatency(wallClockUs() - sentUs);
        }
        if (queueKeep)
            KeptPictures::instance().add(weak_from_this());
        if (keepNow) {
            std::weak_ptr<SurfaceLink> weak = weak_from_this();
            postToGui([weak] {
                if (auto l = weak.lock())
                    l->keepLatest();
            });
        }
        return;
    }
    if (post) {
        std::weak_ptr<SurfaceLink> weak = weak_from_this();
        if (!postToGui([weak] {
                if (auto l = weak.lock())
                    l->presentPending();
            })) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_posted = false;
            m_pending = QImage();
        }
    }
}

bool SurfaceLink::presentDirectLocked(const QImage& picture)
{
    DirectPresenter& presenter = DirectPresenter::instance();
    const QSize size = this->size();
    if (!m_directAllowed || m_nativeWindow == 0 || !shown() || picture.size() != size ||
        !presenter.available())
        return false;
    // The server learns a new size through Qt's own connection, possibly
    // after the first picture of that size: a window not taken is asked
    // again a little later.
    if (m_nativeWindow != m_checkedWindow || size != m_checkedSize ||
        (!m_accepted && ++m_recheck >= 25)) {
        m_checkedWindow = m_nativeWindow;
        m_checkedSize = size;
        m_recheck = 0;
        m_accepted = presenter.accepts(m_nativeWindow, size.width(), size.height());
    }
    return m_accepted && presenter.present(m_nativeWindow, picture);
}

void SurfaceLink::keepLatest()
{
    QImage picture;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_keepQueued = false;
        picture.swap(m_toKeep);
    }
    // The property may have changed without an event (a computed one).
    refreshDirect();
    if (!picture.isNull() && m_surface && m_keepFrame.isValid())
        m_keepFrame.invoke(m_surface, Qt::DirectConnection, Q_ARG(QImage, picture));
}

void SurfaceLink::presentPending()
{
    QImage picture;
    int64_t sentUs = 0;
    uint64_t epoch = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_posted = false;
        if (m_pendingGeneration < m_clearedGeneration)
            m_pending = QImage();
        picture.swap(m_pending);
        sentUs = m_pendingSentUs;
        epoch = m_pendingEpoch;
    }
    // A window that allows direct pictures again takes the next one so.
    refreshDirect();
    if (picture.isNull() || !m_surface)
        return;
    QMetaObject::invokeMethod(m_surface, "presentFrame", Qt::DirectConnection,
                              Q_ARG(QImage, picture));
    if (m_stats && m_stats->current(epoch)) {
        m_stats->window(m_window).framesPresented.fetch_add(1, std::memory_order_relaxed);
        if (sentUs > 0)
            m_stats->recordLatency(wallClockUs() - sentUs);
    }
}

void SurfaceLink::clear(uint64_t generation)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clearedGeneration = std::max(m_clearedGeneration, generation);
        m_pending = QImage();
        m_toKeep = QImage();
        m_directShown = QImage();
        m_widgetHasPicture = false;
    }
    std::weak_ptr<SurfaceLink> weak = weak_from_this();
    postToGui([weak] {
        auto l = weak.lock();
        if (l && l->m_surface)
            QMetaObject::invokeMethod(l->m_surface, "clearFrame", Qt::DirectConnection);
    });
}

} // namespace telvo
