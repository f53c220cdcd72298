// The common part of the user manager's five sub-dialogs: the frameless
// frame, the device and channel they send to, their own copy of the user
// table taken at each opening, the body of their operation, and the
// operation they are waiting for. Closing zeroes the body (it may hold
// passwords) and lets the dialog clear its password edits.
#ifndef KOVA_DEVICECONFIG_USERS_CUSER_SUB_DIALOG_H
#define KOVA_DEVICECONFIG_USERS_CUSER_SUB_DIALOG_H

#include "UserTableSupport.h"

#include <QDialog>

class QGridLayout;
class QToolButton;

class CUserSubDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CUserSubDialog(QWidget* parent);

    int code() const { return m_code; }
    // Whether an operation this dialog sent has not been answered yet.
    bool awaitingResult() const { return m_awaiting; }
    // The body as last sent (tests read what went out).
    const QByteArray& sentBody() const { return m_body; }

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
    // Takes device, channel, code and a copy of `table`; a fresh zero body of
    // `bodySize` bytes. False (nothing changed) when `table` is null.
    bool open(long device, int channel, int code, const char* table, int bodySize);
    users::RecordView table() { return users::RecordView(m_table.data(), size_t(m_table.size())); }
    users::RecordView bodyView() { return users::RecordView(m_body.data(), size_t(m_body.size())); }
    void replaceTable(const char* table);
    void zeroBody() { m_body.fill('\0'); }
    // Sends the operation with the first `size` bytes of the body.
    void send(int operation, int size);
    // A result arrived: true when it is a success this dialog is waiting for.
    bool takeResult(int result);
    // Clears what must not outlive the dialog's showing (passwords).
    virtual void clearSecrets() {}
    void hideEvent(QHideEvent* event) override;

    long m_device = 0;
    int m_channel = 0;

private:
    int m_code = 0;
    bool m_awaiting = false;
    QByteArray m_table;
    QByteArray m_body;
};

#endif
