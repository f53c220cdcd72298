/*
 * Fills a live window's caption bar with two choice boxes and six buttons, and turns their use
 * into signals that carry the window's handle. Record, audio and stream changes emit sig_activWnd
 * before the request itself, so a directly connected receiver has activated the window when the
 * request arrives. Answers come back through slot_setBtnCheck, setStreamType and slot_resetWnd,
 * which set the controls from outside. Check marks set that way raise no request, but a new box
 * index does, because the boxes report changes made by code as well.
 */
#include "CMonitorWidget.h"

#include "CCaptionControls.h"
#include "CToolButtonPainter.h"
#include "CVideoWnd.h"
#include "QSubWidget.h"
#include "SkinPaths.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// Slim boxes in the caption bar: no frame, little padding, a narrow arrow. Their lists
// keep entries tall enough to hit, and draw no focus frame: the style lays it over the
// chosen entry as a light veil, which takes the white of its text below a readable
// contrast.
const char kComboStyle[] =
    "QComboBox{background-color:transparent;color:rgb(23,226,11);border:none;padding:0px 2px;}"
    "QComboBox::drop-down{border:none;width:12px;}"
    "QComboBox QAbstractItemView{outline:0;}"
    "QComboBox QAbstractItemView::item{padding:3px 4px;}";

// The first entry is chosen here, before the constructor connects the box, so building a window
// requests no stream or proportion change.
QComboBox* makeCombo(QWidget* parent, const QString& toolTip, const QStringList& items)
{
    auto* box = new CCaptionComboBox(parent);
    box->setToolTip(toolTip);
    box->addItems(items);
    box->setCurrentIndex(0);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QLatin1String(kComboStyle));
    // Wide enough for its longest entry ("CloseStream") where the pane has the room;
    // narrower only in small panes.
    box->ensurePolished();
    // Measured after polishing, so the hint counts the style sheet's padding and arrow. The floor
    // is 80: a hint of 64 gives 80, a hint of 104 stays 104.
    const int widest = qMax(80, box->sizeHint().width());
    // The low minimum lets the layout squeeze the box in a small pane instead of widening the
    // pane.
    box->setMinimumWidth(10);
    box->setMaximumWidth(widest);
    // The list lays its entries out as plain items, whose width it can tell; as menu
    // items (the style's own look) they need a check mark's column more than the box.
    QAbstractItemView* list = box->view();
    // The view does not take ownership of a delegate, so the list is made its parent.
    list->setItemDelegate(new QStyledItemDelegate(list));
    list->ensurePolished();
    // The list may be wider than the box. With a box of 80, a widest entry of 96 and a frame of 1,
    // it becomes 96 + 2 = 98.
    list->setFixedWidth(qMax(widest, list->sizeHintForColumn(0) + 2 * list->frameWidth()));
    return box;
}

// Must match the number of entries given to m_streamBox: setStreamType ignores a type at or above
// it.
constexpr int kStreamTypes = 3; // main, sub, closed

} // namespace

