/*
 * Turns button, tab and slider actions into PTZ commands for one play window. The pad, the zoom,
 * iris and focus buttons and both tabs feed the ptzContral signal; onPTZControl has ptzLibraryCall
 * translate the panel command and sends the result with the stored speed. In the other direction,
 * reports from the library reach onUpdatePtzStatus, which records the tour state and updates the
 * tour tab's buttons. Both paths depend on m_window and m_device, so setChannel has to run before
 * the panel is used.
 */
#include "ptz/CPtzCtrlPanel.h"
#include "core/Settings.h"
#include "widgets/FramelessDialogFrame.h"

#include "core/CClient.h"
#include "ptz/CCommandButton.h"
#include "ptz/CPTZButtons.h"
#include "ptz/CPtzPresetWidget.h"
#include "ptz/CPtzTourWidget.h"
#include "ptz/PtzPanelLogic.h"
#include "ptz/TourStateStore.h"
#include "telvo/TelvoClient.h"
#include "widgets/DialogPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kSpeedSliderMinimumWidth = 120;
} // namespace

CPtzCtrlPanel::CPtzCtrlPanel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("PTZContralWidget"));
    // The shared dark title bar, border, rounded corners and dragging by empty areas.
    new FramelessDialogFrame(this);
    // The panel's fields are 20 high: with the skin's usual 3 px above and below, names
    // with descenders ("Loading bay") lose their lower part.
    setStyleSheet(
        QStringLiteral("QLineEdit, QComboBox { padding-top: 1px; padding-bottom: 1px; }"));
    // setupUi comes first: retranslateUi looks up the command buttons, and the connects below use
    // the widgets and the button list made there.
    setupUi();
    retranslateUi();

    // The sources are chained to the panel's own signal, so one connection to onPTZControl serves
    // them all and outside listeners can follow ptzContral too.
    connect(m_pad, &CPTZButtons::clicked, this, &CPtzCtrlPanel::ptzContral);
    for (CCommandButton* button : qAsConst(m_commandButtons))
        connect(button, &CCommandButton::clicked, this, &CPtzCtrlPanel::ptzContral);
    connect(m_presetTab, &CPtzPresetWidget::ptzControl, this, &CPtzCtrlPanel::ptzContral);
    connect(m_tourTab, &CPtzTourWidget::ptzControl, this, &CPtzCtrlPanel::ptzContral);
    connect(this, &CPtzCtrlPanel::ptzContral, this, &CPtzCtrlPanel::onPTZControl);
    connect(m_speedSlider, &QSlider::valueChanged, m_speedValue,
            QOverload<int>::of(&QLabel::setNum));
    connect(m_speedSlider, &QSlider::valueChanged, this, &CPtzCtrlPanel::onSpeedValueChange);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPtzCtrlPanel::onTabChanged);
    // Emitted on the library's thread; reaches the panel queued.
    connect(CClient::Instance(), &CClient::updatePtzStatus, this,
            &CPtzCtrlPanel::onUpdatePtzStatus);
    connect(m_btnOK, &QToolButton::clicked, this, &CPtzCtrlPanel::onBtnOK);

    // Set by hand, since setupUi moved the slider to its default before the speed connects existed
    // and no signal announced it.
    m_speed = kPtzDefaultSpeed;
    resize(550, 250);
}

// Adds the new button to m_commandButtons, which the constructor walks for its connects and
// commandButton searches. A button left out of that list would do nothing when pressed.
CCommandButton* CPtzCtrlPanel::makeCommandButton(int command, const QString& icon, bool leftSide)
{
    auto* button = new CCommandButton(this);
    button->setCommand(command);
    button->setMinimumSize(26, 24);
    button->setMaximumSize(26, 24);
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(skinDir() + icon));
    // Replaces the style sheet from the button's own constructor, so the zero radius is repeated
    // here for the corners that stay square.
    button->setStyleSheet(
        leftSide ? QStringLiteral("CCommandButton{border-radius:0px;border-top-left-radius:3px;"
                                  "border-bottom-left-radius:3px;}")
                 : QStringLiteral("CCommandButton{border-radius:0px;border-top-right-radius:3px;"
                                  "border-bottom-right-radius:3px;}"));
    m_commandButtons.append(button);
    return button;
}

CCommandButton* CPtzCtrlPanel::commandButton(int command) const
{
    // The pad keeps its buttons in its own list, so they are not found here.
    for (CCommandButton* button : m_commandButtons) {
        if (button->command() == command)
            return button;
    }
    return nullptr;
}

