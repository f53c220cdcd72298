#pragma once

#include <QToolButton>

// A tool button that carries a panel command number and reports a press as
// (command, 1) and a left release as (command, 0) (or its checked state when
// checkable), so that a held button moves the camera until it is let go. A held
// button that is hidden (its panel closed with Esc) reports its release itself: the
// mouse's release then goes to another window, and the camera would go on moving.
class CCommandButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CCommandButton(QWidget* parent = nullptr);

    int command() const { return m_command; }
    void setCommand(int command) { m_command = command; }

signals:
    void clicked(int command, int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_command = 0;
    bool m_held = false; // a left press not released yet
};
