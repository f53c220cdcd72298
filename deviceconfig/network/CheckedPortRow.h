// A port the user types: an edit that leaves it empty, 0 or past 65535 refuses
// the save with `message`; a value the page did not touch goes back as received.
#pragma once

#include "deviceconfig/RecordBinding.h"
#include "widgets/PlainIntValidator.h"

#include <QLineEdit>

inline binding::Row& checkedPort(RecordBinding& table, QLineEdit* edit, kova::wire::Field field,
                                 const char* message)
{
    edit->setValidator(new PlainIntValidator(1, 65535, edit));
    return table.number(edit->objectName().toLatin1().constData(), field)
        .range(1, 65535, message, message)
        .whenEdited();
}
