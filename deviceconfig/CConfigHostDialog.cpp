/*
 * Holds the tab list as entries that pair a description with a page, and turns it into real tabs
 * when the hidden dialog is shown. Pages are created with the tab widget as parent and outlive a
 * rebuild, so an entry can keep its page while its tab is absent. The buttons reach a page through
 * currentPage() and its onSaveConfig() slot, which gives no result back.
 */
#include "CConfigHostDialog.h"

#include "CConfigPageBase.h"
#include "widgets/FramelessDialogFrame.h"
#include "widgets/LayoutWidth.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

CConfigHostDialog::CConfigHostDialog(QWidget* parent, const QString& title)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_tabs(new QTabWidget(this)),
      m_apply(new QToolButton(this)), m_ok(new QToolButton(this)), m_cancel(new QToolButton(this))
{
    setWindowTitle(title);
    new FramelessDialogFrame(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, FramelessDialogFrame::kTitleBarBottom + 6, 8, 8);
    layout->addWidget(m_tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_apply->setObjectName(QStringLiteral("toolButtonApply"));
    m_ok->setObjectName(QStringLiteral("toolButtonOK"));
    m_cancel->setObjectName(QStringLiteral("toolButtonCancel"));
    m_apply->setText(tr("Apply"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
    for (QToolButton* b : {m_apply, m_ok, m_cancel}) {
        b->setMinimumSize(72, 26);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_apply, &QToolButton::clicked, this, &CConfigHostDialog::onApply);
    connect(m_ok, &QToolButton::clicked, this, &CConfigHostDialog::onOK);
    connect(m_cancel, &QToolButton::clicked, this, &CConfigHostDialog::onCancel);
}

void CConfigHostDialog::addTab(Tab tab)
{
    // Only stores the description: a tab added while the dialog is open appears when it is next
    // shown after being hidden.
    m_entries.push_back({std::move(tab), nullptr});
}

CConfigPageBase* CConfigHostDialog::currentPage() const
{
    // Null when there are no tabs, which makes Apply do nothing and OK just close.
    return qobject_cast<CConfigPageBase*>(m_tabs->currentWidget());
}

void CConfigHostDialog::onApply()
{
    if (CConfigPageBase* page = currentPage())
        page->onSaveConfig();
}

void CConfigHostDialog::onOK()
{
    onApply();
    accept();
}

void CConfigHostDialog::onCancel()
{
    reject();
}

void CConfigHostDialog::rebuildTabs()
{
    // Takes the pages out without deleting them; the loop below puts back those whose condition
    // holds now, in list order.
    m_tabs->clear();
    for (Entry& entry : m_entries) {
        if (entry.tab.shown && !entry.tab.shown()) {
            if (entry.page)
                entry.page->hide();
            continue;
        }
        if (!entry.page)
            entry.page = entry.tab.create(m_tabs);
        // A factory may give no page; the entry then gets no tab, and the factory is asked again
        // at the next rebuild.
        if (!entry.page)
            continue;
        m_tabs->addTab(entry.page, entry.tab.caption);
    }
}

void CConfigHostDialog::setVisible(bool visible)
{
    // Rebuilt while hidden: once shown, removing and adding the tabs would hide and show
    // the current page again, and each showing of a page asks the device for its record.
    if (visible && !isVisible()) {
        rebuildTabs();
        // A page that needs more width than the dialog's usual size at the program's
        // font widens the dialog.
        layoutwidth::widenToLayout(this);
    }
    QDialog::setVisible(visible);
}

#include "moc_CConfigHostDialog.cpp"
