#pragma once

#include <QCoreApplication>

class CVideoWnd;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSlider;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The main window's form: the video grid above the dark action-bar frame with the
// logo panel, the tool row (more functions, sound, volume, hide) and the clock and
// CPU strip. Built in code by setupUi and re-texted by retranslateUi.
class CMainFrameClass
{
    Q_DECLARE_TR_FUNCTIONS(CMainFrameClass)
public:
    void setupUi(QWidget* window);
    void retranslateUi(QWidget* window);

private:
    void setupDisplayBox(QWidget* window);
    void setupSystemPanel();
    void setupToolPanel();
    void setupClockStrip();

public:
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* DisplayBox = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    CVideoWnd* m_videoWnd = nullptr;
    QFrame* ActionBar = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QFrame* m_sysShow = nullptr;
    QGridLayout* gridLayout = nullptr;
    QWidget* widgetLogo = nullptr;
    QFrame* qqq = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QFrame* m_tools = nullptr;
    QHBoxLayout* laybtn = nullptr;
    QToolButton* toolButtonMore = nullptr;
    QToolButton* toolButtonSound = nullptr;
    QSlider* horizontalSliderSound = nullptr;
    QToolButton* m_btnHide = nullptr;
    QFrame* frame = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* m_lbTime = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* m_lbCPU = nullptr;
};
