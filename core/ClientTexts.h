#pragma once

#include <QString>

// The fixed tables that turn the device library's numbers into the texts the user
// reads (translation context "CClient").

// Result code of a library request; 0 gives an empty text, -100 "Success,Take effect
// affter reboot device".
QString clientErrorText(int code);
// The text a window shows of a request's result: the table's text, and "Failed" (the
// operation log's word for result 0) where the table has none.
QString clientResultText(int code);

// Login state of a device. Each place that shows it keeps its own table; they differ in
// the states 0 and -4 and in unknown states.
enum class LoginTextTable {
    WindowMessage, // CClient::UpdateWndMessage, onUpdateDeviceStatusChangedWndByWnd
    ChangedWindow, // onUpdateDeviceStatusByChangedWnd and the rows after a window exchange
    DeviceStatus,  // onUpdateDeviceStatus, and a window's text after its device moved
    RoundRobin,    // onUpdateDeviceStatusUnderRoundRobin
};
QString loginStateText(int state, LoginTextTable table);

// Alarm kinds 0..6: one table gives both the log text of a kind and its default sound
// file, so that the two can never disagree about which kind is which.
constexpr int kAlarmKindCount = 7;
bool isAlarmKind(int kind);
QString alarmKindText(int kind);  // "Motion Detect"; empty for other kinds
QString alarmSoundFile(int kind); // "motion.wav"; empty for other kinds
// "Motion Detect Happening" when the alarm begins, "Stop Motion Detect" when it ends.
QString alarmLogText(int kind, bool begins);

// Name of a local user right 0..13; empty for other values.
QString rightNameText(int right);

// Network quality of a measured delay in milliseconds.
QString networkQualityText(int delayMs);

// A text of the library (UTF-8) and back.
QString libraryText(const char* text, int maxBytes);

// Copies text into a fixed field of `size` bytes: cut on a UTF-8 character boundary so
// that it fits with its terminating zero, the rest of the field zeroed.
void copyTextField(char* field, int size, const QString& text);

// The serial part of a device key "<serial>_<MAC>": everything before the first "_".
QString serialOfDeviceKey(const QString& key);
