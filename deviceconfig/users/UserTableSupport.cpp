/*
 * Carries account names, right keywords and operation results between the device's records and the
 * user dialogs. Names go through the local 8-bit encoding both ways, and one cutting routine,
 * nameBytes, serves the line edit limit as well as the write into a record. Keywords stay
 * untranslated for matching, while their display texts sit at the same index in a second list. The
 * rights list is a two-column item model with its check boxes in column 0, so the helpers that
 * read or set a right need just the row.
 */
#include "UserTableSupport.h"
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace users {

// Joins five runs in a fixed order: 14 keywords, Monitor_01 to Monitor_32, 8 more, the 32 Replay_
// keywords and the last 14, which makes 100. A keyword added to one of the arrays moves the index
// of those behind it.
DeviceRightNameTable DeviceRightNameTable::build()
{
    // QT_TRANSLATE_NOOP leaves the literal unchanged and marks it for the translation tools; the
    // lookup itself happens in the last loop of this method.
    static const char* const kFixed[] = {
        QT_TRANSLATE_NOOP("CUserManagerConfig", "Account"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "AlarmConfig"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "AlarmIO"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "AutoMaintain"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "Backup"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "ChannelTitle"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "CommConfig"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "CtrlPanel"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "DefaultConfig"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "DelLog"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "EncodeConfig"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "GeneralConfig"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "ModifyLanguage"),
        QT_TRANSLATE_NOOP("CUserManagerConfig", "ModifyVideoMode")};
    static const char* const kMiddle[] = {QT_TRANSLATE_NOOP("CUserManagerConfig", "NetConfig"),
                                          QT_TRANSLATE_NOOP("CUserManagerConfig", "OutputConfig"),
                                          QT_TRANSLATE_NOOP("CUserManagerConfig", "PTZControl"),
                                          QT_TRANSLATE_NOOP("CUserManagerConfig", "PtzConfig"),
                                          QT_TRANSLATE_NOOP("CUserManagerConfig", "QueryLog"),
                                          QT_TRANSLATE_NOOP("CUserManagerConfig", "TourConfig"),
                                          QT_TRANSLATE_NOOP("CUserManagerConfig", "Record"),
                                          QT_TRANSLATE_NOOP("CUserManagerConfig", "RecordConfig")};
    static const char* const kLast[] = {QT_TRANSLATE_NOOP("CUserManagerConfig", "ShutDown"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "StorageManager"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "SysInfo"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "SysUpgrade"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "Talk_01"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "VideoConfig"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "IPCCamera"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "DigitalManager"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "ColorConfig"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "TVadjustConfig"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "AlarmOutConfig"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay"),
                                        QT_TRANSLATE_NOOP("CUserManagerConfig", "ImExport")};
    QStringList keys;
    for (const char* k : kFixed)
        keys << QString::fromLatin1(k);
    // arg pads to two digits, so 1 gives Monitor_01 and 32 gives Monitor_32. These names are built
    // at run time and carry no translation mark here; without a catalogue entry the keyword itself
    // is shown.
    for (int i = 1; i <= 32; ++i)
        keys << QStringLiteral("Monitor_%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const char* k : kMiddle)
        keys << QString::fromLatin1(k);
    // The device's own order: 16 after 20.
    for (int i : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17,
                  18, 19, 20, 16, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32})
        keys << QStringLiteral("Replay_%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const char* k : kLast)
        keys << QString::fromLatin1(k);
    DeviceRightNameTable table;
    table.keywords = keys;
    // One text is added per keyword, so an index means the same right in both lists. display
    // depends on this.
    for (const QString& k : keys)
        table.texts << QCoreApplication::translate("CUserManagerConfig", k.toLatin1().constData());
    return table;
}

QString DeviceRightNameTable::display(const QString& keyword) const
{
    // indexOf gives -1 for an unknown keyword. The size test below covers a table whose texts list
    // is shorter than its keywords, which build does not produce.
    const int i = keywords.indexOf(keyword);
    return i >= 0 && i < texts.size() ? texts.at(i) : keyword;
}

QString nameAt(const RecordView& record, Field field)
{
    return QString::fromLocal8Bit(QByteArray::fromStdString(record.text(field)));
}

QByteArray nameBytesAt(const RecordView& record, Field field)
{
    return QByteArray::fromStdString(record.text(field));
}

QByteArray nameBytes(const QString& text)
{
    // The limit counts bytes, not characters: in UTF-8, sixteen two-byte letters take 32 bytes, so
    // the last letter goes and 30 bytes remain.
    QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() <= kova::layout::kMaxNameBytes)
        return bytes;
    // Drop whole characters from the end until it fits.
    QString cut = text;
    // The shortened text is encoded again on each pass, because the number of bytes a character
    // takes depends on the encoding.
    while (!cut.isEmpty() && bytes.size() > kova::layout::kMaxNameBytes) {
        // A character outside the basic plane takes two QChars, a high surrogate and then a low
        // one. Removing just the low one would leave half a character behind.
        cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
        bytes = cut.toLocal8Bit();
    }
    return bytes;
}

void writeName(RecordView& record, Field field, const QString& text)
{
    record.setText(field, nameBytes(text).toStdString());
}

void limitToNameBytes(QLineEdit* edit)
{
    // setText emits textChanged again, so this runs a second time inside the first; the cut text
    // then fits, the sizes match and the recursion ends. With edit as context object the
    // connection ends together with the line edit.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QByteArray bytes = nameBytes(text);
        // Equal sizes mean nothing was cut. The text is left alone then, because setText would
        // move the cursor to the end while the user types in the middle.
        if (bytes.size() != text.toLocal8Bit().size())
            edit->setText(QString::fromLocal8Bit(bytes));
    });
}

