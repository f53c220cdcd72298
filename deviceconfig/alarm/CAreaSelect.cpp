/*
 * Lets the user mark cells on a grid over a picture and converts them from and to one mask word
 * per row. setRegion() keeps the masks and the size; showing the dialog decodes them into the area
 * widget's cells, clicks and drags change only those cells, and OK encodes them back for
 * getRegion(). The masks therefore stay as they were until OK, and Cancel needs no undo, because
 * the next show decodes them again.
 */
#include "CAreaSelect.h"

#include "widgets/DialogPlacement.h"
#include "widgets/FramelessDialogFrame.h"
#include "widgets/TextFit.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QToolButton>

using namespace motionregion;

namespace {
// The legend label's style sheet in CAreaSelect repeats this colour, so change both together.
const QColor kSelected(143, 197, 254);
}

CMotionDetectArea::CMotionDetectArea(QWidget* parent) : QWidget(parent) {}

void CMotionDetectArea::setGrid(int rows, int columns)
{
    if (rows < 1 || columns < 1) {
        // No region: no cells to show or click, rather than the last grid.
        m_rows = 0;
        m_columns = 0;
        return;
    }
    // Too large a size leaves the previous grid in place, whereas one below 1 clears it.
    if (rows > kMaxEditorCells || columns > kMaxEditorCells)
        return;
    m_rows = rows;
    m_columns = columns;
}

void CMotionDetectArea::selectAll()
{
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            setCell(r, c, true);
    update();
}

void CMotionDetectArea::setPicture(const QString& path)
{
    m_picturePath = path;
    m_picture = QPixmap(path); // a file that does not load leaves no picture
}

Cell CMotionDetectArea::hit(QPoint p) const
{
    return hitTest(width(), height(), m_rows, m_columns, p);
}

void CMotionDetectArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_picture.isNull())
        p.drawPixmap(rect(), m_picture);
    // No brush is set, so drawRect adds only the outline and the picture shows through unselected
    // cells. The fill comes first so that the white lines stay on top.
    p.setPen(QPen(Qt::white, 3));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            const QRect cellRect =
                motionregion::cellRect(width(), height(), m_rows, m_columns, r, c);
            if (cell(r, c))
                p.fillRect(cellRect, kSelected);
            p.drawRect(cellRect);
        }
}

// Toggles the cell under the pointer and keeps it as the anchor of a drag. No repaint is requested
// here; the change is painted on release or at the next accepted drag step.
void CMotionDetectArea::mousePressEvent(QMouseEvent* event)
{
    m_last = event->pos();
    m_press = hit(event->pos());
    if (m_press.isValid())
        setCell(m_press.row, m_press.column, !cell(m_press.row, m_press.column));
}

