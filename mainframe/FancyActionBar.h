#pragma once

#include <QToolButton>
#include <QWidget>

class QAction;
class QHBoxLayout;

// One large titled button of the action bar. It takes icon, title and enabled
// state from its default action, fades a light highlight in while the mouse is
// over it, and paints a darker band while pressed or checked. The action's
// dynamic properties "titledAction" (bool), "heading" and "subtitle" (strings)
// decide the texts drawn above and under the icon.
class FancyToolButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(float fader READ fader WRITE setFader)
public:
    explicit FancyToolButton(QWidget* parent = nullptr);

    float fader() const { return m_fader; }
    void setFader(float value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void actionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void startFade(float endValue);

    float m_fader = 0.0f;
};

// The main window's row of titled action buttons.
class FancyActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit FancyActionBar(QWidget* parent = nullptr);

    void appendAction(QAction* action);
    QSize minimumSizeHint() const override;
    QHBoxLayout* actionsLayout() const { return m_actionsLayout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_actionsLayout = nullptr;
};