QVector<int> listedUsers(const RecordView& table, bool hideDefault)
{
    using namespace kova::layout;
    QVector<int> users;
    // The result holds table indexes, not list rows: with "default" at index 1 of three users and
    // hideDefault set, it is 0, 2, and row 1 of the list stands for user 2.
    for (int u = 0; u < tableUserCount(table); ++u) {
        if (hideDefault &&
            nameAt(table, UserTable::user(u) + UserAccount::userName) == QLatin1String("default"))
            continue;
        users.append(u);
    }
    return users;
}

bool acceptableName(const QString& name)
{
    // The trimming serves the test alone; the caller's text keeps its blanks.
    const QByteArray bytes = name.trimmed().toLocal8Bit();
    // The empty test has to come first, since at(0) needs at least one byte.
    if (bytes.isEmpty() || bytes.at(0) == '&')
        return false;
    // The test runs over encoded bytes, so in a code page whose second bytes can equal '[' or a
    // backslash, such a character is refused too.
    for (char c : bytes) {
        if (c == '.' || c == '[' || c == ']' || c == '%' || c == '"' || c == '\\')
            return false;
    }
    return true;
}

// failure and nameError are source texts, not translated ones: the final lookup in
// CUserManagerConfig is applied to whichever text the switch leaves.
QString failureText(int result, const char* failure, const char* nameError)
{
    const char* text = failure;
    switch (result) {
    case -1:
        text = QT_TRANSLATE_NOOP("CUserManagerConfig", "Unknown Error!");
        break;
    case kova::layout::UserExists:
        text = QT_TRANSLATE_NOOP("CUserManagerConfig", "The User is Existing!");
        break;
    case kova::layout::GroupExists:
        text = QT_TRANSLATE_NOOP("CUserManagerConfig", "This Group is Existing!");
        break;
    case kova::layout::UserMissing:
        text = QT_TRANSLATE_NOOP("CUserManagerConfig", "The User is not Existing!");
        break;
    case kova::layout::PasswordWrong:
        text = QT_TRANSLATE_NOOP("CUserManagerConfig", "The Password is Error!");
        break;
    case kova::layout::UserReserved:
        text = QT_TRANSLATE_NOOP("CUserManagerConfig", "The User is Reserved!");
        break;
    case kova::layout::NameRefused:
        if (nameError)
            text = nameError;
        break;
    default:
        break;
    }
    return QCoreApplication::translate("CUserManagerConfig", text);
}

void setupRightsView(QTableView* view, QStandardItemModel* model)
{
    model->setColumnCount(2);
    model->setHorizontalHeaderLabels(
        {QCoreApplication::translate("CUserManagerConfig", "No."),
         QCoreApplication::translate("CUserManagerConfig", "Authority")});
    // The model has its two columns by now; before that the header has no sections and
    // setColumnWidth would have no effect.
    view->setModel(model);
    // This stops text editing. The check boxes still react to clicks, as they depend on the item's
    // checkable flag.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setColumnWidth(0, 70);
    view->setColumnWidth(1, 300);
}

void appendRight(QStandardItemModel* model, const QString& display)
{
    // The count is taken before the row is appended: an empty model gives 1, one with four rows
    // gives 5. The number is plain text and does not follow later removals.
    auto* number = new QStandardItem(QString::number(model->rowCount() + 1));
    number->setTextAlignment(Qt::AlignCenter);
    number->setCheckable(true);
    number->setCheckState(Qt::Unchecked);
    auto* text = new QStandardItem(display);
    text->setTextAlignment(Qt::AlignCenter);
    // The model takes ownership of both items.
    model->appendRow({number, text});
}

bool rightChecked(const QStandardItemModel* model, int row)
{
    // A row out of range has no item and counts as unchecked; setRightChecked likewise ignores it.
    const QStandardItem* item = model->item(row, 0);
    return item && item->checkState() == Qt::Checked;
}

void setRightChecked(QStandardItemModel* model, int row, bool checked)
{
    if (QStandardItem* item = model->item(row, 0))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void setAllRights(QStandardItemModel* model, int state)
{
    // state is a Qt::CheckState as a check box signal passes it; a partial check clears the boxes
    // like an unchecked one.
    for (int r = 0; r < model->rowCount(); ++r)
        setRightChecked(model, r, state == Qt::Checked);
}

} // namespace users
