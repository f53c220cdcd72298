#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

// The small alarm indicator at the top-left of every video pane.
class CAlarmTipWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CAlarmTipWidget(QWidget* parent = nullptr);

    void showTip();
    void hideTip();
    bool isTipShown() const { return m_shown; }
    // Over the video the tip needs a native window of its own, stacked above the
    // pictures: docked, above the surface's native window; floating, above the pictures
    // put straight onto the floating window. When the pane turns from a child into a
    // window or back, the tip gives up its native window first (it would be left under
    // the pane's old one, which is gone) and gets a new one afterwards.
    void dropNativeWindow();
    void makeNativeWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUi();

    QLabel* m_labelMovie = nullptr;
    QPixmap m_picture;
    bool m_shown = false;
};
