/*
 * Measures a dialog from inside its own modal event loop. The button click blocks until the dialog
 * closes, so the work happens in an application-wide event filter that catches the first paint of
 * an enabled page. A zero timer then records the elapsed time and either moves to the next tab or
 * rejects the dialog, which lets the click return. A guard timer ends a run that stalls.
 */
#include "DialogTimes.h"

#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CConfigHostDialog.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

namespace {

class DialogWatch : public QObject
{
public:
    DialogWatch(CDeviceConfigWidget& window, int function, bool allTabs)
        : m_window(window), m_function(function), m_allTabs(allTabs)
    {
    }

    DialogTimes run(int timeoutMs)
    {
        QAbstractButton* button = m_window.panel()->buttons()->button(m_function);
        if (!button || !button->isEnabled()) {
            m_times.error = QStringLiteral("no button");
            return m_times;
        }
        // Installed on the application before the click, because the filter finds the dialog only
        // once paint events arrive.
        qApp->installEventFilter(this);
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [this] {
            m_times.error = QStringLiteral("not painted with its record in time");
            if (m_dialog)
                m_dialog->reject();
        });
        // One limit for the whole run, all tabs together, not for each page.
        guard.start(timeoutMs);
        m_clock.start();
        button->click(); // returns once the dialog closed
        qApp->removeEventFilter(this);
        if (m_dialog)
            m_times.title = m_dialog->windowTitle();
        return m_times;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_painted || !watched->isWidgetType())
            return false;
        if (!m_dialog)
            m_dialog = m_window.host(m_function);
        QWidget* page = currentPage();
        auto* widget = static_cast<QWidget*>(watched);
        // The null test of the page comes first: without a dialog there is no page, so m_dialog is
        // not dereferenced.
        if (!page || !m_dialog->isVisible() || (widget != page && !page->isAncestorOf(widget)) ||
            !ready(page))
            return false;
        // The frame goes out after this paint: the time is taken then.
        m_painted = true;
        QTimer::singleShot(0, this, [this] { stepPainted(); });
        return false;
    }

private:
    CConfigHostDialog* host() const { return qobject_cast<CConfigHostDialog*>(m_dialog.data()); }

    QWidget* currentPage() const
    {
        if (!m_dialog)
            return nullptr;
        // A dialog that is not a CConfigHostDialog counts as a single page.
        return host() ? host()->tabs()->currentWidget() : m_dialog.data();
    }

    // A page shows its overlay and takes no input until its record is in
    // (read-only pages, the system version and the log, have no record of
    // their own to load).
    static bool ready(QWidget* page) { return page->isEnabled(); }

    void stepPainted()
    {
        m_times.ms.push_back(m_clock.nsecsElapsed() / 1e6);
        CConfigHostDialog* h = host();
        m_times.tabs << (h ? h->tabs()->tabText(h->tabs()->currentIndex()) : QString());
        const int next = h ? h->tabs()->currentIndex() + 1 : 0;
        // With three tabs, next is 1, then 2, then 3, which fails the test and closes the dialog.
        if (m_allTabs && h && next < h->tabs()->count() && m_times.error.isEmpty()) {
            // Cleared before the tab changes, or the new page's paint would be ignored.
            m_painted = false;
            m_clock.restart();
            h->tabs()->setCurrentIndex(next);
            return;
        }
        m_dialog->reject();
    }

    CDeviceConfigWidget& m_window;
    const int m_function;
    const bool m_allTabs;
    QPointer<QDialog> m_dialog;
    QElapsedTimer m_clock;
    bool m_painted = false;
    DialogTimes m_times;
};

} // namespace

DialogTimes timeDialog(CDeviceConfigWidget& window, int function, bool allTabs, int timeoutMs)
{
    // One watch per call, since m_painted stays set after the last page and m_times accumulates.
    DialogWatch watch(window, function, allTabs);
    return watch.run(timeoutMs);
}
