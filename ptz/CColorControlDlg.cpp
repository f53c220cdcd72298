/*
 * Edits brightness, contrast, saturation and hue of one play window and sends them to the library.
 * Slider moves, Reset and Apply meet in the colorChanged signal, whose slot onSetChangedColor
 * makes the library calls. Two flags steer that path: m_notify says whether a slider change is
 * passed on, and m_save chooses between a quiet send to the bound window and a send that reports
 * its result and can cover all channels. Slots run inside the emit, so both flags must be right
 * before it. setWindow has to come before loadColor, which reads the window stored there.
 */
#include "ptz/CColorControlDlg.h"

#include "core/DeviceLookup.h"
#include "telvo/TelvoClient.h"
#include "widgets/DialogPlacement.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

CColorControlDlg::CColorControlDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CColorControlDlg"));
    // The shared dark title bar, border, rounded corners and dragging by empty areas.
    new FramelessDialogFrame(this);
    // retranslateUi writes to widgets that setupUi creates, and the connects below need the
    // buttons, so this order is fixed.
    setupUi();
    retranslateUi();
    connect(m_btnDefault, &QToolButton::clicked, this, &CColorControlDlg::onDefault);
    connect(m_btnSetDefault, &QToolButton::clicked, this, &CColorControlDlg::onSetDefault);
    connect(m_btnOK, &QToolButton::clicked, this, &CColorControlDlg::onBtnOK);
    connect(this, &CColorControlDlg::colorChanged, this, &CColorControlDlg::onSetChangedColor);
    // Slider changes are passed on only from here. The member starts false, so building the rows
    // cannot send a colour to window 0.
    m_notify = true;
}

// Builds one row and returns its slider. The name label goes back through nameLabel so that
// retranslateUi can fill in its text. m_grid must exist already.
QSlider* CColorControlDlg::addRow(int row, const QString& name, const QString& sliderName,
                                  const QString& valueName, QLabel** nameLabel)
{
    *nameLabel = new QLabel(this);
    (*nameLabel)->setObjectName(name);
    // As wide as its text needs (the longest, "Brightness", is wider than 64 px).
    (*nameLabel)->setMinimumWidth(0);
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(sliderName);
    slider->setRange(kMinValue, kMaxValue);
    slider->setValue(kNeutralValue);
    // The start value is written here because the slider gets its 64 before the connect below, so
    // no signal delivers it.
    auto* value = new QLabel(QString::number(kNeutralValue), this);
    value->setObjectName(valueName);
    value->setMinimumSize(30, 19);
    m_grid->addWidget(*nameLabel, row, 0);
    m_grid->addWidget(slider, row, 1);
    m_grid->addWidget(value, row, 2);
    connect(slider, &QSlider::valueChanged, value, QOverload<int>::of(&QLabel::setNum));
    return slider;
}

void CColorControlDlg::setupUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 45, 20, 20); // room for the frame's title bar
    // Created without a parent; outer->addLayout below takes it over.
    m_grid = new QGridLayout;
    m_grid->setObjectName(QStringLiteral("gridLayout"));
    m_grid->setSpacing(6);
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(8);
    // The slider called chroma carries brightness: it stands beside that label and drives
    // onBrightnessChanged.
    m_chromaSlider = addRow(0, QStringLiteral("m_brightness"), QStringLiteral("m_chromaSlider"),
                            QStringLiteral("m_chromaValue"), &m_brightnessLabel);
    m_hueSlider = addRow(1, QStringLiteral("m_hue"), QStringLiteral("m_hueSlider"),
                         QStringLiteral("m_hueValue"), &m_hueLabel);
    m_contrastSlider = addRow(2, QStringLiteral("m_contrast"), QStringLiteral("m_contrastSlider"),
                              QStringLiteral("m_contrastValue"), &m_contrastLabel);
    m_saturationSlider =
        addRow(3, QStringLiteral("m_saturation"), QStringLiteral("m_saturationSlider"),
               QStringLiteral("m_saturationValue"), &m_saturationLabel);
    connect(m_chromaSlider, &QSlider::valueChanged, this, &CColorControlDlg::onBrightnessChanged);
    connect(m_hueSlider, &QSlider::valueChanged, this, &CColorControlDlg::onHueChanged);
    connect(m_contrastSlider, &QSlider::valueChanged, this, &CColorControlDlg::onContrastChanged);
    connect(m_saturationSlider, &QSlider::valueChanged, this,
            &CColorControlDlg::onSaturationChanged);
    outer->addLayout(m_grid);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_applyAll = new QCheckBox(this);
    m_applyAll->setObjectName(QStringLiteral("checkBoxbApplyAll"));
    m_applyAll->setMinimumHeight(25); // as wide as its text
    m_btnDefault = new QToolButton(this);
    m_btnDefault->setObjectName(QStringLiteral("m_btnDefalut"));
    m_btnSetDefault = new QToolButton(this);
    m_btnSetDefault->setObjectName(QStringLiteral("m_btnSetDefalut"));
    m_btnOK = new QToolButton(this);
    m_btnOK->setObjectName(QStringLiteral("toolButtonOK"));
    buttons->addWidget(m_applyAll);
    for (QToolButton* b : {m_btnDefault, m_btnSetDefault, m_btnOK}) {
        b->setMinimumSize(85, 25);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    resize(349, 233);
}

