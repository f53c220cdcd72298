#pragma once

#include "PtzZones.h"
#include "ZoomMath.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <memory>

class CAlarmTipWidget;
class CVideoFrame;
class QLabel;
class QToolButton;

// The pane inside every play window. It holds the native video surface the
// library draws into and turns mouse work on the picture into the window's
// signals: activation, right-button menu, double click, PTZ direction by mouse
// zone, rectangle selection, digital zoom and pan, swapping two windows by drag
// and drop, and the floating (detached, always-on-top) window. It also carries
// the caption bar "VideoWndBar" in which the window classes place their controls.
class QSubWidget : public QFrame
{
    Q_OBJECT
public:
    // mode 0 is a live window (drops, drag, floating moves and wheel zoom on);
    // any other mode (playback is 2) turns all of these off.
    QSubWidget(QWidget* parentWindow, int windowNumber, int mode);
    ~QSubWidget() override;

    int windowIndex() const { return m_windowNumber; }
    int mode() const { return m_mode; }
    void* videoHandle() const { return m_videoHandle; }
    CVideoFrame* videoSurface() const { return m_videoFrame; }
    QWidget* captionBar() const { return m_captionBar; }
    CAlarmTipWidget* alarmTip() const { return m_alarmTip; }
    // The close control of the pane while it floats over the digital map (state 2; null
    // otherwise): it docks the pane, as a double click does.
    QToolButton* dockButton() const { return m_dockButton; }

    // 0: both mouse modes off; 1: PTZ by mouse; any other value: rectangle selection.
    bool isPtzMode() const { return m_ptzMode; }
    void setMouseMode(int mode);
    void clearMouseMode();

    void setMessageText(const QString& text);
    QString messageText() const { return m_messageText; }
    // A still picture shown in place of the video surface.
    void showPicture(const QString& path);
    void clearPicture();
    bool hasPicture() const { return m_picture != nullptr; }
    void setBlackBackground(bool on);

    // Aspect handling of the video surface.
    void setKeepAspect(bool keep);
    bool keepAspect() const { return m_keepAspect; }
    void setAspectRatio(double ratio);
    double aspectRatio() const { return m_aspectRatio; }
    void useDefaultAspect(bool use);
    void setDefaultAspect(double ratio);
    double defaultAspect() const { return m_defaultAspect; }

    // The default floating position of `number`, in 8192ths of the desktop.
    void floatingPosition(int number, int* x, int* y) const;

    int floatingState() const { return m_floating; }
    bool isActive() const { return m_active; }
    DisplayRegion displayRegion() const { return m_region; }
    bool isDragArmed() const { return m_dragArmed; }
    // A press is waiting out the hold time that arms the window drag.
    bool isHoldPending() const { return m_holdTimer.isActive(); }
    bool isDragBlocked() const { return m_dragBlockHold; }
    int currentPtzZone() const { return m_ptz.currentZone(); }

    // A drop of `source`'s window drag on this pane; emits sig_switchWindow when
    // the swap rules allow it. dropEvent() decides through this.
    bool acceptDropFrom(QSubWidget* source);

    int heightForWidth(int width) const override;

public slots:
    // `over`: a full-screen window the floating pane must stand above (the digital
    // map); the pane is made one of its windows, which window managers stack above it.
    void setFloating(int state, QWidget* over = nullptr);
    void setProperties(int number, const QString& text, int x, int y, bool hasPos);
    void setActive(bool active, bool ignored);
    void setActive(bool active);
    void onTimeOut();
    // The owner refused the display region this pane offered for `window` (it applies
    // one only to the active window): the pane keeps the region it had.
    void onSetDisplayLevel(int window);
    void slotOnTimeOut();
    void slot_updateDbkClickedResult(bool result, int value);
    void slot_setWidgetFullScreen(bool fullScreen);

signals:
    void action(QSubWidget* pane);
    void floatingChanged(int state);
    void sig_rightBtnClick();
    void DoubleClickVideoWidget(int windowNumber);
    void sig_sendPtzCommand(int zone, int stop);
    void sig_RectanglePoint(void* handle, QPoint start, QPoint current);
    void sig_selectRegion(void* handle, QPoint start, QPoint end, int width, int height);
    void sig_switchWindow(int sourceWindow, int targetWindow);
    void sig_setDisplayRegion(int windowNumber, QPoint topLeft, QPoint bottomRight, bool enable);
    void sig_rightBtnMenuSelect();
    void sig_setWndPosInfo(int windowNumber, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void dropVideoSurfaceWindow();
    void remakeVideoSurfaceWindow();
    void layoutVideoSurface();
    void emitPtz(const QVector<PtzCommand>& commands);
    void showZoneCursor(int zone);
    void deleteThumbnailLabel();
    void startWindowDrag();
    // Offers a zoomed or panned region to the owner; false when it refused it.
    bool offerDisplayRegion(const QPoint& topLeft, const QPoint& bottomRight);
    void dock();
    void addDockButton();
    void removeDockButton();
    QPoint currentWindowPos() const;

    const int m_windowNumber;
    const int m_mode;
    QPointer<QWidget> m_parentWindow;
    CVideoFrame* m_videoFrame = nullptr;
    void* m_videoHandle = nullptr;
    QWidget* m_captionBar = nullptr;
    CAlarmTipWidget* m_alarmTip = nullptr;
    QToolButton* m_dockButton = nullptr;

    QString m_messageText;
    std::unique_ptr<QImage> m_picture;
    bool m_blackBackground = false;

    bool m_ptzMode = false;
    bool m_rectangleMode = false;
    bool m_leftHeld = false;
    bool m_movedWhilePressed = false;

    PtzGeometry m_ptzGeometry;
    PtzCommandPairing m_ptz;

    QPoint m_rectStart;
    QPoint m_rectCurrent;
    int m_rectTimerId = 0;

    DisplayRegion m_region;
    bool m_regionRefused = false;
    bool m_resetRegionAtWheel = true;
    QPoint m_wheelReference;

    bool m_keepAspect = false;
    double m_aspectRatio = 0.0;
    double m_defaultAspect = 4.0 / 3.0;
    bool m_useDefaultAspect = false;

    QPoint m_pressPos;
    QPixmap m_thumbnail;
    QTimer m_holdTimer;
    QLabel* m_thumbnailLabel = nullptr;
    bool m_dragArmed = false;
    bool m_dragBlockHold = false;       // blocks the hold timer
    bool m_dragBlockFullScreen = false; // fed by the double-click result

    bool m_surfaceShown = true; // across a floating change
    int m_floating = 0;         // 0 docked, 1 floating, 2 floating with click focus
    bool m_maximized = false;
    bool m_moving = false;
    QPoint m_globalPressPos;
    QPoint m_windowPosAtPress;

    bool m_active = false;
    QTimer m_idleTimer;
};