void CMotionDetectArea::mouseMoveEvent(QMouseEvent* event)
{
    const int cw = m_columns > 0 ? width() / m_columns : 0;
    const int ch = m_rows > 0 ? height() / m_rows : 0;
    const QPoint d = event->pos() - m_last;
    // A step counts once the pointer has moved more than a cell's width or height since the last
    // one: with 10 columns on 470 pixels, 47 is still ignored and 48 is taken.
    if (event->buttons() == Qt::NoButton || !m_press.isValid() ||
        (qAbs(d.x()) <= cw && qAbs(d.y()) <= ch)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Updated even when the pointer is outside the cells. m_press stays put, so each step is
    // worked out from the pressed cell to the current one.
    m_last = event->pos();
    const Cell current = hit(event->pos());
    if (!current.isValid())
        return;
    applyDrag(m_cells, dragStep(m_press, current));
    repaint();
    QWidget::mouseMoveEvent(event);
}

void CMotionDetectArea::mouseReleaseEvent(QMouseEvent* event)
{
    repaint();
    QWidget::mouseReleaseEvent(event);
}

CAreaSelect::CAreaSelect(QWidget* parent)
    : QDialog(parent, (Qt::Dialog | Qt::FramelessWindowHint) & ~Qt::WindowContextHelpButtonHint)
{
    setWindowTitle(tr("Select area"));
    setFixedSize(472, 382);
    new FramelessDialogFrame(this);
    m_area = new CMotionDetectArea(this);
    m_area->setObjectName(QStringLiteral("motionDetectArea"));
    m_area->setGeometry(0, 50, 470, 270);

    auto* bar = new QWidget(this);
    bar->setGeometry(0, 330, 471, 40);
    auto* grid = new QGridLayout(bar);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 4, 11, 4);
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        return b;
    };
    QToolButton* all = button("toolButtonSelectAll", tr("Select All"));
    all->setFixedWidth(70);
    all->setMinimumHeight(25);
    textfit::fitButtonToText(all); // wider than 70 where "Select All" needs it
    QToolButton* ok = button("toolButtonOK", tr("OK"));
    QToolButton* cancel = button("toolButtonCancel", tr("Cancel"));
    for (QToolButton* b : {ok, cancel})
        b->setMinimumSize(91, 31);
    auto* legend = new QLabel(tr("Select"), this);
    legend->setObjectName(QStringLiteral("labelSelect"));
    legend->setMinimumSize(50, 20);
    auto* colour = new QLabel(this);
    colour->setObjectName(QStringLiteral("labelSelectColor"));
    colour->setMinimumSize(30, 20);
    colour->setStyleSheet(QStringLiteral("QLabel{background-color:rgb(143,197,254);}"));
    // The empty columns 0 and 6 share the spare width, which keeps the controls centred in the
    // bar.
    grid->setColumnStretch(0, 1);
    grid->addWidget(all, 0, 1);
    grid->addWidget(ok, 0, 2);
    grid->addWidget(cancel, 0, 3);
    grid->addWidget(legend, 0, 4);
    grid->addWidget(colour, 0, 5);
    grid->setColumnStretch(6, 1);

    centreOnDesktop(this);
    connect(all, &QToolButton::clicked, this, &CAreaSelect::onSelectAll);
    connect(ok, &QToolButton::clicked, this, &CAreaSelect::onbtnOK);
    connect(cancel, &QToolButton::clicked, this, &CAreaSelect::onbtnCancel);
}

// `masks` is null, for an empty selection, or points to kRegionRows words. A dialog already open
// keeps its cells, since they are decoded only on show.
void CAreaSelect::setRegion(int64_t rows, int64_t columns, const uint32_t* masks)
{
    m_masks.fill(0);
    m_size = clampedRegion(rows, columns);
    if (masks) // all 32 rows: those past the region go back as received
        std::copy(masks, masks + kRegionRows, m_masks.begin());
}

void CAreaSelect::getRegion(uint32_t* masks) const
{
    if (masks)
        std::copy(m_masks.begin(), m_masks.end(), masks);
}

void CAreaSelect::setPicture(const QString& path)
{
    m_area->setPicture(path);
}

void CAreaSelect::refreshGrid()
{
    m_area->setGrid(m_size.rows, m_size.columns);
    // A copy: the masks are decoded into it and then handed back cell by cell within the region.
    Cells cells = m_area->cells();
    cellsFromMasks(cells, m_size, m_masks);
    for (int r = 0; r < m_size.rows; ++r)
        for (int c = 0; c < m_size.columns; ++c)
            m_area->setCell(r, c, cellAt(cells, r, c));
}

void CAreaSelect::showEvent(QShowEvent* event)
{
    refreshGrid();
    QDialog::showEvent(event);
}

void CAreaSelect::onbtnOK()
{
    // Encoded before accept(), so that code reacting to the accepted dialog reads the new masks.
    masksFromCells(m_masks, m_size, m_area->cells());
    accept();
}

void CAreaSelect::onbtnCancel()
{
    close();
}

void CAreaSelect::onSelectAll()
{
    m_area->selectAll();
}

#include "moc_CAreaSelect.cpp"
