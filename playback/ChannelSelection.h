#pragma once

#include <array>

// The channel bar's selection rules, without widgets: 36 channel buttons of which at
// most four may be checked; the chosen channels travel as four channel numbers in
// ascending order, padded with -1.
class ChannelSelection
{
public:
    static constexpr int kButtons = 36;
    static constexpr int kMaxChosen = 4;
    using Selection = std::array<int, kMaxChosen>;
    using ButtonStates = std::array<bool, kButtons>;

    ChannelSelection();

    // What a setChannelCount makes of the buttons: each one's checked and enabled
    // state, and the selection to emit.
    struct CountResult
    {
        ButtonStates checked{};
        ButtonStates enabled{};
        Selection selection{};
    };
    // The first show selects the first four channels (or all, when fewer); a later
    // show keeps the last selection, dropping channels at or above the count (their
    // entries become -1, the others keep their places).
    CountResult setChannelCount(int count, bool first);

    // The outcome of a click that left the buttons in `states` (the clicked button
    // already toggled to `checked`).
    struct ClickResult
    {
        bool refused = false;  // a fifth channel: show the message, emit nothing
        int uncheckIndex = -1; // the button to uncheck again when refused
        Selection selection{}; // the selection to emit when not refused
    };
    ClickResult click(const ButtonStates& states, bool checked);

    int channelCount() const { return m_count; }

private:
    int m_count = 0;
    Selection m_last;
    ButtonStates m_accepted{};
    ButtonStates m_current{};
};
