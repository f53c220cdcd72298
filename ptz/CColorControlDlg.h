#pragma once

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSlider;
class QToolButton;

// The colour of one live play window: brightness, contrast, saturation and hue, each
// 1..128 (64 neutral). Every slider move is applied to the window at once; "Apply"
// applies the values again (optionally to every channel) and says whether the library
// took them; "Reset" returns all four to 64.
//
// The main window creates the dialog once, then for each opening:
//     dlg->setWindow(windowIndex);
//     dlg->loadColor();
//     dlg->exec();
class CColorControlDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMinValue = 1;
    static constexpr int kMaxValue = 128;
    static constexpr int kNeutralValue = 64;

    explicit CColorControlDlg(QWidget* parent = nullptr);

    // Binds the dialog to a play window and takes the library's channel count.
    void setWindow(int window);
    // Sets the sliders from the window's colour record in the library.
    void loadColor();
    // Sets the sliders without applying anything.
    void setColorValues(int brightness, int contrast, int saturation, int hue);

    int window() const { return m_window; }
    int channelCount() const { return m_channelCount; }

    QSlider* brightnessSlider() const { return m_chromaSlider; }
    QSlider* contrastSlider() const { return m_contrastSlider; }
    QSlider* saturationSlider() const { return m_saturationSlider; }
    QSlider* hueSlider() const { return m_hueSlider; }
    QCheckBox* applyAllBox() const { return m_applyAll; }
    QToolButton* resetButton() const { return m_btnDefault; }
    QToolButton* applyButton() const { return m_btnSetDefault; }

signals:
    void defaultColor();
    void colorDefault(int brightness, int contrast, int saturation, int hue);
    void colorChanged(int brightness, int contrast, int saturation, int hue);

public slots:
    void onBrightnessChanged(int value);
    void onContrastChanged(int value);
    void onSaturationChanged(int value);
    void onHueChanged(int value);
    void onSetDefault();
    void onDefault();
    void onBtnOK();
    void onSetChangedColor(int brightness, int contrast, int saturation, int hue);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    QSlider* addRow(int row, const QString& name, const QString& sliderName,
                    const QString& valueName, QLabel** nameLabel);
    void emitCurrentColor();

    int m_window = 0;
    int m_channelCount = 0;
    bool m_notify = false;
    bool m_save = false;

    QGridLayout* m_grid = nullptr;
    QLabel* m_brightnessLabel = nullptr;
    QLabel* m_hueLabel = nullptr;
    QLabel* m_contrastLabel = nullptr;
    QLabel* m_saturationLabel = nullptr;
    QSlider* m_chromaSlider = nullptr;
    QSlider* m_hueSlider = nullptr;
    QSlider* m_contrastSlider = nullptr;
    QSlider* m_saturationSlider = nullptr;
    QCheckBox* m_applyAll = nullptr;
    QToolButton* m_btnDefault = nullptr;
    QToolButton* m_btnSetDefault = nullptr;
    QToolButton* m_btnOK = nullptr;
};
