// "CameraParam" (type 41): the exposure (automatic within a time range, or one
// of the device's manual shutters) and the image settings of the bound
// channel's camera. The device's shutter list is sorted largest first when it
// arrives and goes back sorted.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

#include <utility>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;

class CCameraParamConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CCameraParamConfig(QWidget* parent = nullptr);

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onSliderValueChangedDNCT(int value);
    void onSliderValueChangedAE(int value);
    // Serves the exposure-mode combo: "Auto" shows the time range.
    void onCurrentIndexChangedScene(int index);
    void onCurrentIndexAGC(int index);
    void onCurrentIndexWideDynamic(int index);
    void onApply();
    void onOK();

private:
    void buildForm();
    void addExposureRow(QGridLayout* grid);
    std::pair<QComboBox*, QLineEdit*> addLimitedSwitch(QGridLayout* grid, int row,
                                                       const char* title, const char* name,
                                                       const char* upperName);
    void addSliderRow(QGridLayout* grid);
    QHBoxLayout* hiddenButtons();
    void bindRecord();
    // Puts the widgets that follow a combo or slider in step after a fill.
    void followControls();

    void* m_record = nullptr;
    QComboBox* m_exposure = nullptr;
    QComboBox* m_agc = nullptr;
    QComboBox* m_wideDynamic = nullptr;
    QLineEdit* m_agcUpper = nullptr;
    QLineEdit* m_wideDynamicUpper = nullptr;
    QSlider* m_dnc = nullptr;
    QSlider* m_ae = nullptr;
    QLabel* m_dncValue = nullptr;
    QLabel* m_aeValue = nullptr;
    QList<QWidget*> m_timeRange;
};
