/*
 * Places slanted tabs side by side, each overlapping its neighbour by kSlant pixels, and scrolls
 * by hiding tabs at the left end. m_firstVisible is the first tab laid out, m_totalWidth counts
 * the steps of the tabs, and m_nextX is where a further tab would go after scrolling. Both widths
 * are compared with m_availableWidth, which resizeEvent sets. A tab's place in the list is also
 * its id in the button group and the index it reports, so removeTab has to renumber the tabs
 * behind it.
 */
#include "CParalleTabBar.h"

#include "VideoGridResources.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

// The font is set before any text, because fitToHeight measures with it.
CParalleButton::CParalleButton(QWidget* parent) : QToolButton(parent)
{
    QFont f = font();
    f.setPointSize(12);
    f.setFamily(QStringLiteral("Helvetica Neue"));
    setFont(f);
    setFocusPolicy(Qt::NoFocus);
}

// Hides the base method, which is not virtual: a call through a QToolButton pointer would set the
// text without refitting the width.
void CParalleButton::setText(const QString& text)
{
    QToolButton::setText(text);
    fitToHeight(height());
}

// Text 60 wide with a line height of 18 gives, for h = 22, a width of 60 + 4 + 25 = 89. A height
// too small for the text leaves the size alone.
void CParalleButton::fitToHeight(int h)
{
    const QFontMetrics fm(font());
    const int lineHeight = fm.height();
    if (h < lineHeight)
        return;
    resize(fm.horizontalAdvance(text()) + (h - lineHeight) + 25, h);
}

// For 89 by 22 the corners are (12,0), (0,22), (77,22) and (89,0), so the next tab's left slant
// fits this one's right slant.
QPolygon CParalleButton::shape() const
{
    const int w = width();
    const int h = height();
    return QPolygon({QPoint(kSlant, 0), QPoint(0, h), QPoint(w - kSlant, h), QPoint(w, 0)});
}

// Draws the left slant only; between two tabs, the right-hand one supplies the dividing line.
void CParalleButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::gray);
    painter.drawLine(QPoint(kSlant, 0), QPoint(0, height()));
}

void CParalleButton::resizeEvent(QResizeEvent* event)
{
    const bool heightChanged = event->oldSize().height() != event->size().height();
    QToolButton::resizeEvent(event);
    // The mask also limits mouse hits, so a click in an overlapped corner goes to the neighbour it
    // visually belongs to.
    setMask(QRegion(shape()));
    // fitToHeight resizes again and re-enters this method, but with the same height, which ends
    // the recursion. A negative old height marks a first size, which needs no refit.
    if (heightChanged && event->oldSize().height() >= 0)
        fitToHeight(height());
}

void CParalleButton::mouseReleaseEvent(QMouseEvent* event)
{
    QToolButton::mouseReleaseEvent(event);
    // QToolButton turns only the left button into clicked, so the right one gets its own signal.
    if (event->button() == Qt::RightButton)
        emit RClicked(m_index);
}

CParalleTabBar::CParalleTabBar(QWidget* parent) : QFrame(parent)
{
    ensureVideoGridResources();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Exclusive by default: checking one tab unchecks the one before.
    m_group = new QButtonGroup(this);

    m_closeButton = new QToolButton(this);
    m_closeButton->setFixedSize(17, 16);
    m_closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeButton->setStyleSheet(
        QStringLiteral("QToolButton{border:0px; border-radius:0px; background:transparent;}"
                       "QToolButton:hover,QToolButton:pressed{border:1px solid blue; "
                       "background:rgba(82,89,210,160);}"));

    m_previousButton = new QToolButton(this);
    m_previousButton->setFixedWidth(15);
    m_previousButton->setIcon(QIcon(QStringLiteral(":/Resources/arrowLeft.png")));
    m_previousButton->setStyleSheet(QStringLiteral("border-radius:0px;"));
    m_previousButton->hide();

    m_nextButton = new QToolButton(this);
    m_nextButton->setFixedWidth(15);
    m_nextButton->setIcon(QIcon(QStringLiteral(":/Resources/arrowRight.png")));
    m_nextButton->setStyleSheet(QStringLiteral("border-radius:0px;"));
    m_nextButton->hide();

    connect(m_group, &QButtonGroup::idClicked, this, &CParalleTabBar::clicked);
    connect(m_closeButton, &QToolButton::clicked, this, &CParalleTabBar::closedClicked);
    connect(m_previousButton, &QToolButton::clicked, this, &CParalleTabBar::onPreOne);
    connect(m_nextButton, &QToolButton::clicked, this, &CParalleTabBar::onNxtOne);
}

void CParalleTabBar::showArrows(bool show)
{
    m_previousButton->setVisible(show);
    m_nextButton->setVisible(show);
    if (show) {
        // Tabs added later lie above older children, so the arrows have to be lifted over them.
        m_previousButton->raise();
        m_nextButton->raise();
    }
}

