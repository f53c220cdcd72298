#pragma once

#include "VideoTypes.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>

class CVideoWidget;
class CVideoWindow;
class QStackedWidget;
class QVBoxLayout;

// The video grid: owns every play window of a view, arranges them on pages,
// keeps track of the active window, and turns what happens in a window into
// signals that carry the window's native handle.
//
// A play window has three identities: the native handle of its pane's video
// surface (what signals carry as void*, and what the library draws into), its
// window index (position in grid order; what index-based operations and the
// library take) and its window number (creation order, shown in the caption).
// Live view sets it up with setupWindows(0, 40, 5, false), playback with
// setupWindows(2, 16, 5, false). Windows are never destroyed while the grid
// lives, so handles stay valid for the library.
class CVideoWnd : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kMaxShowCount = 160;

    explicit CVideoWnd(QWidget* parent = nullptr);
    ~CVideoWnd() override;

    // ---- Set-up and layout -------------------------------------------------
    void setupWindows(int mode, int maxWndCount, int toolBarArg, bool multiPage);
    // Handle of window `index`; creates the next window when index equals the
    // number created so far. 0 for any other index.
    void* wndHandleAt(int index);
    void* getWndHandle(int index) const;
    CVideoWidget* windowAt(int index) const;
    CVideoWindow* pageAt(int index) const;
    int pageWndCount(int page) const;
    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }
    int assignedWndCount() const { return m_assignedCount; }
    int createdWndCount() const { return m_wndCount; }
    int showWndNum() const { return m_showWndNum; }
    int mode() const { return m_mode; }
    void* activeWndHandle() const { return m_activeWnd; }
    void setMultiPage(bool on);
    void setDropFilter(QObject* filter);
    void setAllWindowsFlag(bool keepProportion);
    void setToolBarEnabled(bool enabled);
    void setAllWndBtnCheck(Btn_Type_EX type, bool on);

    // ---- Active window -------------------------------------------------------
    int activeWindowIndex() const;
    int indexOfWindow(void* handle) const;

    // ---- Per window, by handle (nothing when the handle is unknown) ---------
    void refreshWindow(void* handle);
    void resetWnd(void* handle);
    void setWndCaption(void* handle, const QString& caption);
    void setWndText(void* handle, const QString& text);
    void setWndPicture(void* handle, const QString& path);
    void clearWndPicture(void* handle);
    // The pane's mouse mode (0 off, 1 PTZ by mouse, other: rectangle selection).
    void setWndPaneMark(void* handle, int mouseMode);
    // The pane's black fill.
    void setWndPaneFlag(void* handle, bool blackBackground);
    void setWndPosition(void* handle, int value);
    void setWndSpeed(void* handle, int value);
    void setWndBtnCheck(void* handle, Btn_Type_EX type, bool on);
    void setWndBtnState(void* handle, Btn_Type_EX type, int state);
    // The default floating position of `number` for the handle's pane, in
    // 8192ths of the desktop; 1, or 0 when the handle is unknown.
    int forwardToWindow(void* handle, int number, int* x, int* y);
    void maximizeWindow(void* handle);

    // ---- Per window, by index (nothing for an index outside the grid) -------
    void setWndProportion(int index, int type);
    void setWndCaptionText(int index, const QString& text);
    void setWndMessageText(int index, const QString& text);
    void setWndMessage(int index, bool on);
    void refreshWindowAt(int index);
    void setWndRatio(int index, double ratio);
    void setWndSourceRatio(int index, double ratio);

