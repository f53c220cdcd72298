#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QSet>

class CCalendarWidget;
class CChannelBar;
class CPlaybackRecordListDlg;
class CTimeBar;
class CVideoWnd;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QSlider;
class QToolButton;

// Playback by time: up to four recorded channels side by side, the chosen day's
// recordings with their motion and sensor marks on the time line, and transport,
// sound, snapshot and backup controls acting on every playback window at once.
//
// Playback starts only from the time line: releasing its cursor plays, in every window
// whose channel has recordings that day, from that time to the end of the day. The
// library reports the recorded time, which moves the cursor and the clock. Every way
// out of the dialog (Close, Esc, the window's close, the end of the program's event
// loop, the destructor) stops every playback window and hands the decoders back to the
// live view. GUI thread only; the library's reports arrive queued through CClient.
class CPlayBackDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWindows = 4;      // windows that play channels
    static constexpr int kPlayWindows = 25; // playback windows the library knows
    static constexpr int kSnapPathBytes = 256;

    explicit CPlayBackDlg(QWidget* parent = nullptr);
    ~CPlayBackDlg() override;

    // The live view's decode range, given back to the library when playback closes.
    void setDecodePortRange(int first, int last);
    // Runs the dialog modally; whatever ends the run, the close path has run after it.
    int exec() override;

    int windowCount() const { return m_windowCount; }
    int channelOfWindow(int window) const;
    int startedChannelOfWindow(int window) const;
    QSet<int> windowsWithRecords() const { return m_windowsWithRecords; }
    bool isIdle() const { return m_idle; }
    QDate queryDate() const { return m_queryDate; }
    QString clockText() const;

    CTimeBar* timeBar() const { return m_timeBar; }
    CCalendarWidget* datePicker() const { return m_datePicker; }
    CChannelBar* channelBar() const { return m_channelBar; }
    CVideoWnd* videoGrid() const { return m_videoWnd; }
    QToolButton* button(const QString& name) const;
    QCheckBox* motionBox() const { return m_motionBox; }
    QCheckBox* sensorBox() const { return m_sensorBox; }
    QSlider* volumeSlider() const { return m_volumeSlider; }
    QMenu* rightButtonMenu() const { return m_menu; }

signals:
    void emitsetCurrentDate(const QDate& day);
    void updateRecord();
    // A snapshot of playback window `window` was written to `path`; the main window
    // shows it for saving or discarding.
    void snapshotTaken(const QString& path, int window);

public slots:
    void onUpdateRecord(const QDate& day);
    void onPlaybackChannel(int* channels);
    void onPlaybackFirstChannel(int* channels);
    void onPosTheTime(int seconds);
    void onCurTime(long first, long time);
    void onPlayBackFileEnd(long device, int value, int window);
    void onPlaybackFailed(long device, int window, int reason);
    void onUpdatePlayBackStatue(int state);
    void slot_OnRightMouseBtnMenuSelect(void* handle);
    void onRightSubMenu(QAction* action);
    void onStop();
    void onPause();
    void onPlay();
    void onSlow();
    void onFast();
    void onSnapPicture();
    void onOpertion();
    void onCloseListDlg();
    void onHideBtn(bool checked);
    void onBtnClose();
    void onTimeZoom(int level);
    void onZoomNarrow();
    void onZoomWide();
    void onLayout(int index);
    void onAlarmMotionStateChange(int state);
    void onAlarmSensorStateChange(int state);
    void onBtnOpenSound(bool on);
    void onSoundVolumeChanged(int volume);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildForm();
    void buildClockAndDates();
    void addSegmentKindBoxes(QHBoxLayout* controls);
    void addTransportButtons(QHBoxLayout* controls);
    void addSoundControls(QHBoxLayout* controls);
    void addZoomControls(QHBoxLayout* controls);
    void addDialogButtons(QHBoxLayout* controls);
    void layOutForm(QHBoxLayout* controls);
    void connectParts();
    QToolButton* makeButton(const QString& name, const QString& tip, const QSize& size);
    void startWindow(int window, const QDateTime& from);
    // A second of the day on the time bar as a moment of the day picked in the calendar,
    // and a played moment's time as that second.
    QDateTime pickedDayAt(int seconds) const;
    static int secondOfDay(const QTime& time);
    void writeTransportLog(const QString& name);
    // Stops every playback window and gives the decoders back to the live view, once
    // per showing.
    void closePlayback();
    // The close steps (stop, decoders back, log); false while the record list is open.
    bool leavePlayback();

    int m_windowCount = kWindows;
    int m_channel[kWindows] = {-1, -1, -1, -1};
    int m_startedChannel[kWindows] = {-1, -1, -1, -1};
    QSet<int> m_windowsWithRecords;
    QDate m_queryDate;
    QDateTime m_lastPlayTime;
    bool m_fast = false;
    bool m_slow = false;
    bool m_pause = false;
    bool m_idle = true;
    bool m_firstShow = true;
    bool m_showMotion = true;
    bool m_showSensor = true;
    bool m_playbackOpen = false;
    bool m_left = false; // the close steps ran for this showing
    int m_deviceChannelCount = 0;
    int m_volume = 0;
    int m_menuWindow = -1;
    int m_firstDecodeWnd = 0;
    int m_lastDecodeWnd = 4;

    CVideoWnd* m_videoWnd = nullptr;
    CTimeBar* m_timeBar = nullptr;
    QLineEdit* m_clock = nullptr;
    CCalendarWidget* m_datePicker = nullptr;
    CChannelBar* m_channelBar = nullptr;
    QGroupBox* m_channelGroup = nullptr;
    QCheckBox* m_generalLegend = nullptr;
    QCheckBox* m_motionBox = nullptr;
    QCheckBox* m_sensorBox = nullptr;
    QComboBox* m_layoutBox = nullptr;
    QSlider* m_volumeSlider = nullptr;
    QSlider* m_zoomSlider = nullptr;
    QToolButton* m_soundButton = nullptr;
    QToolButton* m_backupButton = nullptr;
    QMenu* m_menu = nullptr;
    CPlaybackRecordListDlg* m_recordListDlg = nullptr;
    QList<QToolButton*> m_buttons;
};
