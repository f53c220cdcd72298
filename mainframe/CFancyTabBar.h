#pragma once

#include <QFrame>
#include <QPointer>

class QPropertyAnimation;

// A side frame that fades out when the mouse leaves and comes back when it
// moves over it; collapsed to a thin strip once faded.
class CFancyTabBar : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(float fader READ fader WRITE setFader)
public:
    explicit CFancyTabBar(QWidget* parent = nullptr);

    float fader() const { return m_fader; }
    void setFader(float value);
    bool isCollapsed() const { return m_collapsed; }
    void setDockWidget(QWidget* widget) { m_dockWidget = widget; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onAnimationFinished(bool finished);
    void onAnimationFinished();

signals:
    void mouseEnter();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    float m_fader = 1.0f;
    bool m_collapsed = false;
    QPointer<QWidget> m_dockWidget;
    QPropertyAnimation* m_fade = nullptr;
};
