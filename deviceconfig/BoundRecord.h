// A record and its binding table for a form that is not a configuration page
// (a plain dialog that sends a record of its own, e.g. an account operation):
// the dialog puts the record as received, the kit fills the form from it, and
// each save checks the form and writes it into a fresh copy of that record, by
// the rules of RecordBinding.h (bytes no row names stay as received), so a
// second save after a refused one sends the same fields again.
//
//     CUserManagerModifyPassword::CUserManagerModifyPassword(QWidget* parent)
//     {
//         ...build the form...
//         RecordBinding& f = m_body.table();
//         f.custom(...);      // rows over PasswordChange's fields
//     }
//     m_body.load(received); // at each opening
//     if (const QString failure = m_body.save(); failure.isEmpty()) send(m_body.bytes());
#pragma once

#include "RecordBinding.h"

#include <QByteArray>

class BoundRecord
{
public:
    // Texts are translated in the context of the form's class (or `context`).
    BoundRecord(QWidget* form, int size, const char* context = nullptr);

    RecordBinding& table() { return m_table; }
    // Takes `received` as the record (cut or zero-padded to the record's size)
    // and fills the form from it.
    void load(const QByteArray& received);
    // Checks the form; on success writes it into a copy of the record as
    // received, returns an empty text and bytes() holds the result; else
    // returns the first failure (translated) and bytes() stays as it was.
    QString save();
    // The record as last saved (as received before the first save).
    const QByteArray& bytes() const { return m_record; }
    int size() const { return m_record.size(); }
    // Zeroes the saved record (it may hold what the user typed, e.g. a
    // password); the record as received and the form stay.
    void clear() { m_record.fill('\0'); }

private:
    QByteArray m_received;
    QByteArray m_record;
    RecordBinding m_table;
};
