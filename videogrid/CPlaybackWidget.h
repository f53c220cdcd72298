#pragma once

#include "CVideoWidget.h"

class QFrame;
class QLabel;
class QSlider;
class QToolButton;

// The play window of playback grids (mode 2: no drops, no drag, no floating,
// no wheel zoom). Its controls turn into sig_OnBtnClick with playback codes;
// window messages 0 and 1 move the position slider and show the speed. The
// controls exist only after setupControls() and setupBars(); every handler
// does nothing for a control that is absent.
class CPlaybackWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CPlaybackWidget(QWidget* grid, int windowNumber);

    void setupControls();
    void setupBars();

    // The text shown for a speed code: "1/8X" ... "8X", empty for anything else.
    static QString speedText(int speed);

    QSlider* positionSlider() const { return m_slider; }
    QLabel* speedLabel() const { return m_speedLabel; }
    QToolButton* playButton() const { return m_playButton; }
    QToolButton* saveButton() const { return m_saveButton; }

    virtual void setPlaybackActive(bool active);

public slots:
    void slot_playClicked();
    void slot_stopClicked();
    void slot_quickClicked();
    void slot_slowClicked();
    void slot_saveClicked();
    void slot_captureClicked();
    void slot_openClicked();
    void slot_configClicked();
    void slot_sliderPresed();
    void slot_sliderReleased();
    void slot_setBtnCheck(Btn_Type_EX type, bool on) override;
    void slot_resetWnd() override;
    void slot_wndMesInfo(WndMessage_type type, int value, const QString& text) override;

signals:
    void sig_sliderMoved(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_configButton = nullptr;
    QFrame* m_topBar = nullptr;
    QToolButton* m_openButton = nullptr;
    QToolButton* m_saveButton = nullptr;
    QToolButton* m_captureButton = nullptr;
    QFrame* m_playBar = nullptr;
    QToolButton* m_playButton = nullptr;
    QToolButton* m_stopButton = nullptr;
    QLabel* m_label = nullptr;
    QToolButton* m_fastButton = nullptr;
    QToolButton* m_slowButton = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_speedLabel = nullptr;
    bool m_sliderHeld = false;
};
