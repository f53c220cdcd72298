#pragma once

#include <QFont>
#include <QRect>
#include <QToolButton>
#include <QVector>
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

    // A text drawn above (heading) or under (subtitle) the icon, with its font and the
    // band it is drawn into; a text wider than its band is shortened in the middle.
    struct Title
    {
        QString text;
        QFont font;
        QRect band;
    };
    QVector<Title> titles() const;

public slots:
    void actionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void startFade(float endValue);
    bool isTitled() const;
    qreal titlePointSize() const;
    QRect iconRect() const;

    float m_fader = 0.0f;
};

// The main window's row of titled action buttons. The titles are drawn as large as
// the bar's width lets all of them show whole (10 pt down to 7 pt).
class FancyActionBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTitlePadding = 12; // room beside each title
    static constexpr int kEndSpace = 8;      // after the last button
    static constexpr qreal kSmallestTitlePointSize = 7.0;

    explicit FancyActionBar(QWidget* parent = nullptr);

    void appendAction(QAction* action);
    QSize minimumSizeHint() const override;
    QHBoxLayout* actionsLayout() const { return m_actionsLayout; }
    qreal titlePointSize() const { return m_titlePointSize; }

    // The largest title size (in steps of half a point) at which every title, bold,
    // with its padding, fits the width.
    static qreal fittingTitlePointSize(const QStringList& titles, const QFont& base, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QHBoxLayout* m_actionsLayout = nullptr;
    qreal m_titlePointSize = 10.0;
};
