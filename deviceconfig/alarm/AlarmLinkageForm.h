// The controls of the alarm linkage block, laid out in a grid from a given row
// under the object names the linkage rows bind (AlarmLinkageRows.h): the
// alarm-output, record, snapshot, tour and PTZ rows, then the switches ("OFF" or
// "ON" lists), in lines of pairs in the order and words of the page's own form.
// `context` is the page's class, whose translations the texts take.
//
//     buildAlarmLinkageForm(this, grid, 4, "CVDMotionDetect", names,
//                           {{linkageswitch::showMessage, linkageswitch::sendEmail, ...},
//                            {linkageswitch::buzzer, ...}});
#pragma once

#include "deviceconfig/AlarmLinkageRows.h"

#include <vector>

class QGridLayout;
class QWidget;

// One switch of the form: its label's object name and text, and its list's name.
struct LinkageSwitch
{
    const char* labelName;
    const char* text;
    const char* comboName;
};
// The switches, line by line, each line left to right.
using LinkageSwitchLines = std::vector<std::vector<LinkageSwitch>>;

namespace linkageswitch {

inline constexpr LinkageSwitch showMessage{"labelShowMessage", "Show Message",
                                           "comboBoxShowMessage"};
inline constexpr LinkageSwitch sendEmail{"labelSendEmail", "Send Email", "comboBoxSendEmail"};
inline constexpr LinkageSwitch writeLog{"labelWriteLog", "Write Log", "comboBoxWriteLog"};
inline constexpr LinkageSwitch buzzer{"labelBuzzer", "Buzzer", "comboBoxBuzzer"};
inline constexpr LinkageSwitch ftp{"labelFTP", "FTP", "comboBoxFTP"};
inline constexpr LinkageSwitch phoneReport{"labelPMS", "Phone Report", "comboBoxPhoneReport"};

} // namespace linkageswitch

// Returns the first grid row after the block.
int buildAlarmLinkageForm(QWidget* page, QGridLayout* grid, int row, const char* context,
                          const LinkageNames& names, const LinkageSwitchLines& switches);
