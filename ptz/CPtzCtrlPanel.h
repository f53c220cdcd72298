#pragma once

#include <QDialog>

class CCommandButton;
class CPTZButtons;
class CPtzPresetWidget;
class CPtzTourWidget;
class QLabel;
class QSlider;
class QTabWidget;
class QToolButton;

// The PTZ control panel of one live play window: the direction pad, zoom, focus and iris
// buttons held down to move the camera, the speed of every command, and the preset and
// tour tabs. Every action ends in one Telvo_Client_SendPTZCommand through onPTZControl.
//
// The main window creates the panel once, then for each opening binds it and shows it:
//     panel->setChannel(windowIndex, deviceId);
//     panel->exec();
// Window, device and speed stay between openings.
class CPtzCtrlPanel : public QDialog
{
    Q_OBJECT
public:
    explicit CPtzCtrlPanel(QWidget* parent = nullptr);

    // Binds the panel to a play window and the device playing in it, reloads both tabs
    // and re-titles the panel.
    void setChannel(int window, long device);

    int window() const { return m_window; }
    long device() const { return m_device; }
    int speed() const { return m_speed; }

    CPTZButtons* directionPad() const { return m_pad; }
    // The six command buttons by panel command number (8..13), else nullptr.
    CCommandButton* commandButton(int command) const;
    QSlider* speedSlider() const { return m_speedSlider; }
    QLabel* speedValueLabel() const { return m_speedValue; }
    QTabWidget* tabs() const { return m_tabs; }
    CPtzPresetWidget* presetTab() const { return m_presetTab; }
    CPtzTourWidget* tourTab() const { return m_tourTab; }

signals:
    void ptzContral(int command, int value);

public slots:
    void onPTZControl(int command, int value);
    void onSpeedValueChange(int value);
    void onTabChanged(int index);
    void onUpdatePtzStatus(long device, int command, int flag);
    void onBtnOK();
    void onShowExtend(bool);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    CCommandButton* makeCommandButton(int command, const QString& icon, bool leftSide);

    int m_window = 0;
    long m_device = 0;
    int m_speed = 0;
    bool m_bound = false;

    CPTZButtons* m_pad = nullptr;
    QVector<CCommandButton*> m_commandButtons;
    QLabel* m_zoomLabel = nullptr;
    QLabel* m_irisLabel = nullptr;
    QLabel* m_focusLabel = nullptr;
    QLabel* m_stepLabel = nullptr;
    QSlider* m_speedSlider = nullptr;
    QLabel* m_speedValue = nullptr;
    QToolButton* m_btnOK = nullptr;
    QTabWidget* m_tabs = nullptr;
    CPtzPresetWidget* m_presetTab = nullptr;
    CPtzTourWidget* m_tourTab = nullptr;
};
