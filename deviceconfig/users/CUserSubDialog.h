// The common part of the user manager's five sub-dialogs: the frameless
// frame, the device and channel they send to, their own copy of the user
// table taken at each opening, the sending of their operation's body (a
// record bound to the form, BoundRecord.h), and the operation they are
// waiting for. Closing zeroes the body last sent (it may hold passwords) and
// lets the dialog clear its password edits and bodies.
#pragma once

#include "UserTableSupport.h"
#include "deviceconfig/BoundRecord.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CUserSubDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CUserSubDialog(QWidget* parent);

    int code() const { return m_code; }
    // Whether an operation this dialog sent has not been answered yet.
    bool awaitingResult() const { return m_awaiting; }
    // The operation was answered, but what it changed could not be read back: the
    // dialog stays as it is, and OK sends again.
    void answeredUnconfirmed() { m_awaiting = false; }
    // The body as last sent (tests read what went out); zeroed when it held
    // a password or the dialog closed.
    QByteArray sentBody() const { return m_sent ? m_sent->bytes() : QByteArray(); }

protected:
    // A tool button of at least 91 x 31.
    QToolButton* makeButton(const char* objectName, const QString& text);
    // Puts the two buttons centred in row `row` of `grid` across `columns`.
    void addButtonRow(QGridLayout* grid, int row, int columns, QToolButton* ok,
                      QToolButton* cancel);
    // Shows the text of a result of this dialog's operation: `success` and
    // true for 1 or more; else the failure text (`nameError` for -10009).
    bool showResult(int result, const QString& success, const char* failure,
                    const char* nameError = nullptr);
    // Takes device, channel, code and a copy of `table`. False (nothing
    // changed) when `table` is null.
    bool open(long device, int channel, int code, const char* table);

    // The rights list of the add-user, modify-user and group dialogs, under its
    // "SelectAll" box (titled `selectAllText`), made by their constructors.
    struct RightsList
    {
        QCheckBox* selectAll;
        QTableView* view;
        QStandardItemModel* model;
    };
    RightsList makeRightsList(const QString& selectAllText);
    // open() for a dialog with a rights list: it also takes the device's right
    // names and unticks "SelectAll", leaving the rows as they are.
    bool openWithRights(long device, int channel, int code, const char* table,
                        const QStringList& keywords, const QStringList& texts);
    // The device's right names with their texts, as the last opening gave them.
    users::DeviceRightNameTable m_rights;
    users::RecordView table() { return users::RecordView(m_table.data(), size_t(m_table.size())); }
    void replaceTable(const char* table);
    // Writes the form into `body` by its table; shows the first failure and
    // returns false (nothing written) when a check fails.
    bool saveForm(BoundRecord& body);
    // Sends the operation with the first `size` bytes of `body`.
    void send(int operation, BoundRecord& body, int size);
    // A result arrived: true when it is a success this dialog is waiting for.
    bool takeResult(int result);
    // Clears what must not outlive the dialog's showing (passwords).
    virtual void clearSecrets() {}
    void hideEvent(QHideEvent* event) override;

    long m_device = 0;
    int m_channel = 0;

private:
    QCheckBox* m_selectAll = nullptr;
    int m_code = 0;
    bool m_awaiting = false;
    QByteArray m_table;
    BoundRecord* m_sent = nullptr;
};
