/*
 * Wraps the client's count by date in a callable that looks up the client instance on each call.
 */
#include "RecordCounter.h"

#include "core/CClient.h"

RecordCounter clientRecordCounter()
{
    return [](const QDate& day) { return CClient::Instance()->countRecordByDate(day); };
}
