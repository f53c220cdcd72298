#pragma once

#include "telvo/TelvoLogCodes.h"

#include <QString>

// The readable text of an operation-log entry (translation context "CClient"): one
// table gives each code its phrase and how the phrase joins the entry's parts.

// The parts an entry's text may be built from.
struct LogTextParts
{
    int window = -1;       // the play window; -1: none (no "window<n>," prefix)
    int flag = -1;         // the tool windows' entries: 1 or more opened, else closed
    int result = 0;        // 1 success, anything else failed
    QString a;             // the caller's first text
    QString b;             // the caller's second text
    QString deviceAddress; // the device's address text
    QString user;          // the current user's name
};

// The entry's text; empty for a code the table does not hold.
QString operationLogText(telvo::LogCode code, const LogTextParts& parts);
