/*
 * Builds the playback dialog and keeps its channel choice, time line and play windows in step. On
 * showing, the channel bar answers with its selection, which fills m_channel and draws the day's
 * records on the time line; a new day or a motion or sensor switch draws them again. A move on the
 * time line restarts the windows that have records from that second, while a new channel choice
 * restarts just the windows it changes. For this m_channel holds the channel chosen for a window
 * and m_startedChannel the one it was last started with. Position reports from the client move the
 * clock and the time line's cursor.
 */
#include "CPlayBackDlg.h"

#include "CChannelBar.h"
#include "CPlaybackRecordListDlg.h"
#include "PlaybackDay.h"
#include "PlaybackResources.h"

#include "core/CClient.h"
#include "core/DayClock.h"
#include "core/DeviceLookup.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "core/TimeTexts.h"
#include "telvo/TelvoClient.h"
#include "timeline/CCalendarWidget.h"
#include "timeline/CTimeBar.h"
#include "videogrid/CVideoWnd.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/TextFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using telvo::LogCode;

namespace {

// Puts the skin directory in at every %1, so a pattern may name several pictures.
QString skinStyle(const char* pattern)
{
    return QString::fromLatin1(pattern).arg(skinDir());
}

} // namespace

// The order matters: buildForm makes the grid whose window handles the library needs, and
// connectParts needs the widgets that buildForm made.
CPlayBackDlg::CPlayBackDlg(QWidget* parent) : QDialog(parent)
{
    ensurePlaybackResources();
    if (g_testMode == kTestModeWindowed) {
        // In this mode the dialog is an ordinary window of at most 1024 x 700 that may be made
        // smaller; showEvent then leaves its geometry alone.
        setMaximumSize(1024, 700);
        setMinimumSize(0, 0);
        resize(1024, 700);
    } else {
        // Sized to its screen on each showing (showEvent).
        setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    }
    setWindowTitle(tr("Playback"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(0xff2d3f5b));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    setPalette(palette);
    setAutoFillBackground(true);

    buildForm();
    // The library's play window i draws into grid window i. The same index is used for the time
    // line's rows and in the calls that start and stop playback, so the numbering must stay the
    // same in all of them.
    for (int i = 0; i < kPlayWindows; ++i)
        Telvo_Client_CreatePlayWindow(i, m_videoWnd->wndHandleAt(i), 1);
    connectParts();

    // The parts are connected by now, so a stored volume other than the slider's initial 0 also
    // reaches onSoundVolumeChanged. setChecked emits no clicked signal, so onBtnOpenSound does not
    // run and the slider is enabled or disabled here by hand.
    m_volumeSlider->setValue(playbackSoundVolume());
    const bool soundOn = playbackVolumeEnabled() != 0;
    m_soundButton->setChecked(soundOn);
    m_volumeSlider->setEnabled(soundOn);
    m_volume = playbackSoundVolume();
}

CPlayBackDlg::~CPlayBackDlg()
{
    // The library must stop drawing before the play windows go away with the children.
    closePlayback();
}

// Makes the widgets first and arranges them last, since layOutForm places the clock, the date
// picker, the channel group and the time line and needs them to exist.
void CPlayBackDlg::buildForm()
{
    m_videoWnd = new CVideoWnd(this);
    m_videoWnd->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_videoWnd->setupWindows(2, 16, 5, false);
    m_videoWnd->SetShowWndNum(kWindows, false, -1, false);
    buildClockAndDates();

    // The row has no parent yet; layOutForm adds it to the dialog's layout, which then owns it.
    // The stretches between the groups share out the spare width.
    auto* controls = new QHBoxLayout;
    controls->setSpacing(1);
    addSegmentKindBoxes(controls);
    controls->addStretch();
    addTransportButtons(controls);
    controls->addStretch();
    addSoundControls(controls);
    controls->addStretch();
    addZoomControls(controls);
    controls->addStretch();
    addDialogButtons(controls);

    m_channelGroup = new QGroupBox(tr(""), this);
    m_channelBar = new CChannelBar(m_channelGroup, 36);
    auto* groupLayout = new QVBoxLayout(m_channelGroup);
    groupLayout->setContentsMargins(2, 2, 2, 2);
    groupLayout->addWidget(m_channelBar);

    m_timeBar = new CTimeBar(this);
    // The time line gets one row for each window the grid shows at the start; onLayout changes
    // both counts together.
    m_timeBar->setItemCount(kWindows);
    segmentkinds::setColours(m_timeBar, kPlayWindows);
    m_timeBar->setStyleSheet(QStringLiteral("CTimeBar{border:0px;}"));
    m_timeBar->setFixedHeight(148);

    layOutForm(controls);
}

// The clock of the play position, the date picker and the record list dialog.
void CPlayBackDlg::buildClockAndDates()
{
    m_clock = new QLineEdit(QStringLiteral("00:00:00"), this);
    m_clock->setReadOnly(true);
    m_clock->setFixedSize(150, 25);
    QFont clockFont = m_clock->font();
    clockFont.setPointSize(14);
    clockFont.setWeight(75);
    m_clock->setFont(clockFont);
    m_clock->setAlignment(Qt::AlignHCenter);
    m_clock->setStyleSheet(QStringLiteral(
        "color:rgb(230,230,230);background:rgb(0, 26, 48);border:1px solid rgb(79, 92, 108)"));

    // At least 170 x 150, larger where the calendar asks for it: a size hint of 200 x 140 gives
    // 200 x 150.
    m_datePicker = new CCalendarWidget(this);
    m_datePicker->setFixedSize(qMax(170, m_datePicker->sizeHint().width()),
                               qMax(150, m_datePicker->sizeHint().height()));

    // Made once as a child and kept; its rejected signal, which also comes when the user closes
    // it, leads to onCloseListDlg.
    m_recordListDlg = new CPlaybackRecordListDlg(this);
    m_recordListDlg->resize(780, 400);
}

// The time line's legend of general records and the motion and sensor switches; the
// layout box, which stays hidden, is made with them.
void CPlayBackDlg::addSegmentKindBoxes(QHBoxLayout* controls)
{
    m_generalLegend = new QCheckBox(tr("General"), this);
    // A legend without a switch: onUpdateRecord passes the general records on whatever the boxes
    // say, and just motion and sensor can be left out.
    m_generalLegend->setCheckable(false);
    m_generalLegend->setStyleSheet(
        skinStyle("QCheckBox::indicator:unchecked{image:url(%1/button/recordSignUnCheck.png)};"));
    m_motionBox = new QCheckBox(tr("Motion"), this);
    // Checked before connectParts connects stateChanged, so no records are queried while the form
    // is being built. The same goes for the sensor box.
    m_motionBox->setChecked(true);
    m_motionBox->setStyleSheet(
        skinStyle("QCheckBox::indicator:checked{image:url(%1/button/alarmMotionCheck.png)};"));
    m_sensorBox = new QCheckBox(tr("Sensor"), this);
    m_sensorBox->setChecked(true);
    m_sensorBox->setStyleSheet(
        skinStyle("QCheckBox::indicator:checked{image:url(%1/button/alarmSensorCheck.png)};"));
    controls->addWidget(m_generalLegend);
    controls->addWidget(m_motionBox);
    controls->addWidget(m_sensorBox);

    m_layoutBox = new QComboBox(this);
    m_layoutBox->setFixedSize(120, 25);
    // The window count is stored as the item's data, which onLayout reads back, so the translated
    // text need not be parsed. The first entry, 4 windows, is current before the box is connected
    // and so does not trigger onLayout.
    for (int count : {4, 6, 8, 9, 13, 16, 22, 25, 36})
        m_layoutBox->addItem(QStringLiteral("%1").arg(count) + tr("Window"), count);
    m_layoutBox->setCurrentIndex(0);
    m_layoutBox->hide();
}

// Pause, stop, play, slow and fast: the style's media glyphs on light faces.
void CPlayBackDlg::addTransportButtons(QHBoxLayout* controls)
{
    struct Transport
    {
        const char* name;
        QStyle::StandardPixmap icon;
        void (CPlayBackDlg::*slot)();
    };
    // The untranslated name becomes the object name by which button() finds the button, and tr()
    // makes the tool tip from it when the button is built. QT_TR_NOOP marks the text for
    // translation but leaves it unchanged in the table.
    static const Transport kTransport[] = {
        {QT_TR_NOOP("Pause"), QStyle::SP_MediaPause, &CPlayBackDlg::onPause},
        {QT_TR_NOOP("Stop"), QStyle::SP_MediaStop, &CPlayBackDlg::onStop},
        {QT_TR_NOOP("Play"), QStyle::SP_MediaPlay, &CPlayBackDlg::onPlay},
        {QT_TR_NOOP("Slow"), QStyle::SP_MediaSkipBackward, &CPlayBackDlg::onSlow},
        {QT_TR_NOOP("Fast"), QStyle::SP_MediaSkipForward, &CPlayBackDlg::onFast},
    };
    for (const Transport& t : kTransport) {
        QToolButton* b = makeButton(QLatin1String(t.name), tr(t.name), QSize(30, 20));
        b->setIcon(style()->standardIcon(t.icon));
        // The style's media glyphs are dark: a light face keeps them visible.
        b->setStyleSheet(QStringLiteral(
            "QToolButton{background:rgb(206,212,218);border:1px solid rgb(79,92,108);"
            "border-radius:2px}QToolButton:pressed{background:rgb(160,170,180)}"));
        controls->addWidget(b);
        connect(b, &QToolButton::clicked, this, t.slot);
    }
}

void CPlayBackDlg::addSoundControls(QHBoxLayout* controls)
{
    m_soundButton = makeButton(QStringLiteral("Sound"), tr("Volume"), QSize(16, 16));
    m_soundButton->setCheckable(true);
    m_soundButton->setStyleSheet(
        skinStyle("QToolButton{border:0px;background:url(%1/button/soundclose.png)}"
                  "QToolButton:checked{background:url(%1/button/sound.png)}"));
    m_volumeSlider = new QSlider(Qt::Horizontal, this);
    m_volumeSlider->setFixedSize(100, 25);
    // The range is set before the constructor loads the stored volume; the slider would clamp a
    // value outside 0 to 100.
    m_volumeSlider->setRange(0, 100);
    m_volumeSlider->setSingleStep(1);
    m_volumeSlider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{height:4px;background:rgb(120,120,120);}"
        "QSlider::sub-page:horizontal{background:rgb(46,156,219);}"
        "QSlider::handle:horizontal{width:10px;margin:-4px 0;background:rgb(46,156,219);}"));
    controls->addWidget(m_soundButton);
    controls->addWidget(m_volumeSlider);
}