// Starts at x = 0 with the first visible tab: widths of 89 and 101 put the tabs at 0 and 77.
// m_nextX is left to the callers.
void CParalleTabBar::relayout()
{
    int x = 0;
    for (int i = m_firstVisible; i < m_tabs.size(); ++i) {
        CParalleButton* tab = m_tabs.at(i);
        tab->move(x, 0);
        if (tab->height() != height())
            tab->fitToHeight(height());
        x += tab->width() - CParalleButton::kSlant;
    }
}

void CParalleTabBar::addTab(const QString& text)
{
    auto* tab = new CParalleButton(this);
    tab->setText(text);
    tab->fitToHeight(height());
    tab->setCheckable(true);
    // The list has not grown yet, so its size is the new tab's index, here and in setIndex below.
    m_group->addButton(tab, m_tabs.size());
    tab->move(m_nextX, 0);
    tab->show();
    tab->setIndex(m_tabs.size());
    m_tabs.append(tab);
    const int step = tab->width() - CParalleButton::kSlant;
    m_totalWidth += step;
    m_nextX += step;
    m_closeButton->raise();
    if (m_totalWidth > m_availableWidth)
        showArrows(true);
    connect(tab, &CParalleButton::RClicked, this, &CParalleTabBar::RClicked);
}

// Deletes the tab at once, so a direct handler of that tab's own signals must not call it;
// closedClicked comes from another button. No new current tab is chosen: the caller does that with
// setCurrentTab.
void CParalleTabBar::removeTab(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    CParalleButton* tab = m_tabs.takeAt(index);
    const int step = tab->width() - CParalleButton::kSlant;
    m_totalWidth -= step;
    m_nextX -= step;
    m_group->removeButton(tab);
    delete tab;
    // The tabs behind the removed one move up: their positions, ids and places.
    for (int i = index; i < m_tabs.size(); ++i) {
        // After tab 1 of four is removed, the old tabs 2 and 3 become 1 and 2.
        m_tabs.at(i)->setIndex(i);
        m_group->setId(m_tabs.at(i), i);
    }
    if (m_firstVisible > m_tabs.size())
        m_firstVisible = m_tabs.size();
    relayout();
    if (m_nextX > m_availableWidth)
        return;
    // Brings hidden tabs back while there is room. With 200 available and m_nextX at 130, a tab
    // with a step of 77 returns and ends the loop at 207. The body runs at least once, so the
    // arrows are checked even when nothing is hidden.
    do {
        if (m_firstVisible > 0) {
            --m_firstVisible;
            CParalleButton* back = m_tabs.at(m_firstVisible);
            m_nextX += back->width() - CParalleButton::kSlant;
            back->show();
            relayout();
        }
        if (m_totalWidth <= m_availableWidth) {
            showArrows(false);
            break;
        }
    } while (m_nextX <= m_availableWidth && m_firstVisible > 0);
}

bool CParalleTabBar::setCurrentTab(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return false;
    // Checking by code does not emit clicked, so the caller gets no echo.
    m_tabs.at(index)->setChecked(true);
    // The first tab offers no close button. A user's click does not pass through here, so the
    // button follows once the receiver of clicked calls this method.
    m_closeButton->setVisible(index != 0);
    return true;
}

void CParalleTabBar::onPreOne()
{
    if (m_firstVisible <= 0)
        return;
    --m_firstVisible;
    CParalleButton* tab = m_tabs.at(m_firstVisible);
    m_nextX += tab->width() - CParalleButton::kSlant;
    tab->show();
    relayout();
}

// Stops once the remaining tabs fit: with 200 available, 231 and a step of 77 become 154, and the
// next click does nothing.
void CParalleTabBar::onNxtOne()
{
    if (m_nextX <= m_availableWidth || m_firstVisible >= m_tabs.size())
        return;
    CParalleButton* tab = m_tabs.at(m_firstVisible);
    tab->hide();
    m_nextX -= tab->width() - CParalleButton::kSlant;
    ++m_firstVisible;
    relayout();
}

void CParalleTabBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The last 70 pixels are kept for the arrows and the close button: a bar 400 wide leaves 330
    // for tabs.
    m_availableWidth = width() - 70;
    relayout();
    m_closeButton->move(width() - 23, (height() - 16) / 2);
    m_previousButton->setFixedHeight(height());
    m_nextButton->setFixedHeight(height());
    m_previousButton->move(width() - 48, 0);
    m_nextButton->move(width() - 34, 0);
    showArrows(m_totalWidth > m_availableWidth);
}

CWndTabBar::CWndTabBar(QWidget* parent) : CParalleTabBar(parent)
{
    // Tabs take their height from the bar, so this fixes theirs too.
    setFixedHeight(22);
}

#include "moc_CParalleTabBar.cpp"