// The controls get their start state first and are connected afterwards. The caption bar, its
// layout and the window handle belong to the base class, which is built before this body runs.
CMonitorWidget::CMonitorWidget(QWidget* grid, int windowNumber, int unused, int mode)
    : CVideoWidget(grid, windowNumber, unused, mode)
{
    QWidget* bar = captionBar();
    m_proportionBox = makeCombo(bar, tr("Window Proportion"),
                                {tr("Auto"), tr("Original"), tr("4:3"), tr("16:9")});
    m_streamBox =
        makeCombo(bar, tr("Stream Type"), {tr("MainStream"), tr("SubStream"), tr("CloseStream")});
    m_streamSettingButton = makeButton(
        tr("Stream Setting"), QStringLiteral("/button/configIcon.png"), QString(), false, false);
    m_recordButton = makeButton(tr("Record"), QStringLiteral("/button/unrecord.png"),
                                QStringLiteral("/button/record.png"), true, false);
    m_audioButton = makeButton(tr("Audio"), QStringLiteral("/button/unaudio.png"),
                               QStringLiteral("/button/audio.png"), true, false);
    // PTZ and colour cannot be checked, so they do not enter the checked state that a QIcon::On
    // picture belongs to; they get the painter's event filter instead.
    m_ptzButton = makeButton(tr("PTZ"), QStringLiteral("/button/ptz.png"),
                             QStringLiteral("/button/ptz2.png"), false, true);
    m_colorButton = makeButton(tr("Color"), QStringLiteral("/button/color.png"),
                               QStringLiteral("/button/color2.png"), false, true);
    m_talkButton = makeButton(tr("Talk"), QStringLiteral("/button/untalk.png"),
                              QStringLiteral("/button/talk.png"), true, true);
    m_talkButton->setChecked(false);

    // The base class must have given the bar a QHBoxLayout, as the cast yields null for any other
    // kind. The order of the list below is the order in the bar.
    auto* barLayout = qobject_cast<QHBoxLayout*>(bar->layout());
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_proportionBox, m_streamBox, m_streamSettingButton, m_recordButton, m_audioButton,
             m_ptzButton, m_colorButton, m_talkButton})
        barLayout->addWidget(w);

    connect(m_streamSettingButton, &QToolButton::clicked, this,
            &CMonitorWidget::slot_onStreamSettingClick);
    // clicked comes from the user, not from setChecked, so slot_setBtnCheck can correct a button
    // without sending the request again.
    connect(m_recordButton, &QToolButton::clicked, this, &CMonitorWidget::slot_onRecordClick);
    connect(m_audioButton, &QToolButton::clicked, this, &CMonitorWidget::slot_onAudioClick);
    connect(m_colorButton, &QToolButton::clicked, this, &CMonitorWidget::slot_onColorClick);
    connect(m_ptzButton, &QToolButton::clicked, this, &CMonitorWidget::slot_onPtzClick);
    connect(m_talkButton, &QToolButton::clicked, this, &CMonitorWidget::slot_onTalkClick);
    // currentIndexChanged also fires when code changes the index, so setProportion and
    // setStreamType reach these slots too. Setting the index already shown fires nothing.
    connect(m_proportionBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVideoWidget::slot_OnChangeProtortion);
    connect(m_streamBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMonitorWidget::slot_onStreamChange);
    // With a grid of another class, sig_ChangeStream is still emitted but gets no receiver here.
    if (auto* videoWnd = qobject_cast<CVideoWnd*>(grid))
        connect(this, &CMonitorWidget::sig_ChangeStream, videoWnd, &CVideoWnd::slot_OnChangeStream);

    bar->show();
    bar->raise();
}

QToolButton* CMonitorWidget::makeButton(const QString& toolTip, const QString& iconOff,
                                        const QString& iconOn, bool checkable, bool painted)
{
    auto* button = new CCaptionToolButton(captionBar());
    button->setToolTip(toolTip);
    button->setMaximumSize(18, 18);
    // Reachable with the Tab key, while a mouse click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCheckable(checkable);
    QIcon icon;
    icon.addFile(kova::skinFile(iconOff), QSize(), QIcon::Normal, QIcon::Off);
    // Without a second file, QIcon uses the Off picture for the checked state as well.
    if (!iconOn.isEmpty())
        icon.addFile(kova::skinFile(iconOn), QSize(), QIcon::Normal, QIcon::On);
    button->setIcon(icon);
    if (painted)
        button->installEventFilter(CToolButtonPainter::instance());
    return button;
}

// Goes through the range check of the slot, so an unknown type leaves the choice as it is.
void CMonitorWidget::setProportion(int type)
{
    slot_OnSetProtortion(type);
}

// The second argument is dropped: the base class gets false whatever the caller passed.
void CMonitorWidget::setActive(bool active, bool)
{
    CVideoWidget::setActive(active, false);
}

