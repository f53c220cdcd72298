/*
 * Carries what the user dialogs share, from opening to closing. open() copies the table and resets
 * the wait, saveForm() moves the form into a record, send() passes that record to the device and
 * starts the wait, and takeResult() and showResult() deal with the answer. Hiding the dialog
 * clears the record last sent, so that record must live as long as the dialog.
 */
#include "CUserSubDialog.h"

#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstring>

CUserSubDialog::CUserSubDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    new FramelessDialogFrame(this);
}

bool CUserSubDialog::open(long device, int channel, int code, const char* table)
{
    if (!table)
        return false;
    m_device = device;
    m_channel = channel;
    m_code = code;
    // Ends a wait left from an earlier showing, so a late success for it is dropped by
    // takeResult().
    m_awaiting = false;
    m_table = QByteArray(table, kova::layout::UserTable::size);
    const QRect desk = screen()->availableGeometry();
    // Centres the dialog: on a 1920 x 1040 desk at 0,0 the centre is 959,519, a 491 x 480 dialog
    // has its own at 245,239, and the corner goes to 714,280.
    move(desk.center() - rect().center());
    return true;
}

CUserSubDialog::RightsList CUserSubDialog::makeRightsList(const QString& selectAllText)
{
    RightsList list;
    list.selectAll = new QCheckBox(selectAllText, this);
    list.selectAll->setObjectName("checkBoxSelectAll");
    list.view = new QTableView(this);
    list.view->setObjectName("tableViewRight");
    // Parented to the dialog because a view does not take ownership of its model.
    list.model = new QStandardItemModel(this);
    users::setupRightsView(list.view, list.model);
    m_selectAll = list.selectAll;
    return list;
}

bool CUserSubDialog::openWithRights(long device, int channel, int code, const char* table,
                                    const QStringList& keywords, const QStringList& texts)
{
    if (!open(device, channel, code, table))
        return false;
    if (m_selectAll) {
        // Without the block, unticking would run the dialog's "SelectAll" slot and change the rows
        // too.
        const QSignalBlocker block(m_selectAll);
        m_selectAll->setChecked(false);
    }
    m_rights.keywords = keywords;
    m_rights.texts = texts;
    return true;
}

void CUserSubDialog::replaceTable(const char* table)
{
    // Call only after open(), which gives m_table its full size. The pointer test avoids copying
    // the buffer onto itself, which memcpy does not allow.
    if (table && table != m_table.constData())
        std::memcpy(m_table.data(), table, size_t(kova::layout::UserTable::size));
}

bool CUserSubDialog::saveForm(BoundRecord& body)
{
    const QString failure = body.save();
    if (failure.isEmpty())
        return true;
    FancyMessageBox::showText(failure);
    return false;
}

void CUserSubDialog::send(int operation, BoundRecord& body, int size)
{
    // OK clicked again while the device answers: one operation is meant. A second would
    // be refused ("exists", "wrong password") and its answer taken for the first's.
    if (m_awaiting)
        return;
    // Set before the call, so an answer arriving during it already finds the dialog waiting.
    m_awaiting = true;
    m_sent = &body;
    Telvo_Client_SetDeviceConfig(m_device, m_channel, operation, body.bytes().constData(),
                                 qMin(size, body.size()));
}

bool CUserSubDialog::takeResult(int result)
{
    const bool mine = m_awaiting;
    // A first result of 1 ends the wait and is taken, a second 1 is dropped. Zero and negative
    // results pass even when nothing is awaited.
    if (result > 0 && !mine)
        return false; // a success this dialog did not ask for
    m_awaiting = false;
    return true;
}

void CUserSubDialog::hideEvent(QHideEvent* event)
{
    if (m_sent)
        m_sent->clear();
    clearSecrets();
    QDialog::hideEvent(event);
}

QToolButton* CUserSubDialog::makeButton(const char* objectName, const QString& text)
{
    auto* b = new QToolButton(this);
    b->setObjectName(objectName);
    b->setText(text);
    b->setMinimumSize(91, 31);
    return b;
}

void CUserSubDialog::addButtonRow(QGridLayout* grid, int row, int columns, QToolButton* ok,
                                  QToolButton* cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, row, 0, 1, columns);
}

bool CUserSubDialog::showResult(int result, const QString& success, const char* failure,
                                const char* nameError)
{
    if (result > 0) {
        FancyMessageBox::showText(success);
        return true;
    }
    FancyMessageBox::showText(users::failureText(result, failure, nameError));
    return false;
}

#include "moc_CUserSubDialog.cpp"