public slots:
    void SetShowWndNum(int count, bool isRobin = false, int page = -1, bool addPage = false);
    void SetCurrentPage(int page);
    void onCloseTab();
    void onRClickedTab(int index);

    void SetActiveWnd(void* handle, bool notify);
    void SetActiveWnd(void* handle);
    void SetActiveWnd(int index);
    void slot_setActiveWnd(void* handle);
    void ActiveNext(bool switchPage);
    void ActiveNext();

    int getStreamType(void* handle) const;
    int setStreamType(void* handle, int type, bool locked = false);
    // `over`: the full-screen window the floating window must stand above.
    void setWndFloating(void* handle, int floating, QWidget* over = nullptr);
    void setWndProperties(void* handle, int number, const QString& text, int x, int y,
                          bool hasPos = false);
    void moveAnyBar();

    void onRealResolutionChanged(int index, int width, int height);
    void onCloseVideo(int index);

    void slot_OnWndBtnClicked(void* handle, Btn_Type_EX type);
    void slot_OnWndBtnClicked(Btn_Type_EX type);
    void slot_SliderMoved(int value);
    void slot_OnChangeStream(void* handle, int type);
    void slot_OnClicedStreamSettings(void* handle);
    void slot_OnClicedAlarmSettings(void* handle);
    void slot_OnClickedPtzSetting(void* handle);
    void slot_OnClickedColorSetting(void* handle);
    void slot_OnClickedTalkSeting(void* handle, bool on);
    void slot_OnRightMouseClick(void* handle);
    void slot_OnChangeProtortion(void* handle, int type);
    void slot_dbWndClick(void* handle);
    void toggleFullScreen();
    void toggleFullScreen(bool);

signals:
    void sig_wndNumberChanged(int count);
    void sig_activeWnd(void* handle);
    void sig_OnRightMouseClick(void* handle);
    void wndBtnClicked(void* handle, Btn_Type_EX type);
    void sig_OnDbWndClick(void* handle);
    void sig_SliderMoved(void* handle, int value);
    void sig_SendPtzCommand(void* handle, int zone, int stop);
    void sig_RectanglePoint(void* handle, QPoint start, QPoint current);
    void sig_SelectRegion(void* handle, QPoint start, QPoint end, int width, int height);
    void sig_ChangeStream(void* handle, int type);
    void sig_ClickedStreamSettings(void* handle);
    void sig_ClickedAlarmSettings(void* handle);
    void sig_ClickedPtzSetting(void* handle);
    void sig_ClickedColorStting(void* handle);
    void sig_ClickedTalkSetting(void* handle, bool on);
    void floatingChanged(void* handle, int state);
    void colorChanged(int brightness, int contrast, int saturation, int hue);
    void defaultColor();
    void colorDefault(int brightness, int contrast, int saturation, int hue);
    void ptzContral(int command, int value);
    void wndClosed(void* handle);
    void sig_FullScreen(bool fullScreen);
    void sig_changeShowMode(void* handle, int shownCount, int maximized);
    void sig_switchWindow(int sourceWindow, int targetWindow);
    void sig_setDisplayRegion(int windowNumber, QPoint topLeft, QPoint bottomRight, bool enable);
    void emitSetDisplayLevel(int level);
    void sig_OnRightMouseBtnMenuSelect(void* handle);
    void sig_updateDbkClickedResult(bool inRoundRobin, int value);
    void sig_setProtortion(int type);
    void sig_changedProportion(int index, int type);
    void sig_setWndPosInfo(int windowNumber, int x, int y);
    void activeWnd(int windowNumber);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CVideoWidget* createVideoWindow();
    CVideoWidget* windowOf(void* handle) const;
    CVideoWidget* placedWindow(int index) const;
    CVideoWindow* takePage(int index);
    CVideoWindow* addPage();
    void refreshGridWhenPaged();
    // Moves up to `count` spare windows onto `page`, after grid position `after`.
    int placeSpareWindows(CVideoWindow* page, int after, int count);

    int m_wndCount = 0;
    void* m_activeWnd = nullptr;
    int m_showWndNum = 0;
    int m_mode = 0;
    int m_pagesCreated = 0;
    int m_pageCount = 0;
    int m_currentPage = -1;
    int m_assignedCount = 0;
    int m_maxWndCount = 0;
    int m_toolBarArg = 0;
    bool m_multiPage = false;
    bool m_keepProportion = false;
    QPointer<QObject> m_dropFilter;
    QList<CVideoWindow*> m_pages;
    QMap<quintptr, CVideoWidget*> m_wndByHandle;
    QList<CVideoWidget*> m_wndOrder;
    QList<CVideoWidget*> m_spareWnds;
    QVBoxLayout* m_layout = nullptr;
    QStackedWidget* m_stack = nullptr;
};