// The time line's zoom: narrower, the zoom level, wider.
void CPlayBackDlg::addZoomControls(QHBoxLayout* controls)
{
    // The object name stays in English whatever the language, since button() compares it exactly;
    // just the tool tip is translated.
    QToolButton* narrow =
        makeButton(QStringLiteral("Time Narrow"), tr("Time Narrow"), QSize(23, 20));
    narrow->setIcon(QIcon(QStringLiteral(":/Resources/narrow.png")));
    narrow->setStyleSheet(QStringLiteral("QToolButton{border:0px;}"));
    m_zoomSlider = new QSlider(Qt::Horizontal, this);
    m_zoomSlider->setFixedSize(85, 20);
    // Five zoom levels, 0 to 4. The slider and the time line follow each other through the
    // connections in connectParts.
    m_zoomSlider->setRange(0, 4);
    QToolButton* wide = makeButton(QStringLiteral("Time Wide"), tr("Time Wide"), QSize(23, 20));
    wide->setIcon(QIcon(QStringLiteral(":/Resources/wide.png")));
    wide->setStyleSheet(QStringLiteral("QToolButton{border:0px;}"));
    controls->addWidget(narrow);
    controls->addWidget(m_zoomSlider);
    controls->addWidget(wide);
    connect(narrow, &QToolButton::clicked, this, &CPlayBackDlg::onZoomNarrow);
    connect(wide, &QToolButton::clicked, this, &CPlayBackDlg::onZoomWide);
}

