#pragma once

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();

    QLabel* m_labelMovie = nullptr;
    bool m_shown = false;
};
