#pragma once

#include "ChannelSelection.h"

#include <QList>
#include <QWidget>

class QToolButton;

// The playback dialog's channel picker: 36 numbered toggle buttons, six per row, of
// which at most four may be checked. The chosen channels go out as four channel numbers
// in ascending order, padded with -1, through a pointer to an array of the bar's own
// (receivers copy the four ints at once; the next emission overwrites them). The
// selection survives hide and show.
class CChannelBar : public QWidget
{
    Q_OBJECT
public:
    explicit CChannelBar(QWidget* parent = nullptr, int channelCount = ChannelSelection::kButtons);

    // Called on every show with the number of usable channels; `first` on the first one.
    void setChannelCount(int count, bool first);
    QToolButton* button(int index) const { return m_buttons.value(index); }

signals:
    // The user changed the selection.
    void emitPlaybackChannel(int* channels);
    // The selection set by setChannelCount.
    void emitPlaybackFirstChannel(int* channels);

public slots:
    void onBtnChannel(bool checked);

private:
    QList<QToolButton*> m_buttons;
    ChannelSelection m_selection;
    int m_emitted[ChannelSelection::kMaxChosen] = {-1, -1, -1, -1};
};
