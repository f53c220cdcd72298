#pragma once

// The window of kova-timelineharness and of the time line's screenshot test: the date
// picker and the channel bar beside the time line (fixed at 148 px, as in the playback
// dialog) with a made-up day, over a row of controls for the row count and the zoom.

#include "timeline/RecordCounter.h"

#include <QWidget>

class CCalendarWidget;
class CChannelBar;
class CTimeBar;
class QComboBox;
class QSlider;

class TimeLineHarnessWindow : public QWidget
{
    Q_OBJECT
public:
    // counter: the date picker's record counts (empty: the client core's).
    TimeLineHarnessWindow(int rows, RecordCounter counter, QWidget* parent = nullptr);

    CTimeBar* timeBar() const { return m_bar; }
    CCalendarWidget* datePicker() const { return m_picker; }
    CChannelBar* channelBar() const { return m_channels; }

private:
    CCalendarWidget* m_picker = nullptr;
    CChannelBar* m_channels = nullptr;
    CTimeBar* m_bar = nullptr;
    QComboBox* m_rows = nullptr;
    QSlider* m_zoom = nullptr;
};