void CPtzCtrlPanel::setupUi()
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 45, 0, 0); // room for the frame's title bar
    outer->setSpacing(0);
    // Ties the dialog's smallest and largest size to what the layout needs, which also bounds the
    // resize call in the constructor.
    outer->setSizeConstraint(QLayout::SetMinAndMaxSize);
    outer->setAlignment(Qt::AlignTop);

    auto* left = new QVBoxLayout;
    left->setContentsMargins(20, 30, 10, 30);
    left->setSpacing(0);
    auto* hidden = new QLabel(this);
    hidden->hide();
    left->addWidget(hidden);

    auto* padRow = new QHBoxLayout;
    padRow->setContentsMargins(0, 3, 0, 3);
    padRow->setSpacing(2);
    m_pad = new CPTZButtons(this);
    padRow->addWidget(m_pad);
    left->addLayout(padRow);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(5);
    auto middleLabel = [this]() {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        // At least 30 wide, wider where the text needs it ("Focus", "Zoom").
        label->setMinimumSize(30, 24);
        label->setMaximumHeight(24);
        return label;
    };
    m_zoomLabel = middleLabel();
    m_irisLabel = middleLabel();
    m_focusLabel = middleLabel();
    // Each grid row holds the reduce button, the label and the add button in columns 0, 1 and 2.
    // The outer corners are rounded, so a row reads as one control.
    grid->addWidget(
        makeCommandButton(PanelZoomReduce, QStringLiteral("/button/image_narrow.png"), true), 0, 0);
    grid->addWidget(m_zoomLabel, 0, 1);
    grid->addWidget(
        makeCommandButton(PanelZoomAdd, QStringLiteral("/button/image_enlarg.png"), false), 0, 2);
    grid->addWidget(
        makeCommandButton(PanelIrisReduce, QStringLiteral("/button/iris_narrow.png"), true), 1, 0);
    grid->addWidget(m_irisLabel, 1, 1);
    grid->addWidget(
        makeCommandButton(PanelIrisAdd, QStringLiteral("/button/iris_enlarg.png"), false), 1, 2);
    grid->addWidget(
        makeCommandButton(PanelFocusReduce, QStringLiteral("/button/focus_narrow.png"), true), 2,
        0);
    grid->addWidget(m_focusLabel, 2, 1);
    grid->addWidget(
        makeCommandButton(PanelFocusAdd, QStringLiteral("/button/focus_enlarg.png"), false), 2, 2);
    left->addLayout(grid);

    auto* speedRow = new QHBoxLayout;
    speedRow->setContentsMargins(6, 0, 6, 4);
    speedRow->setSpacing(3);
    m_stepLabel = new QLabel(this);
    m_speedSlider = new QSlider(Qt::Horizontal, this);
    m_speedSlider->setRange(kPtzMinSpeed, kPtzMaxSpeed);
    // With Qt's default page step of 10, a click in the groove would jump over speeds.
    m_speedSlider->setPageStep(1);
    m_speedSlider->setValue(kPtzDefaultSpeed);
    // Long enough to pick each of the speeds.
    m_speedSlider->setMinimumWidth(kSpeedSliderMinimumWidth);
    m_speedValue = new QLabel(QString::number(kPtzDefaultSpeed), this);
    speedRow->addWidget(m_stepLabel);
    speedRow->addWidget(m_speedSlider);
    speedRow->addWidget(m_speedValue);
    left->addLayout(speedRow);

    auto* okRow = new QHBoxLayout;
    okRow->setAlignment(Qt::AlignCenter);
    m_btnOK = new QToolButton(this);
    m_btnOK->setFixedSize(75, 20);
    okRow->addWidget(m_btnOK);
    left->addLayout(okRow);
    outer->addLayout(left);

    auto* right = new QGridLayout;
    right->setContentsMargins(10, 0, 20, 10);
    right->setSpacing(5);
    m_tabs = new QTabWidget(this);
    m_presetTab = new CPtzPresetWidget(this);
    m_tourTab = new CPtzTourWidget(this);
    // The order gives presets index 0 and tours index 1, which retranslateUi and onTabChanged rely
    // on. The titles stay empty until retranslateUi sets them.
    m_tabs->addTab(m_presetTab, QString());
    m_tabs->addTab(m_tourTab, QString());
    right->addWidget(m_tabs, 0, 0);
    outer->addLayout(right);
}

