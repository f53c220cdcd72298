/*
 * Lays fixed-size tool buttons in one row and registers each in a button group, whose idClicked
 * signal is passed on as btnClicked. The id, given by the caller or drawn from the counter, is the
 * key for later lookups; hiding or enabling an id that has no button does nothing.
 */
#include "CButtonPanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
int g_nextButtonId = 1;
}

CButtonPanel::CButtonPanel(QWidget* parent)
    : QWidget(parent), m_row(new QHBoxLayout), m_group(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_row->setSpacing(0);
    layout->addLayout(m_row);
    connect(m_group, &QButtonGroup::idClicked, this, &CButtonPanel::btnClicked);
}

int CButtonPanel::addButton(const QString& text, const QString& whatsThis, QIcon icon, int id,
                            QSize size)
{
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(icon);
    // The icon leaves the text under it a line of its own: an icon as large as
    // the button would push the text out.
    const int side =
        qMax(16, qMin(size.width(), size.height() - button->fontMetrics().height() - 12));
    // An 80 by 85 button with a text height of 15 gets min(80, 85 - 15 - 12) = 58; a very small
    // button still gets 16.
    button->setIconSize(QSize(side, side));
    button->setFixedSize(size);
    button->installEventFilter(this);
    button->setWhatsThis(whatsThis);
    button->setContentsMargins(0, 0, 0, 0);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addWidget(button);
    // The caller must keep the returned id, as it is the only handle to the button.
    const int used = id == -1 ? g_nextButtonId++ : id;
    m_group->addButton(button, used);
    return used;
}

QAbstractButton* CButtonPanel::button(int id) const
{
    return m_group->button(id);
}

void CButtonPanel::setButtonHidden(int id, bool hidden)
{
    if (QAbstractButton* b = m_group->button(id))
        b->setHidden(hidden);
}

void CButtonPanel::setButtonEnabled(int id, bool enabled)
{
    if (QAbstractButton* b = m_group->button(id))
        b->setEnabled(enabled);
}

#include "moc_CButtonPanel.cpp"
