/*
 * Lays out a page's form on a grid, with labels in column 0 and their controls in column 1. m_row
 * is the next free row, so the last row is m_row - 1, and m_column is the next free column beside
 * it. Adding a row sets m_column back to 2. besideLast and unitAfterLast act on the row added
 * last, so they must follow it directly, and finish comes after all rows.
 */
#include "NetworkForm.h"

#include <QHBoxLayout>
#include <QSpacerItem>

namespace {

constexpr int kNarrowWidth = 150;

} // namespace

NetworkForm::NetworkForm(QWidget* page, Fields fields)
    : m_page(page), m_grid(new QGridLayout(page)), m_fields(fields)
{
    m_grid->setContentsMargins(24, 24, 24, 12);
    m_grid->setVerticalSpacing(10);
}

QLineEdit* NetworkForm::edit(const QString& label, const char* name, int minimumWidth)
{
    auto* text = new QLabel(label, m_page);
    text->setObjectName(QStringLiteral("label_%1").arg(QLatin1String(name)));
    auto* edit = new QLineEdit(m_page);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(minimumWidth);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    if (m_fields == Narrow)
        edit->setMaximumWidth(kNarrowWidth);
    m_grid->addWidget(text, m_row, 0);
    m_grid->addWidget(edit, m_row, 1);
    ++m_row;
    m_column = 2;
    return edit;
}

QLineEdit* NetworkForm::password(const QString& label, const char* name)
{
    QLineEdit* e = edit(label, name);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

QComboBox* NetworkForm::combo(const QString& label, const char* name)
{
    auto* text = new QLabel(label, m_page);
    auto* box = new QComboBox(m_page);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(150);
    if (m_fields == Narrow)
        box->setMaximumWidth(kNarrowWidth);
    m_grid->addWidget(text, m_row, 0);
    m_grid->addWidget(box, m_row, 1);
    ++m_row;
    m_column = 2;
    return box;
}

QCheckBox* NetworkForm::check(const QString& text, const char* name, bool beside)
{
    auto* box = new QCheckBox(text, m_page);
    box->setObjectName(QLatin1String(name));
    // On an empty grid there is no row to stand beside, so the first box gets its own row even
    // when beside is set.
    if (beside && m_row > 0) {
        besideLast(box);
    } else {
        m_grid->addWidget(box, m_row, 0, 1, 2);
        ++m_row;
        m_column = 2;
    }
    return box;
}

void NetworkForm::wide(QWidget* widget)
{
    m_grid->addWidget(widget, m_row++, 0, 1, 2);
    m_column = 2;
}

void NetworkForm::besideLast(QWidget* widget)
{
    m_grid->addWidget(widget, m_row - 1, m_column++);
}

void NetworkForm::unitAfterLast(QWidget* unit)
{
    QLayoutItem* item = m_row > 0 ? m_grid->itemAtPosition(m_row - 1, 1) : nullptr;
    QWidget* field = item ? item->widget() : nullptr;
    // A cell that already holds a layout has no widget, so a second unit for the same field goes
    // to the next column instead.
    if (!field) {
        besideLast(unit);
        return;
    }
    m_grid->removeWidget(field);
    auto* cell = new QHBoxLayout;
    cell->addWidget(field);
    cell->addWidget(unit);
    cell->addStretch();
    m_grid->addLayout(cell, m_row - 1, 1);
}

void NetworkForm::finish()
{
    // Column 8 leaves columns 2 to 7 for widgets set beside a row.
    m_grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 8);
    // The row number is read here, so a row added after this would share the spacer's row.
    m_grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), m_row,
                    0);
}
