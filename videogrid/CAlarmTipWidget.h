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
    // Over the pane's native video surface the tip needs a native window of its own,
    // stacked above the surface's. While its pane floats the surface has none, and
    // neither has the tip: its window would be left under the pane's old one, which is
    // gone. Docked again, the tip gets a new one above the surface's new window.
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
