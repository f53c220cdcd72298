// A rectangle over the overlay page's picture that the user moves by dragging
// its inside and resizes by its edges and three corners, always inside its
// bounds; with an optional close button that hides it. CRegionalCoverageWidget
// is the privacy mask: white, with the close button.
#pragma once

#include "OverlayGeometry.h"

#include <QWidget>

class QToolButton;

class CFramelessWidget : public QWidget
{
    Q_OBJECT
public:
    CFramelessWidget(const QRect& bounds, QWidget* parent, bool withCloseButton);

    void setBounds(const QRect& bounds) { m_bounds = bounds; }
    QRect bounds() const { return m_bounds; }
    QToolButton* closeButton() const { return m_close; }

public slots:
    void onClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect m_bounds;
    QToolButton* m_close = nullptr;
    bool m_pressed = false;
    overlaygeometry::Region m_region = overlaygeometry::Region::None;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    QPoint m_pressGlobal;
    QPoint m_pressPos;
    QRect m_pressGeometry;
};

class CRegionalCoverageWidget : public CFramelessWidget
{
    Q_OBJECT
public:
    CRegionalCoverageWidget(const QRect& bounds, QWidget* parent);
    // The mask's pixels (corners inclusive).
    void setRegion(const QRect& rectangle) { setGeometry(rectangle); }
};