// Snap, backup, full screen and close.
void CPlayBackDlg::addDialogButtons(QHBoxLayout* controls)
{
    QToolButton* snap = makeButton(QStringLiteral("Snap"), tr("Snap Picture"), QSize(60, 20));
    snap->setText(tr("Snap"));
    m_backupButton = makeButton(QStringLiteral("Backup"), tr("Backup"), QSize(60, 20));
    m_backupButton->setText(tr("Backup"));
    // 60 x 20, taller where the texts' descenders need it ("Snap").
    textfit::fitButtonToText(snap);
    // Must come after setText, because the fitting goes by the button's text.
    textfit::fitButtonToText(m_backupButton);
    m_backupButton->setCheckable(true);
    // Checkable, so that the style sheet can swap the arrow picture with the state; the work
    // itself is done in onHideBtn, on clicked.
    QToolButton* hide = makeButton(QStringLiteral("Hide"), tr("Full Screen"), QSize(23, 20));
    hide->setCheckable(true);
    hide->setStyleSheet(skinStyle("QToolButton{border:0px;background:url(%1/button/down.png)}"
                                  "QToolButton:checked{background:url(%1/button/up.png)}"));
    QToolButton* close = makeButton(QStringLiteral("Close"), tr("Close PlayBack"), QSize(23, 20));
    close->setStyleSheet(skinStyle("QToolButton{border:0px;background:url(%1/button/close.png)}"
                                   "QToolButton:checked{border:1px outset gray;}"));
    for (QToolButton* b : {snap, m_backupButton, hide, close})
        controls->addWidget(b);
    connect(snap, &QToolButton::clicked, this, &CPlayBackDlg::onSnapPicture);
    connect(m_backupButton, &QToolButton::clicked, this, &CPlayBackDlg::onOpertion);
    connect(hide, &QToolButton::clicked, this, &CPlayBackDlg::onHideBtn);
    connect(close, &QToolButton::clicked, this, &CPlayBackDlg::onBtnClose);
}

