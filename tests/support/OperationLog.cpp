#include "OperationLog.h"

namespace {
// Taken when the program is loaded, before any test runs.
const QDate kFirstDay = QDate::currentDate();
} // namespace

QDate testProgramFirstDay()
{
    return kFirstDay;
}
