// The controls of the alarm linkage block, laid out in a grid from a given row
// under the object names the linkage rows bind (AlarmLinkageRows.h): the
// alarm-output, record, snapshot, tour and PTZ rows, then the six switches.
// `context` is the page's class, whose translations the texts take.
#pragma once

#include "deviceconfig/AlarmLinkageRows.h"

class QGridLayout;
class QWidget;

// Returns the first grid row after the block.
int buildAlarmLinkageForm(QWidget* page, QGridLayout* grid, int row, const char* context,
                          const LinkageNames& names = {});