void CPtzCtrlPanel::retranslateUi()
{
    // QT_TR_NOOP only marks the texts for the translation tools. The table is filled once, so tr
    // looks each text up again on every call.
    static const struct
    {
        int command;
        const char* name;
    } kToolTips[] = {
        {PanelZoomReduce, QT_TR_NOOP("ZoomReduce")},   {PanelZoomAdd, QT_TR_NOOP("ZoomAdd")},
        {PanelIrisReduce, QT_TR_NOOP("IrisReduce")},   {PanelIrisAdd, QT_TR_NOOP("IrisAdd")},
        {PanelFocusReduce, QT_TR_NOOP("FocusReduce")}, {PanelFocusAdd, QT_TR_NOOP("FocusAdd")}};
    // Each command in the table must have a button from setupUi, since the lookup gives nullptr
    // for an unknown one.
    for (const auto& tip : kToolTips)
        commandButton(tip.command)->setToolTip(tr(tip.name));
    m_zoomLabel->setText(tr("Zoom"));
    m_irisLabel->setText(tr("Iris"));
    m_focusLabel->setText(tr("Focus"));
    m_stepLabel->setText(tr("Step"));
    m_btnOK->setText(tr("OK"));
    m_tabs->setTabText(0, tr("Preset"));
    m_tabs->setTabText(1, tr("Tour"));
    // Windows count from 0 and titles from 1: window 2 gives "PTZ Control - Channel3". Before the
    // first setChannel the title names channel 1.
    if (m_bound)
        setWindowTitle(tr("PTZ Control") + QStringLiteral(" - ") + tr("Channel") +
                       QStringLiteral("%1").arg(m_window + 1));
    else
        setWindowTitle(tr("PTZ Control") + QStringLiteral("--") + tr("Channel") +
                       QStringLiteral(" %1").arg(1));
}

void CPtzCtrlPanel::setChannel(int window, long device)
{
    m_window = window;
    m_device = device;
    // Has to be set before retranslateUi, which chooses the form of the title by it.
    m_bound = true;
    m_presetTab->setChannel(window, device);
    m_tourTab->setChannel(window, device);
    retranslateUi();
}

void CPtzCtrlPanel::onPTZControl(int command, int value)
{
    // Speed is only remembered and goes out with the next command; a movement already running is
    // not told of it.
    if (command == PanelSpeed) {
        m_speed = value;
        return;
    }
    // Read at the moment of sending, so a tab must emit its command while its fields still show
    // the intended preset. CPtzPresetWidget::onbtnAdd, for example, emits before it moves on to
    // the next number.
    PtzPanelInputs inputs;
    inputs.presetIndex = m_presetTab->presetIndex();
    inputs.tourPresetIndex = m_tourTab->tourPresetIndex();
    inputs.interval = m_tourTab->interval();
    const std::optional<PtzLibraryCall> call = ptzLibraryCall(command, value, inputs);
    if (!call)
        return;
    // The device answers later (event 2/2); only tour start and stop reports matter here.
    Telvo_Client_SendPTZCommand(m_window, call->code, m_speed, call->param1, call->param2);
}

void CPtzCtrlPanel::onSpeedValueChange(int value)
{
    // Goes through the signal instead of setting m_speed here, so listeners of ptzContral see
    // speed changes too.
    emit ptzContral(PanelSpeed, value);
}

void CPtzCtrlPanel::onTabChanged(int index)
{
    // The tab coming to the front is reloaded because work in the other one can change its data:
    // deleting a preset also deletes its tour entries, and adding one renames it in the tour
    // table.
    if (index == 0)
        m_presetTab->setChannel(m_window, m_device);
    else
        m_tourTab->setChannel(m_window, m_device);
}

void CPtzCtrlPanel::onUpdatePtzStatus(long device, int command, int flag)
{
    // m_device is read when the report is handled, so a report queued before a setChannel is
    // judged against the device bound now. An empty result drops it.
    const std::optional<TourButtonState> state =
        tourStateForReport(m_device, device, command, flag);
    if (!state)
        return;
    // The state is kept by window, not by device.
    writeTourState(m_window, *state);
    m_tourTab->updateButtons();
}

void CPtzCtrlPanel::onBtnOK()
{
    // Sends no stop itself: a direction button still held reports its own release when it is
    // hidden.
    accept();
}

void CPtzCtrlPanel::onShowExtend(bool)
{
    // The panel has no extension widget.
}

void CPtzCtrlPanel::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Centring is tied to resizing, so a panel dragged elsewhere returns to the centre when its
    // size changes.
    centreOnDesktop(this);
}

void CPtzCtrlPanel::showEvent(QShowEvent*)
{
    // The main window places the panel; no placement over the parent here.
}

#include "moc_CPtzCtrlPanel.cpp"
