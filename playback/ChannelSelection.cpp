/*
 * Keeps the chosen channels in two forms: a state per button, and m_last, the ascending list that
 * is emitted. A click is checked against the last accepted states and, when allowed, rewrites
 * m_last; setChannelCount rebuilds the button states from m_last.
 */
#include "ChannelSelection.h"

#include <algorithm>

ChannelSelection::ChannelSelection()
{
    m_last.fill(-1);
}

ChannelSelection::CountResult ChannelSelection::setChannelCount(int count, bool first)
{
    m_count = count;
    if (first)
        for (int i = 0; i < std::min(count, kMaxChosen); ++i)
            m_last[i] = i;
    CountResult result;
    int cursor = 0;
    for (int i = 0; i < kButtons; ++i) {
        bool checked = false;
        // One pass is enough because m_last is ascending with -1 only at its end. With 0, 2, 5, 7
        // and a count of 4, channels 5 and 7 are dropped and 0, 2, -1, -1 remains.
        if (cursor < kMaxChosen && i == m_last[cursor]) {
            if (i < count)
                checked = true;
            else
                m_last[cursor] = -1;
            ++cursor;
        }
        m_accepted[i] = checked;
        m_current[i] = checked;
        result.checked[i] = checked;
        result.enabled[i] = i < count;
    }
    result.selection = m_last;
    return result;
}

ChannelSelection::ClickResult ChannelSelection::click(const ButtonStates& states, bool checked)
{
    ClickResult result;
    if (checked) {
        int chosen = 0;
        for (int i = 0; i < kButtons; ++i) {
            m_current[i] = states[i];
            // The fifth checked button need not be the clicked one: with 1 to 4 accepted and 0
            // clicked, the count passes four at button 4, but only button 0 differs from
            // m_accepted.
            if (states[i] && ++chosen > kMaxChosen) {
                // Undo the click: the one button whose state the bar has not accepted.
                for (int j = 0; j < kButtons; ++j)
                    if (m_current[j] != m_accepted[j]) {
                        m_accepted[j] = false;
                        m_current[j] = false;
                        result.uncheckIndex = j;
                        break;
                    }
                result.refused = true;
                return result;
            }
        }
    } else {
        m_current = states;
    }
    m_accepted = m_current;
    // Unused entries must be -1, as 0 would mean the first channel.
    result.selection.fill(-1);
    int n = 0;
    for (int i = 0; i < kButtons && n < kMaxChosen; ++i)
        if (m_current[i])
            result.selection[n++] = i;
    m_last = result.selection;
    return result;
}
