#pragma once

#include <QMetaType>

// The tool buttons of a play window. A window reports a click as
// sig_OnBtnClick(handle, type); the owner sets a button's checked state with
// sig_setBtnCheck(type, on).
enum Btn_Type_EX {
    Btn_Stop = 0,    // close the window's video
    Btn_Record = 1,  // record (live) or save (playback)
    Btn_Capture = 2, // capture a picture
    Btn_Audio = 3,   // live sound
    Btn_Talk = 4,    // talk (clicks arrive through the live window's talk signal)
    Btn_Open = 5,    // playback: open
    Btn_Play = 6,    // playback: play / pause
    Btn_Fast = 7,    // playback: faster
    Btn_Slow = 8,    // playback: slower
    Btn_Config = 9   // playback: settings
};

// What slot_wndMesInfo(type, value, text) shows in a window.
enum WndMessage_type {
    Msg_PlayPos = 0,   // value: play position (playback window slider)
    Msg_PlaySpeed = 1, // value: speed code (playback window)
    Msg_Caption = 3,   // text: caption
    Msg_PaneText = 4,  // text: painted over the video
    Msg_AlarmTip = 5   // value > 0 shows the alarm indicator, <= 0 hides it
};

Q_DECLARE_METATYPE(Btn_Type_EX)
Q_DECLARE_METATYPE(WndMessage_type)

namespace kova {
// Live windows 0..35 form the grid; 36..39 exist only for round robin.
constexpr int kGridWindows = 36;
constexpr int kLiveWindows = 40;
} // namespace kova