// The grid above; under it the clock and date picker on the left, the control row
// over the channel bar and the time line on the right.
void CPlayBackDlg::layOutForm(QHBoxLayout* controls)
{
    // The time line has the stretch here and takes the spare width, while the channel group keeps
    // its own. In the same way the grid, with the one stretch in the outer layout, takes the spare
    // height, and the strip below it stays as low as its contents allow.
    auto* lower = new QHBoxLayout;
    lower->addWidget(m_channelGroup, 0, Qt::AlignTop);
    lower->addWidget(m_timeBar, 1, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addLayout(controls);
    right->addLayout(lower);
    auto* left = new QVBoxLayout;
    left->addWidget(m_clock);
    left->addWidget(m_datePicker);
    left->addStretch();
    auto* strip = new QHBoxLayout;
    strip->addLayout(left);
    strip->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_videoWnd, 1);
    layout->addLayout(strip);
}

// Makes a button as a child of the dialog, which deletes it, and lists it in m_buttons. The name
// should differ from those of the other buttons, because button() returns the first match.
QToolButton* CPlayBackDlg::makeButton(const QString& name, const QString& tip, const QSize& size)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setFixedSize(size);
    m_buttons.append(b);
    return b;
}

// Null when no button has that name. The comparison is case sensitive and covers the buttons from
// makeButton, not the channel bar's own.
QToolButton* CPlayBackDlg::button(const QString& name) const
{
    for (QToolButton* b : m_buttons)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

void CPlayBackDlg::connectParts()
{
    CClient* client = CClient::Instance();
    // Qt must know int* by name before it can store such an argument, as a queued signal does. The
    // channel bar's two signals are delivered directly when it lives in the same thread, so the
    // slots copy the array before the bar can overwrite it.
    qRegisterMetaType<int*>("int*");
    connect(m_datePicker, &CCalendarWidget::updateDate, this, &CPlayBackDlg::onUpdateRecord);
    connect(this, &CPlayBackDlg::emitsetCurrentDate, m_datePicker,
            &CCalendarWidget::onSetCurrentDate);
    connect(this, &CPlayBackDlg::updateRecord, m_datePicker, &CCalendarWidget::onUpdateRecord);
    connect(m_channelBar, &CChannelBar::emitPlaybackChannel, this,
            &CPlayBackDlg::onPlaybackChannel);
    connect(m_channelBar, &CChannelBar::emitPlaybackFirstChannel, this,
            &CPlayBackDlg::onPlaybackFirstChannel);
    connect(m_timeBar, &CTimeBar::posTheTime, this, &CPlayBackDlg::onPosTheTime);
    // Zoom runs both ways: the time line moves the slider, and the slider calls onTimeZoom. This
    // does not go round endlessly, because the slider emits valueChanged only when its value
    // really changes.
    connect(m_timeBar, &CTimeBar::zoomChanged, m_zoomSlider, &QSlider::setValue);
    connect(m_zoomSlider, &QSlider::valueChanged, this, &CPlayBackDlg::onTimeZoom);
    // The client's signals are queued, so the slots run from the dialog's event loop whichever
    // thread emits them. A report can therefore arrive after its window was stopped, given another
    // channel or hidden, and the slots must cope with that.
    connect(client, &CClient::playbackTimePos, this, &CPlayBackDlg::onCurTime,
            Qt::QueuedConnection);
    connect(client, &CClient::playbackFileEnd, this, &CPlayBackDlg::onPlayBackFileEnd,
            Qt::QueuedConnection);
    connect(client, &CClient::playbackFailed, this, &CPlayBackDlg::onPlaybackFailed,
            Qt::QueuedConnection);
    connect(client, &CClient::updatePlayBackStatue, this, &CPlayBackDlg::onUpdatePlayBackStatue,
            Qt::QueuedConnection);
    connect(m_videoWnd, &CVideoWnd::sig_OnRightMouseBtnMenuSelect, this,
            &CPlayBackDlg::slot_OnRightMouseBtnMenuSelect);
    connect(m_recordListDlg, &QDialog::rejected, this, &CPlayBackDlg::onCloseListDlg);
    connect(m_layoutBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CPlayBackDlg::onLayout);
    connect(m_motionBox, &QCheckBox::stateChanged, this, &CPlayBackDlg::onAlarmMotionStateChange);
    connect(m_sensorBox, &QCheckBox::stateChanged, this, &CPlayBackDlg::onAlarmSensorStateChange);
    connect(m_soundButton, &QToolButton::clicked, this, &CPlayBackDlg::onBtnOpenSound);
    connect(m_volumeSlider, &QSlider::valueChanged, this, &CPlayBackDlg::onSoundVolumeChanged);
}

// Just remembers the range; the library is not told here.
void CPlayBackDlg::setDecodePortRange(int first, int last)
{
    m_firstDecodeWnd = first;
    m_lastDecodeWnd = last;
}

int CPlayBackDlg::exec()
{
    // Blocks until the dialog ends. closePlayback then runs here and once more in the destructor,
    // so it must stand being called again after everything is closed.
    const int result = QDialog::exec();
    // The run may also end with the program's event loop (a restart): close anyway.
    closePlayback();
    return result;
}

// The channel chosen for the window, whether or not it plays; -1 for a window with none and for an
// index out of range.
int CPlayBackDlg::channelOfWindow(int window) const
{
    return window >= 0 && window < kWindows ? m_channel[window] : -1;
}

// The channel the window was last started with. It differs from channelOfWindow when the choice
// changed while playback was idle or paused.
int CPlayBackDlg::startedChannelOfWindow(int window) const
{
    return window >= 0 && window < kWindows ? m_startedChannel[window] : -1;
}

QString CPlayBackDlg::clockText() const
{
    return m_clock->text();
}

// ---- Showing and drawing the day -----------------------------------------------------

void CPlayBackDlg::showEvent(QShowEvent* event)
{
    // The dialog is kept between openings: it covers its screen as the screen is now, the
    // resolution may have been lowered since.
    if (!event->spontaneous() && g_testMode != kTestModeWindowed)
        if (const QScreen* shownOn = screen())
            setGeometry(shownOn->geometry());
    // From here on the code also runs when the window system shows the dialog again, for instance
    // after it was minimised; just the resizing above is left out then.
    QDialog::showEvent(event);
    m_playbackOpen = true;
    m_left = false;
    // The live view gives its decoders up on every showing, not only the first.
    Telvo_Client_ChangedDecodePort(0, -1, -1);
    // The number of devices serves as the number of usable channels.
    const int count = devicelookup::deviceCount();
    m_deviceChannelCount = count;
    // The bar answers within this call: onPlaybackFirstChannel fills m_channel and draws the
    // selected day before updateRecord goes to the date picker.
    m_channelBar->setChannelCount(count, m_firstShow);
    emit updateRecord();
}

// Draws the day's records anew, one row for each window, and rebuilds m_windowsWithRecords, from
// which onPosTheTime and onLayout take the windows to start. It neither starts nor stops playback.
// On a day without records the rows and the set stay empty.
void CPlayBackDlg::onUpdateRecord(const QDate& day)
{
    m_queryDate = day;
    m_timeBar->clearRecords();
    m_windowsWithRecords.clear();
    CClient* client = CClient::Instance();
    QList<RecordSpan> records;
    // The list covers the whole day for all channels; rowSegments is given the channel to pick out
    // its row.
    if (client->queryRecordList(day, records) > 0) {
        for (int w = 0; w < kWindows; ++w) {
            const int channel = m_channel[w];
            if (channel < 0)
                continue;
            // A list whose switch is off stays empty, so that kind adds nothing to the row. In the
            // log query 2 stands for motion and 1 for sensor.
            QList<RecordSpan> motion;
            QList<RecordSpan> sensor;
            if (m_showMotion)
                client->queryLocalLogList(channel, 2, day, motion);
            if (m_showSensor)
                client->queryLocalLogList(channel, 1, day, sensor);
            const QVector<playbackday::Segment> row =
                playbackday::rowSegments(records, channel, motion, sensor);
            for (const playbackday::Segment& s : row)
                m_timeBar->addRecordSegment(w, s.kind, s.start, s.end);
            // A window counts as having records as soon as its row has any segment.
            if (!row.isEmpty())
                m_windowsWithRecords.insert(w);
        }
    }
    // The time line's viewport is a widget of its own, so it is asked to repaint as well.
    m_timeBar->update();
    m_timeBar->viewport()->update();
}

// Takes over the selection made on showing and draws it without starting anything. The day comes
// from the date picker, since m_queryDate need not be set yet on the first showing.
void CPlayBackDlg::onPlaybackFirstChannel(int* channels)
{
    for (int i = 0; i < kWindows; ++i)
        m_channel[i] = channels[i];
    m_queryDate = m_datePicker->selectedDate();
    onUpdateRecord(m_queryDate);
}

// Redraws the day, then switches the running windows over. When idle or paused it stops after the
// redraw, so m_startedChannel keeps the old channels. Example: windows play 0, 1, 2, 3 and channel
// 1 is dropped, giving 0, 2, 3, -1. Window 0 plays on, windows 1 and 2 restart with channels 2 and
// 3, and window 3 is stopped and marked -1.
void CPlayBackDlg::onPlaybackChannel(int* channels)
{
    for (int i = 0; i < kWindows; ++i)
        m_channel[i] = channels[i];
    onUpdateRecord(m_queryDate);
    if (m_idle || m_pause)
        return;
    // The changed windows are stopped before any is started: a channel that moves to another
    // window has then been stopped in its old one first.
    for (int i = 0; i < kWindows; ++i)
        if (m_channel[i] != m_startedChannel[i])
            Telvo_Client_StopPlayback(i, 0);
    m_videoWnd->update();
    // New channels join at the time line's present position, not at the start of the day.
    const QDateTime from = pickedDayAt(m_timeBar->currentTime());
    bool started = false;
    for (int i = 0; i < kWindows; ++i) {
        if (m_channel[i] == m_startedChannel[i])
            continue;
        if (m_channel[i] < 0) {
            m_startedChannel[i] = -1;
            continue;
        }
        startWindow(i, from);
        started = true;
    }
    // One log entry for the whole change, however many windows were started; merely dropping a
    // channel writes none.
    if (started)
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::PlayChannelChanged, 1, QString(),
                                           QString(), -1);
}

