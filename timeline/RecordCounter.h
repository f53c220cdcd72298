#pragma once

#include <QDate>

#include <functional>

// Asks how many recordings a day has (the client core's count by date). The calendars
// take one so that a harness can show generated counts; without one they ask CClient.
using RecordCounter = std::function<int(const QDate& day)>;

// The client core's count: CClient::Instance()->countRecordByDate.
RecordCounter clientRecordCounter();
