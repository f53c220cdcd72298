// What the user manager and its sub-dialogs share: the device's right names
// with their display texts, the name rule, the conversion of names between
// the form and the records (at most 31 bytes of the local 8-bit encoding, cut
// on a character boundary), the result texts and the rights list model.
#pragma once

#include "telvo/wire/UserTableLayout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace users {

using kova::wire::Field;
using kova::wire::RecordView;

// The right keywords the client knows, in the device's order, with their
// display texts (the keyword translated in the context CUserManagerConfig).
struct DeviceRightNameTable
{
    QStringList keywords;
    QStringList texts;

    static DeviceRightNameTable build();
    // The display text of a keyword: exact, first match; else the keyword.
    QString display(const QString& keyword) const;
};

// A text field of a record (read within its 32 bytes, zero or not).
QString nameAt(const RecordView& record, Field field);
// The same field's bytes as the device wrote them, up to the first zero: what
// tells two names apart and what goes back to the device. Names written in
// another encoding can read as the same text.
QByteArray nameBytesAt(const RecordView& record, Field field);
// `text` in the local 8-bit encoding, cut to at most 31 bytes on a character boundary.
QByteArray nameBytes(const QString& text);
// Writes at most 31 bytes and the terminating zero.
void writeName(RecordView& record, Field field, const QString& text);
// Keeps a line edit within 31 bytes of the local encoding as the user types.
void limitToNameBytes(QLineEdit* edit);

// The users of the table the user manager and its modify-user and password dialogs
// list, as table indexes in the table's order: every user, but "default" when it
// is to be hidden (they hide it while they work on a channel, not the device).
QVector<int> listedUsers(const RecordView& table, bool hideDefault);

// The name rule shared by the group, add-user and modify-user dialogs: the
// trimmed name in the local encoding must not be empty, must not begin with
// '&' and must hold none of . [ ] % " and backslash.
bool acceptableName(const QString& name);

// The text of an operation result 0 or below (success texts are the dialog's).
// `nameErrorText` for -10009 (null: the failure text).
QString failureText(int result, const char* failure, const char* nameError = nullptr);

// The rights list: column 0 "No." (number, check box), column 1 "Authority".
void setupRightsView(QTableView* view, QStandardItemModel* model);
void appendRight(QStandardItemModel* model, const QString& display);
bool rightChecked(const QStandardItemModel* model, int row);
void setRightChecked(QStandardItemModel* model, int row, bool checked);
void setAllRights(QStandardItemModel* model, int state);

} // namespace users