void CColorControlDlg::retranslateUi()
{
    setWindowTitle(tr("Color control"));
    m_brightnessLabel->setText(tr("Brightness"));
    m_hueLabel->setText(tr("Hue"));
    m_contrastLabel->setText(tr("Contrast"));
    m_saturationLabel->setText(tr("Saturation"));
    m_applyAll->setText(tr("Apply to All Channel"));
    // Member names and captions differ: m_btnDefault is Reset and m_btnSetDefault is Apply.
    m_btnDefault->setText(tr("Reset"));
    m_btnSetDefault->setText(tr("Apply"));
    m_btnOK->setText(tr("OK"));
}

void CColorControlDlg::setWindow(int window)
{
    m_window = window;
    m_channelCount = devicelookup::deviceCount();
}

void CColorControlDlg::loadColor()
{
    // Zeroed first, so a field the library does not fill is 0, which the slider's range turns into
    // 1.
    Telvo_ColorInfo color = {};
    Telvo_Client_GetColorInfo(m_window, &color);
    setColorValues(color.brightness, color.contrast, color.saturation, color.hue);
}

void CColorControlDlg::setColorValues(int brightness, int contrast, int saturation, int hue)
{
    // A setValue that changes a slider runs its handler at once. With m_notify on, the first one
    // would send the new brightness together with the old contrast, saturation and hue. Values
    // outside the range are clamped: 200 becomes 128.
    m_notify = false;
    m_chromaSlider->setValue(brightness);
    m_contrastSlider->setValue(contrast);
    m_saturationSlider->setValue(saturation);
    m_hueSlider->setValue(hue);
    m_notify = true;
}

void CColorControlDlg::emitCurrentColor()
{
    emit colorChanged(m_chromaSlider->value(), m_contrastSlider->value(),
                      m_saturationSlider->value(), m_hueSlider->value());
}

void CColorControlDlg::onBrightnessChanged(int)
{
    // A move by hand after Apply or Reset goes back to quiet sending; otherwise each step of a
    // drag would bring up a message. The other three handlers do the same.
    m_save = false;
    if (m_notify)
        emitCurrentColor();
}

void CColorControlDlg::onContrastChanged(int)
{
    m_save = false;
    if (m_notify)
        emitCurrentColor();
}

void CColorControlDlg::onSaturationChanged(int)
{
    m_save = false;
    if (m_notify)
        emitCurrentColor();
}

void CColorControlDlg::onHueChanged(int)
{
    m_save = false;
    if (m_notify)
        emitCurrentColor();
}

void CColorControlDlg::onSetDefault()
{
    m_notify = false;
    // Set before the emit, because onSetChangedColor reads it during the emit.
    m_save = true;
    emitCurrentColor();
    m_notify = true;
}

void CColorControlDlg::onDefault()
{
    // Keeps the four setValue calls from sending half-reset colours; the single emit below sends
    // the finished one.
    m_notify = false;
    m_chromaSlider->setValue(kNeutralValue);
    m_contrastSlider->setValue(kNeutralValue);
    m_saturationSlider->setValue(kNeutralValue);
    m_hueSlider->setValue(kNeutralValue);
    // Has to follow the setValue calls: their handlers clear m_save, which would turn the reset
    // into a quiet send.
    m_save = true;
    emit colorChanged(kNeutralValue, kNeutralValue, kNeutralValue, kNeutralValue);
    m_notify = true;
}

void CColorControlDlg::onBtnOK()
{
    // Nothing is sent or undone here, since slider moves have already reached the window.
    accept();
}

void CColorControlDlg::onSetChangedColor(int brightness, int contrast, int saturation, int hue)
{
    // Filled by position, so the order must match the fields of Telvo_ColorInfo.
    const Telvo_ColorInfo color = {brightness, contrast, saturation, hue};
    if (!m_save) {
        // A slider move: shown at once, without a message.
        Telvo_Client_SetColorInfo(m_window, &color);
        return;
    }
    bool refused = false;
    if (m_applyAll->isChecked()) {
        // The call stands left of ||, so every channel is tried even after a refusal, and one
        // refusal is remembered: results 1, 0, 1 leave refused true.
        for (int i = 0; i < m_channelCount; ++i)
            refused = Telvo_Client_SetColorInfo(i, &color) <= 0 || refused;
    } else {
        refused = Telvo_Client_SetColorInfo(m_window, &color) <= 0;
    }
    FancyMessageBox::showText(refused ? tr("Save Failed!") : tr("Save Success!"));
}

void CColorControlDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    centreOnDesktop(this);
}

#include "moc_CColorControlDlg.cpp"
