#pragma once

#include "VideoTypes.h"

#include <QFrame>
#include <QMenu>

class QAction;
class QActionGroup;
class QToolButton;

// The volume pop-up of the live tool bar: a small empty menu.
class CVoiceControl : public QMenu
{
    Q_OBJECT
public:
    explicit CVoiceControl(QWidget* parent = nullptr);
};

// A stand-alone live tool bar: stop, capture, record and audio for the active
// window, a volume pop-up, and buttons that choose the window count.
class CMonitorToolBar : public QFrame
{
    Q_OBJECT
public:
    explicit CMonitorToolBar(QWidget* parent = nullptr);

    QToolButton* countButton(int count) const;
    QAction* countAction(int count) const;
    QToolButton* recordButton() const { return m_record; }
    QToolButton* audioButton() const { return m_audio; }

public slots:
    void SetShowWndNo(int count);
    void onFrameButtonClick(QAction* action);
    void OnWndBtnClicked();
    void setWndBtnState(Btn_Type_EX type, int state);

signals:
    void changePageNum(int count);
    void stopPlay();
    void capture();
    void record(bool on);
    void wndBtnClicked(Btn_Type_EX type);

private:
    QToolButton* m_stop = nullptr;
    QToolButton* m_capture = nullptr;
    QToolButton* m_record = nullptr;
    QToolButton* m_audio = nullptr;
    QToolButton* m_volume = nullptr;
    QToolButton* m_more = nullptr;
    QActionGroup* m_countGroup = nullptr;
    QList<QPair<int, QToolButton*>> m_countButtons;
    QList<QAction*> m_countActions;
    QToolButton* m_checkedCountButton = nullptr;
};
