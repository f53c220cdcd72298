#include "ptz/TourStateStore.h"

#include "core/CClient.h"

TourButtonState readTourState(int window)
{
    unsigned char bytes[5] = {1, 1, 1, 1, 0};
    CClient::Instance()->getWndTourState(window, bytes);
    TourButtonState state;
    for (size_t i = 0; i < state.enabled.size(); ++i)
        state.enabled[i] = bytes[i] != 0;
    return state;
}

void writeTourState(int window, const TourButtonState& state)
{
    unsigned char bytes[5];
    for (size_t i = 0; i < state.enabled.size(); ++i)
        bytes[i] = state.enabled[i] ? 1 : 0;
    // CClient keeps no state for the round-robin windows and drops the write.
    CClient::Instance()->setWndTourState(window, bytes);
}
