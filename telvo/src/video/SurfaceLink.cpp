#include "SurfaceLink.h"

#include "DirectPresenter.h"
#include "MediaPacket.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>

namespace telvo {

// Watches the surface widget on the GUI thread: size, shown and hidden.
class SurfaceWatcher : public QObject
{
public:
    SurfaceWatcher(QWidget* surface, std::weak_ptr<SurfaceLink> link)
        : QObject(surface), m_link(std::move(link))
    {
        surface->installEventFilter(this);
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
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::weak_ptr<SurfaceLink> m_link;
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
}

void SurfaceLink::deliver(const QImage& picture, uint64_t generation, int64_t sentUs,
                          uint64_t statsEpoch)
{
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation < m_clearedGeneration)
            return;
        if (!m_pending.isNull() && m_stats && m_stats->current(m_pendingEpoch))
            m_stats->window(m_window).framesReplaced.fetch_add(1, std::memory_order_relaxed);
        m_pending = picture;
        m_pendingSentUs = sentUs;
        m_pendingEpoch = statsEpoch;
        m_pendingGeneration = generation;
        if (!m_posted) {
            m_posted = true;
            post = true;
        }
    }
    if (m_stats && m_stats->current(statsEpoch))
        m_stats->window(m_window).framesDelivered.fetch_add(1, std::memory_order_relaxed);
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
    if (picture.isNull() || !m_surface)
        return;
    if (!presentDirect(picture))
        QMetaObject::invokeMethod(m_surface, "presentFrame", Qt::DirectConnection,
                                  Q_ARG(QImage, picture));
    if (m_stats && m_stats->current(epoch)) {
        m_stats->window(m_window).framesPresented.fetch_add(1, std::memory_order_relaxed);
        if (sentUs > 0)
            m_stats->recordLatency(wallClockUs() - sentUs);
    }
}

bool SurfaceLink::presentDirect(const QImage& picture)
{
    DirectPresenter& presenter = DirectPresenter::instance();
    QWidget* surface = m_surface;
    if (!presenter.available() || !surface->property("directPresentation").toBool() ||
        surface->devicePixelRatioF() != 1.0 || picture.size() != surface->size())
        return false;
    const quintptr window = surface->internalWinId();
    if (window == 0)
        return false;
    // The server learns a new size through Qt's own connection, possibly
    // after the first picture of that size: a window not taken is asked
    // again a little later.
    if (window != m_directWindow || surface->size() != m_directSize ||
        (!m_directAccepted && ++m_directRecheck >= 25)) {
        m_directWindow = window;
        m_directSize = surface->size();
        m_directRecheck = 0;
        m_directAccepted = presenter.accepts(window, m_directSize.width(), m_directSize.height());
    }
    if (!m_directAccepted || !presenter.present(window, picture))
        return false;
    QMetaObject::invokeMethod(surface, "keepFrame", Qt::DirectConnection, Q_ARG(QImage, picture));
    return true;
}

void SurfaceLink::clear(uint64_t generation)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clearedGeneration = std::max(m_clearedGeneration, generation);
        m_pending = QImage();
    }
    std::weak_ptr<SurfaceLink> weak = weak_from_this();
    postToGui([weak] {
        auto l = weak.lock();
        if (l && l->m_surface)
            QMetaObject::invokeMethod(l->m_surface, "clearFrame", Qt::DirectConnection);
    });
}

} // namespace telvo
