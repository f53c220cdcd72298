#pragma once

#include "VideoTypes.h"

#include <QFrame>
#include <QPoint>

class QLabel;
class QMovie;
class QSubWidget;
class QVBoxLayout;

// The base of every play window of a grid: one video pane (whose native handle
// the library draws into) under a caption bar with the window's number. It
// turns what happens in the pane into signals that carry the native handle,
// wires itself to the grid that is its parent, and shows the owner's messages.
class CVideoWidget : public QFrame
{
    Q_OBJECT
public:
    // `unused` is accepted for the subclasses' sake and ignored; `mode` goes to
    // the pane (0 live, 2 playback).
    CVideoWidget(QWidget* parent, int windowNumber, int unused, int mode);
    ~CVideoWidget() override;

    int windowNumber() const { return m_windowNumber; }
    void* videoHandle() const { return m_videoHandle; }
    QSubWidget* pane() const { return m_pane; }
    QWidget* captionBar() const;
    bool isActive() const { return m_active; }
    QString numberText() const;
    QString captionText() const;
    bool isAlarmShown() const;

    // "Chl:%1" with the window number as shown to the user: 01..36 for the grid
    // windows, 01..09 again for the round-robin windows from 36 on.
    static QString numberLabelText(int windowNumber);

    // Virtual operations, overridden by the window kinds.
    virtual void setProportion(int type);
    virtual void setActive(bool active, bool byMouse);
    virtual void setPaneAcceptDrops(bool accept);
    virtual void installPaneEventFilter(QObject* filter);
    virtual int streamType() const;
    virtual void setStreamType(int type, bool locked);
    virtual void setCaption(const QString& caption);

    void setBtnCheck(Btn_Type_EX type, bool on);
    void emitWndMessage(WndMessage_type type, int value, const QString& text);
    void setWidgetFullScreen(bool fullScreen);
    void setCaptionBarVisible(bool visible);
    bool isFloating() const;
    void setPanePicture(const QString& path);
    void clearPanePicture();

    // Forwarders to the pane.
    void refreshPane();
    void setPaneMark(int mouseMode);
    void setPaneFlag(bool blackBackground);
    void setPaneKeepAspect(bool keep);
    void setPaneRatio(double ratio);
    void setPaneKeepStreamRatio(bool keep);
    void setPaneSourceRatio(double ratio);
    void panePosition(int number, int* x, int* y) const;

public slots:
    void setSubFloating(int state, QWidget* over = nullptr);
    void setSubProperties(int number, const QString& text, int x, int y, bool hasPos = false);
    void slot_onMousePress(QSubWidget* pane);
    void slot_OnMouseRightClick();
    void slot_RightMouseBtnMenuSelect();
    void slot_dbVideoWidget();
    void slot_sendPtzCommand(int zone, int stop);
    void slot_RectanglePoint(QPoint start, QPoint current);
    void slot_OnFloatingChanged(int state);
    void slot_OnChangeProtortion(int type);
    virtual void slot_setBtnCheck(Btn_Type_EX type, bool on);
    virtual void slot_resetWnd();
    virtual void slot_wndMesInfo(WndMessage_type type, int value, const QString& text);

signals:
    void sig_activWnd(void* handle);
    void sig_OnMouseRightBtnClick(void* handle);
    void sig_OnRightMouseBtnMenuSelect(void* handle);
    void sig_OnBtnClick(void* handle, Btn_Type_EX type);
    void sig_dbWndclick(void* handle);
    void sig_setBtnCheck(Btn_Type_EX type, bool on);
    void sig_resetWnd();
    void sig_wndMesInfo(WndMessage_type type, int value, const QString& text);
    void sig_sendPtzCommand(void* handle, int zone, int stop);
    void sig_RectanglePoint(void* handle, QPoint start, QPoint current);
    void sig_ChangeProtortion(void* handle, int type);
    void floatingChanged(void* handle, int state);
    void sig_switchWindow(int sourceWindow, int targetWindow);
    void sig_setDisplayRegion(int windowNumber, QPoint topLeft, QPoint bottomRight, bool enable);
    void emitSetDisplayLevel(int level);
    void sig_updateDbkClickedResult(bool result, int value);
    void sig_setWidgetFullScreen(bool fullScreen);
    void sig_setWndPosInfo(int windowNumber, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAlarmShown(bool on);

    const int m_windowNumber;
    QSubWidget* m_pane = nullptr;
    void* m_videoHandle = nullptr;
    QVBoxLayout* m_innerLayout = nullptr;
    QLabel* m_alarmLabel = nullptr;
    QMovie* m_alarmMovie = nullptr;
    QLabel* m_numberLabel = nullptr;
    QLabel* m_captionLabel = nullptr;
    bool m_active = false;
};