// Record, talk and the proportion box are left out on purpose of the lock: they stay usable while
// the stream is locked.
void CMonitorWidget::setControlsEnabled(bool enabled)
{
    m_streamBox->setEnabled(enabled);
    m_audioButton->setEnabled(enabled);
    m_ptzButton->setEnabled(enabled);
    m_colorButton->setEnabled(enabled);
    m_streamSettingButton->setEnabled(enabled);
}

// With the box at 0, type 1 stores 1 and moves the box, which runs slot_onStreamChange(1) and so
// emits sig_activWnd and sig_ChangeStream. Types -1 and 3 change no choice, but the lock still
// takes effect.
void CMonitorWidget::setStreamType(int type, bool locked)
{
    // The library answers -1 for a window it does not know: keep the choice.
    const bool known = type >= 0 && type < kStreamTypes;
    // Unlocking comes before the index change and locking after it, so receivers of the change
    // signals run before this call disables anything.
    if (!locked)
        setControlsEnabled(true);
    if (known) {
        m_streamType = type;
        m_streamBox->setCurrentIndex(type);
    }
    if (locked)
        setControlsEnabled(false);
}

// A checkable button has already flipped when its click arrives; if the request fails,
// slot_setBtnCheck is the way to set it back.
void CMonitorWidget::slot_onAudioClick()
{
    emit sig_activWnd(videoHandle());
    emit sig_OnBtnClick(videoHandle(), Btn_Audio);
}

void CMonitorWidget::slot_onRecordClick()
{
    emit sig_activWnd(videoHandle());
    emit sig_OnBtnClick(videoHandle(), Btn_Record);
}

void CMonitorWidget::slot_onStopClick()
{
    emit sig_activWnd(videoHandle());
    emit sig_OnBtnClick(videoHandle(), Btn_Stop);
}

void CMonitorWidget::slot_onCaptureClick()
{
    emit sig_activWnd(videoHandle());
    emit sig_OnBtnClick(videoHandle(), Btn_Capture);
}

// Runs for a user's choice and for setStreamType alike. The type is stored before the signals, so
// a receiver that asks streamType() gets the new value.
void CMonitorWidget::slot_onStreamChange(int index)
{
    m_streamType = index;
    emit sig_activWnd(videoHandle());
    emit sig_ChangeStream(videoHandle(), index);
}

// Unlike record and audio, the PTZ, colour, stream setting and talk requests do not activate the
// window first.
void CMonitorWidget::slot_onPtzClick()
{
    emit sig_PtzSetting(videoHandle());
}

void CMonitorWidget::slot_onColorClick()
{
    emit sig_ColorSetting(videoHandle());
}

void CMonitorWidget::slot_onStreamSettingClick()
{
    emit sig_StreamSetting(videoHandle());
}

void CMonitorWidget::slot_onAlarmSettingClick()
{
    emit sig_AlarmSetting(videoHandle());
}

void CMonitorWidget::slot_onTalkClick(bool checked)
{
    emit sig_TalkSetting(videoHandle(), checked);
}

// Types without a checkable button in this bar are ignored.
void CMonitorWidget::slot_setBtnCheck(Btn_Type_EX type, bool on)
{
    switch (type) {
    case Btn_Audio:
        m_audioButton->setChecked(on);
        break;
    case Btn_Record:
        m_recordButton->setChecked(on);
        break;
    case Btn_Talk:
        m_talkButton->setChecked(on);
        break;
    default:
        break;
    }
}

// Talk, the stream choice and the proportion keep their state through a reset.
void CMonitorWidget::slot_resetWnd()
{
    m_audioButton->setChecked(false);
    m_recordButton->setChecked(false);
    CVideoWidget::slot_resetWnd();
}

// Four entries allow 0 to 3. The check matters because QComboBox takes -1 as "no entry" and would
// go blank.
void CMonitorWidget::slot_OnSetProtortion(int type)
{
    if (type >= 0 && type < m_proportionBox->count())
        m_proportionBox->setCurrentIndex(type);
}

#include "moc_CMonitorWidget.cpp"
