// The control row of the playback dialog: transport, speed tooltips, zoom, sound and
// the per-window "Audio" menu, snapshot, record list, hide and the close path.
#include "CPlayBackDlg.h"

#include "CChannelBar.h"
#include "CPlaybackRecordListDlg.h"

#include "core/CClient.h"
#include "core/Settings.h"
#include "telvo/TelvoClient.h"
#include "timeline/CCalendarWidget.h"
#include "timeline/CTimeBar.h"
#include "videogrid/CVideoWnd.h"
#include "widgets/FancyMessageBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

#include <array>

using telvo::LogCode;

void CPlayBackDlg::writeTransportLog(const QString& name)
{
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::PlaybackFileOperated, 1, name, QString(),
                                       -1);
}

// Each state is a single bit: 0x400 is plain speed, the bits below it are slower and the bits
// above it faster. Both tooltips are built afresh each time, so a change of direction clears the
// old digit: 0x100 gives "Slow2" and a bare "Fast". An unknown state leaves both tooltips as they
// were.
void CPlayBackDlg::onUpdatePlayBackStatue(int state)
{
    QString slow = tr("Slow");
    QString fast = tr("Fast");
    switch (state) {
    case 0x80:
        slow += QLatin1Char('3');
        break;
    case 0x100:
        slow += QLatin1Char('2');
        break;
    case 0x200:
        slow += QLatin1Char('1');
        break;
    case 0x400:
        break;
    case 0x800:
        fast += QLatin1Char('1');
        break;
    case 0x1000:
        fast += QLatin1Char('2');
        break;
    case 0x2000:
        fast += QLatin1Char('3');
        break;
    default:
        return;
    }
    button(QStringLiteral("Slow"))->setToolTip(slow);
    button(QStringLiteral("Fast"))->setToolTip(fast);
}

void CPlayBackDlg::onStop()
{
    m_fast = m_slow = m_pause = false;
    for (int w = 0; w < m_windowCount; ++w) {
        Telvo_Client_StopPlayback(w, 1);
        // The loop runs to m_windowCount but the array holds kWindows entries, so the guard keeps
        // a larger count from writing past its end.
        if (w < kWindows)
            m_startedChannel[w] = -1;
    }
    m_videoWnd->update();
    writeTransportLog(tr("Stop"));
}

void CPlayBackDlg::onPause()
{
    m_pause = true;
    for (int w = 0; w < m_windowCount; ++w)
        Telvo_Client_PausePlayback(w, 1);
    writeTransportLog(tr("Pause"));
}

void CPlayBackDlg::onFast()
{
    m_fast = true;
    for (int w = 0; w < m_windowCount; ++w)
        Telvo_Client_FastPlayback(w);
    writeTransportLog(tr("Fast"));
}

void CPlayBackDlg::onSlow()
{
    m_slow = true;
    for (int w = 0; w < m_windowCount; ++w)
        Telvo_Client_SlowPlayback(w);
    writeTransportLog(tr("Slow"));
}

// Resumes every window, then decides whether playback must be started again. With no speed or
// pause flag set, as after Stop, it restarts at the last played second. With a flag set, the flags
// are cleared and a restart follows only if some window's channel differs from the one it was
// started with.
void CPlayBackDlg::onPlay()
{
    // The hint does not end the method: the resume calls and the log entry below still run, and
    // only the restart is skipped.
    if (m_idle) {
        // Nothing has played yet: playing starts from the time line, so say so.
        FancyMessageBox::showText(
            m_windowsWithRecords.isEmpty()
                ? tr("No channel has recordings on this day: choose a day the calendar marks!")
                : tr("Please click the time line at the time to play from!"));
    }
    for (int w = 0; w < m_windowCount; ++w)
        Telvo_Client_PausePlayback(w, 0);
    if (!m_idle) {
        bool changed = false;
        for (int i = 0; i < kWindows; ++i)
            changed = changed || m_channel[i] != m_startedChannel[i];
        const int seconds = secondOfDay(m_lastPlayTime.time());
        if (!m_fast && !m_slow && !m_pause) {
            onPosTheTime(seconds);
        } else {
            m_fast = m_slow = m_pause = false;
            if (changed)
                onPosTheTime(seconds);
        }
    }
    writeTransportLog(tr("Play"));
}

void CPlayBackDlg::onTimeZoom(int level)
{
    m_timeBar->setZoom(level);
}

void CPlayBackDlg::onZoomNarrow()
{
    m_zoomSlider->setValue(m_zoomSlider->value() - 1);
}

void CPlayBackDlg::onZoomWide()
{
    m_zoomSlider->setValue(m_zoomSlider->value() + 1);
}

// Switching sound off zeroes m_volume and the library's volume but not the stored volume setting,
// so switching it on again brings the old level back. onRightSubMenu also reads m_volume, so a
// window opened from the menu gets the level in force here.
void CPlayBackDlg::onBtnOpenSound(bool on)
{
    if (on) {
        m_volume = playbackSoundVolume();
        m_volumeSlider->setEnabled(true);
        Telvo_Client_SetPlaybackSoundVolume(-1, m_volume);
    } else {
        m_volume = 0;
        Telvo_Client_SetPlaybackSoundVolume(-1, 0);
        m_volumeSlider->setEnabled(false);
    }
    setPlaybackVolumeEnabled(on ? 1 : 0);
}

void CPlayBackDlg::onSoundVolumeChanged(int volume)
{
    m_volume = volume;
    setPlaybackSoundVolume(volume);
    Telvo_Client_SetPlaybackSoundVolume(-1, volume);
}