// The window must have a channel. onPlaybackChannel checks this itself, and m_windowsWithRecords
// holds no window without one, since onUpdateRecord skips those. Recording the channel afterwards
// lets onPlaybackChannel see later which windows are unchanged.
void CPlayBackDlg::startWindow(int window, const QDateTime& from)
{
    m_playbackOpen = true;
    CClient::Instance()->playbackDayFromTime(m_channel[window], from, window, 0);
    m_startedChannel[window] = m_channel[window];
}

QDateTime CPlayBackDlg::pickedDayAt(int seconds) const
{
    // The time line goes by the clock: the cursor's right end, 24:00, is the day's last
    // second, and a clock time the clocks skip plays from where they skip to. In an hour
    // they repeat, the clock time now playing stays in the time round it plays in.
    const QDate day = m_datePicker->selectedDate();
    // Example: the clocks go back from 3:00 to 2:00 and 2:30:00 is playing for the second time.
    // Second 9000 fits both passes, and returning m_lastPlayTime keeps to the pass now playing.
    if (m_lastPlayTime.isValid() && m_lastPlayTime.date() == day &&
        secondOfDay(m_lastPlayTime.time()) == seconds)
        return m_lastPlayTime;
    return dayclock::momentAt(day, seconds);
}

// 01:02:03 gives 3723; milliseconds are dropped, so a valid time gives 0 to 86399. The time must
// be valid, as an invalid one has -1 for each part and would give -3661.
int CPlayBackDlg::secondOfDay(const QTime& time)
{
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

// Jumps to a second of the picked day: stops the windows shown, moves the cursor and starts those
// that have records.
void CPlayBackDlg::onPosTheTime(int seconds)
{
    const QDateTime from = pickedDayAt(seconds);
    for (int w = 0; w < m_windowCount; ++w)
        Telvo_Client_StopPlayback(w, 0);
    m_videoWnd->update();
    m_timeBar->setPlayTime(seconds);
    // Forgets what was playing, so a window without records stays at -1. If it has a channel, the
    // next onPlaybackChannel during playback counts it as changed.
    for (int& started : m_startedChannel)
        started = -1;
    for (int w : m_windowsWithRecords)
        if (w < m_windowCount)
            startWindow(w, from);
}

// The time is in seconds since the epoch and is shown as local time: at 10:15:30 the clock reads
// just that and the cursor goes to second 36930. The time is also kept for pickedDayAt.
void CPlayBackDlg::onCurTime(long /*first*/, long time)
{
    // The first report ends the idle state; from then on a new channel choice takes effect at once
    // unless playback is paused.
    m_idle = false;
    m_lastPlayTime = QDateTime::fromSecsSinceEpoch(qint64(time));
    if (!m_lastPlayTime.isValid())
        return;
    const QTime t = m_lastPlayTime.time();
    m_clock->setText(timeText(t, QStringLiteral("hh:mm:ss")));
    m_timeBar->setPlayTime(secondOfDay(t));
    // Sends the day whose records are drawn, not the date of the position, so a position past
    // midnight does not change the day sent.
    emit emitsetCurrentDate(m_queryDate);
}

// Refreshes the picture area but leaves m_startedChannel as it is, so a later channel choice does
// not restart this window while its channel stays the same.
void CPlayBackDlg::onPlayBackFileEnd(long /*device*/, int /*value*/, int window)
{
    if (window >= 0 && window < m_videoWnd->createdWndCount())
        m_videoWnd->refreshWindowAt(window);
}

void CPlayBackDlg::onPlaybackFailed(long /*device*/, int window, int reason)
{
    // The library stopped the window: nothing came from the device that could be shown,
    // or the device went offline or did not answer.
    if (window < 0 || window >= kWindows || !isVisible())
        return;
    if (window < m_videoWnd->createdWndCount())
        m_videoWnd->refreshWindowAt(window);
    // Names the channel that was started, since the choice may have changed before this report
    // came; the chosen one serves when none is recorded. Channels count from 0 but are shown from
    // 1, so channel 4 reads as 5.
    const int channel =
        m_startedChannel[window] >= 0 ? m_startedChannel[window] : m_channel[window];
    // A negative reason is a result code with a text of its own; any other value means that no
    // picture came.
    FancyMessageBox::showText(
        reason < 0
            ? tr("Channel%1: playback stopped: %2")
                  .arg(channel + 1)
                  .arg(CClient::resultText(reason))
            : tr("Channel%1: playback stopped, no picture from the device").arg(channel + 1));
}

void CPlayBackDlg::onLayout(int index)
{
    // An index without an entry, such as -1, gives 0 here and is ignored, as is the count already
    // shown.
    const int n = m_layoutBox->itemData(index).toInt();
    if (n <= 0 || n == m_windowCount)
        return;
    m_videoWnd->SetShowWndNum(n, false, -1, false);
    m_timeBar->setItemCount(n);
    const QDateTime from = pickedDayAt(m_timeBar->currentTime());
    // Does something only when the count shrinks: going from 9 to 4 stops windows 4 to 8. This
    // needs the old count, so m_windowCount is set at the very end.
    for (int w = n; w < m_windowCount; ++w)
        Telvo_Client_StopPlayback(w, 0);
    m_videoWnd->update();
    for (int w : m_windowsWithRecords)
        startWindow(w, from);
    m_windowCount = n;
}

// Switches the motion marks and reads the day again; windows that are playing go on untouched. The
// style is replaced because each sheet names a picture for one state of the box only.
void CPlayBackDlg::onAlarmMotionStateChange(int state)
{
    m_showMotion = state == Qt::Checked;
    m_motionBox->setStyleSheet(
        m_showMotion
            ? skinStyle("QCheckBox::indicator:checked{image:url(%1/button/alarmMotionCheck.png)};")
            : skinStyle(
                  "QCheckBox::indicator:unchecked{image:url(%1/button/unalarmMotionCheck.png)};"));
    onUpdateRecord(m_queryDate);
}

// The same for the sensor marks. The flag must be set before onUpdateRecord, which reads it to
// decide whether to query the sensor log.
void CPlayBackDlg::onAlarmSensorStateChange(int state)
{
    m_showSensor = state == Qt::Checked;
    m_sensorBox->setStyleSheet(
        m_showSensor
            ? skinStyle("QCheckBox::indicator:checked{image:url(%1/button/alarmSensorCheck.png)};")
            : skinStyle(
                  "QCheckBox::indicator:unchecked{image:url(%1/button/unalarmSensorCheck.png)};"));
    onUpdateRecord(m_queryDate);
}

#include "moc_CPlayBackDlg.cpp"
