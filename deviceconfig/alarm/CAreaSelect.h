// "Select area": the motion region editor. CAreaSelect holds the region of one
// channel as 32 row masks; its CMotionDetectArea lays the grid over a still
// picture of the channel, where the mouse selects and clears cells. OK turns
// the cells back into masks; Cancel keeps the masks as they were. The
// arithmetic lives in MotionRegionMath.h; the widgets only draw and feed it
// mouse positions.
#pragma once

#include "MotionRegionMath.h"

#include <QDialog>
#include <QPixmap>
#include <QWidget>

class CMotionDetectArea : public QWidget
{
    Q_OBJECT
public:
    explicit CMotionDetectArea(QWidget* parent);

    // A count below 1 gives no grid; a count above 36 is refused and the grid kept.
    void setGrid(int rows, int columns);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    bool cell(int r, int c) const { return motionregion::cellAt(m_cells, r, c); }
    void setCell(int r, int c, bool on) { motionregion::setCellAt(m_cells, r, c, on); }
    const motionregion::Cells& cells() const { return m_cells; }
    void selectAll();
    void setPicture(const QString& path);
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    motionregion::Cell hit(QPoint p) const;

    int m_rows = 12;
    int m_columns = 16;
    motionregion::Cells m_cells{};
    QPixmap m_picture;
    QString m_picturePath;
    motionregion::Cell m_press;
    QPoint m_last;
};

class CAreaSelect : public QDialog
{
    Q_OBJECT
public:
    explicit CAreaSelect(QWidget* parent);

    // `masks` points to 32 row masks (null: all zero), kept whole so that rows
    // and bits past the region go back as received. Counts outside 0..32 give
    // a 0 x 0 region.
    void setRegion(int64_t rows, int64_t columns, const uint32_t* masks);
    void getRegion(uint32_t* masks) const; // all 32 rows
    void setPicture(const QString& path);
    CMotionDetectArea* area() const { return m_area; }
    motionregion::RegionSize regionSize() const { return m_size; }

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onSelectAll();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshGrid();

    motionregion::RegionSize m_size;
    motionregion::Masks m_masks{};
    CMotionDetectArea* m_area;
};