// The menu pops up without blocking, so the window is kept in m_menuWindow until onRightSubMenu
// needs it. The menu is created and connected once and then only refilled; a second connection
// would run the handler twice for one click.
void CPlayBackDlg::slot_OnRightMouseBtnMenuSelect(void* handle)
{
    const int w = m_videoWnd->indexOfWindow(handle);
    if (w < 0 || w >= kWindows || Telvo_Client_GetPlayBackWndStatus(w) == 0)
        return;
    m_menuWindow = w;
    if (!m_menu) {
        m_menu = new QMenu(this);
        connect(m_menu, &QMenu::triggered, this, &CPlayBackDlg::onRightSubMenu);
    }
    m_menu->clear();
    QAction* audio = m_menu->addAction(tr("Audio"));
    audio->setCheckable(true);
    audio->setChecked(Telvo_Client_GetPlayBackWndSoundStatus(w) != 0);
    audio->setData(0);
    m_menu->popup(QCursor::pos());
}

void CPlayBackDlg::onRightSubMenu(QAction* action)
{
    if (m_menuWindow < 0 || m_menuWindow >= kWindows)
        return;
    // Qt toggles a checkable action before it emits triggered, so this is the state the user has
    // just chosen.
    const bool on = action->isChecked();
    Telvo_Client_SetIsPlaySoundStatusOfPlayBackLocalFile(m_menuWindow, on ? 1 : 0);
    Telvo_Client_SetPlaybackSoundVolume(m_menuWindow, m_volume);
    CClient::Instance()->writeLocalLog(-1, m_menuWindow, LogCode::PlaybackAudio, 1,
                                       on ? tr("Open") : tr("Close"), QString(), -1);
}

void CPlayBackDlg::onSnapPicture()
{
    const int w = m_videoWnd->activeWindowIndex();
    if (w < 0 || w >= kWindows) {
        FancyMessageBox::showText(tr("Please select one window!"));
        return;
    }
    std::array<char, kSnapPathBytes> path{};
    if (Telvo_Client_CapturePicturePlayback(w, path.data(), int(path.size())) == 0) {
        FancyMessageBox::showText(tr("Snap picture failed!"));
        return;
    }
    // The last byte is forced to zero so that the conversion below stops inside the buffer even if
    // all kSnapPathBytes bytes were written.
    path.back() = '\0';
    emit snapshotTaken(QString::fromLocal8Bit(path.data()), w);
}

void CPlayBackDlg::onOpertion()
{
    m_recordListDlg->prepare(m_queryDate.isValid() ? m_queryDate : m_datePicker->selectedDate());
    m_recordListDlg->exec();
    // exec() returns once the list is closed, and only then is the backup button released.
    onCloseListDlg();
}

void CPlayBackDlg::onCloseListDlg()
{
    if (m_backupButton->isChecked())
        m_backupButton->setChecked(false);
}

void CPlayBackDlg::onHideBtn(bool checked)
{
    m_timeBar->setVisible(!checked);
    m_channelBar->setVisible(!checked);
    m_datePicker->setVisible(!checked);
    m_channelGroup->setVisible(!checked);
}

// ---- The close path ------------------------------------------------------------------

bool CPlayBackDlg::leavePlayback()
{
    m_fast = m_slow = m_pause = false;
    if (m_recordListDlg->isVisible())
        return false;
    // The close button's close() comes back here through reject(): once per showing.
    if (m_left)
        return true;
    // Set before the steps run, so that coming in again during this showing returns true without
    // stopping or logging twice.
    m_left = true;
    m_firstShow = false;
    // onStop covers the m_windowCount windows and logs the stop; closePlayback then goes through
    // all kPlayWindows and gives the decode range back.
    onStop();
    closePlayback();
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::PlaybackClosed, 1, QString(), QString(),
                                       -1);
    return true;
}

void CPlayBackDlg::onBtnClose()
{
    if (leavePlayback())
        close();
}

void CPlayBackDlg::reject()
{
    // Esc (and the window's own close): the same way out as the close button.
    if (leavePlayback())
        QDialog::reject();
}

void CPlayBackDlg::closeEvent(QCloseEvent* event)
{
    m_firstShow = false;
    // Runs before the base class, whose closeEvent calls reject() on a visible dialog. The
    // closePlayback reached from there finds m_playbackOpen already false and does nothing.
    closePlayback();
    QDialog::closeEvent(event);
}

void CPlayBackDlg::hideEvent(QHideEvent* event)
{
    // A button held while the dialog goes still gets the mouse's release: let go now, it
    // clicks nothing (a held Play or channel would start playback in the closed dialog).
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        b->setDown(false);
    QDialog::hideEvent(event);
}

// Several ways out lead here, and m_playbackOpen lets only the first one act. The decode range
// goes back last, after every window that reports a status has been stopped.
void CPlayBackDlg::closePlayback()
{
    if (!m_playbackOpen)
        return;
    m_playbackOpen = false;
    m_fast = m_slow = m_pause = false;
    for (int w = 0; w < kPlayWindows; ++w)
        if (Telvo_Client_GetPlayBackWndStatus(w) != 0)
            Telvo_Client_StopPlayback(w, 1);
    for (int& started : m_startedChannel)
        started = -1;
    Telvo_Client_ChangedDecodePort(0, m_firstDecodeWnd, m_lastDecodeWnd);
}
