/*
 * Shows the client users in a box and one user's rights as a table of check boxes, and stores the
 * ticked ones as a bit mask. Each showing refills the box; selecting an entry loads that user's
 * record into m_user, and the table is built from its mask. Apply takes the opposite path: it
 * turns the rows back into a mask and sends it under the name held in m_user. The page depends on
 * m_user matching the selected entry, so the box's signal is cut off while the list is being
 * rebuilt.
 */
#include "CAccountRightSetting.h"

#include "UserRightType.h"
#include "core/CClient.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

using telvo::LogCode;

namespace {

// The user box's least width; it grows to its longest name.
constexpr int kUserBoxWidth = 160;

} // namespace

CAccountRightSetting::CAccountRightSetting(QWidget* parent) : QWidget(parent)
{
    setupUi();
    // A name's position in the list is the number of its right; fillRightRows looks names up by
    // that number.
    for (int right = 0; right < UserRightCount; ++right)
        m_rightNames << QCoreApplication::translate("CAccountRightSetting",
                                                    UserRights::storedName(right));
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({tr("No."), tr("Authority")});
    m_tableViewRight->setModel(m_model);
    m_tableViewRight->setColumnWidth(0, 70);
    m_tableViewRight->setColumnWidth(1, 300);
    connect(m_checkBoxSelectAll, &QCheckBox::stateChanged, this,
            &CAccountRightSetting::onStateChanged);
    connect(m_toolButtonApply, &QToolButton::clicked, this, &CAccountRightSetting::onBtnApply);
}

void CAccountRightSetting::setupUi()
{
    setObjectName(QStringLiteral("CAccountRightSetting"));
    resize(466, 314);
    m_labelUserName = new QLabel(this);
    m_labelUserName->setObjectName(QStringLiteral("labelUserName"));
    m_comboBoxUserName = new QComboBox(this);
    m_comboBoxUserName->setObjectName(QStringLiteral("comboBoxUserName"));
    m_comboBoxUserName->setMinimumWidth(kUserBoxWidth);
    m_checkBoxSelectAll = new QCheckBox(this);
    m_checkBoxSelectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    m_checkBoxSelectAll->setTristate(false);
    m_tableViewRight = new QTableView(this);
    m_tableViewRight->setObjectName(QStringLiteral("tableViewRight"));
    m_tableViewRight->verticalHeader()->setVisible(false);
    m_tableViewRight->horizontalHeader()->setStretchLastSection(true);
    m_tableViewRight->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableViewRight->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableViewRight->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_toolButtonApply = new QToolButton(this);
    m_toolButtonApply->setObjectName(QStringLiteral("toolButtonApply"));
    m_toolButtonApply->setMinimumWidth(80);

    auto* top = new QHBoxLayout;
    top->addWidget(m_labelUserName);
    top->addWidget(m_comboBoxUserName);
    top->addStretch();
    top->addWidget(m_checkBoxSelectAll);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_toolButtonApply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tableViewRight, 1);
    layout->addLayout(bottom);
    retranslateUi();
}

void CAccountRightSetting::retranslateUi()
{
    m_labelUserName->setText(tr("UserName"));
    m_checkBoxSelectAll->setText(tr("SelectAll"));
    m_toolButtonApply->setText(tr("Apply"));
}

void CAccountRightSetting::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshUserList();
}

void CAccountRightSetting::refreshUserList()
{
    // Clearing the box and adding the first entry both change its current index. With the slot
    // still connected, each change would start a user lookup and could raise the failure message.
    // On the first showing there is no connection yet, and the call then does nothing.
    disconnect(m_comboBoxUserName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &CAccountRightSetting::onUserNameChanged);
    m_comboBoxUserName->clear();
    // The logged-in user's record is only a starting value: once the list has an entry, selecting
    // row 0 below replaces it.
    std::memset(&m_user, 0, sizeof(m_user));
    Telvo_Client_GetLoginedUser(&m_user);

    Telvo_UserInfo record;
    std::memset(&record, 0, sizeof(record));
    const int first = Telvo_Client_GetFirstUser(&record);
    // One record serves as the buffer for the whole walk, so the name is copied into the box
    // before the next call overwrites it. The walk ends at the first result that is not above 0.
    for (int r = first; r > 0; r = Telvo_Client_GetNextUser(&record))
        m_comboBoxUserName->addItem(QString::fromUtf8(record.userName));
    // Users added since the page first showed have names of any length.
    m_comboBoxUserName->setMinimumWidth(
        qMax(kUserBoxWidth, textfit::comboBoxItemsWidth(m_comboBoxUserName)));
    if (first > 0) {
        // Adding the first entry has already selected row 0, and the box signals only real
        // changes. Going to -1 while disconnected and to 0 once connected makes onUserNameChanged
        // run exactly once for the first user.
        m_comboBoxUserName->setCurrentIndex(-1);
        connect(m_comboBoxUserName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CAccountRightSetting::onUserNameChanged);
        m_comboBoxUserName->setCurrentIndex(0);
    }
}

void CAccountRightSetting::onUserNameChanged(int)
{
    // A lookup that fails must not leave the previous user's record behind: Apply
    // would then write one user's rights to another.
    std::memset(&m_user, 0, sizeof(m_user));
    const bool found =
        CClient::Instance()->userInfoByName(m_comboBoxUserName->currentText(), m_user) > 0;
    // A user of kind 0 can be looked at but not edited. Apply follows `found` alone, so it stays
    // enabled for that user.
    const bool editable = found && m_user.userKind != 0;
    m_checkBoxSelectAll->setEnabled(editable);
    m_tableViewRight->setEnabled(editable);
    m_toolButtonApply->setEnabled(found);
    // A failed lookup fills the table from mask 0 rather than leaving the last user's ticks on
    // display.
    fillRightRows(found ? m_user.rightMask : 0);
    if (!found)
        FancyMessageBox::showText(tr("Read user info failed!"));
}

// Rebuilds the table from nothing, with row index equal to right number. The first column shows
// that number plus one, so right 0 appears as 1, and it also carries the check box that
// checkedMask reads.
void CAccountRightSetting::fillRightRows(int mask)
{
    m_model->removeRows(0, m_model->rowCount());
    for (int right = 0; right < UserRightCount; ++right) {
        auto* number = new QStandardItem(QStringLiteral("%1").arg(right + 1));
        number->setTextAlignment(Qt::AlignCenter);
        number->setCheckable(true);
        // This blocks editing of the text only; the check box still reacts to clicks because the
        // item is checkable.
        number->setEditable(false);
        auto* name = new QStandardItem(m_rightNames.value(right));
        name->setTextAlignment(Qt::AlignCenter);
        name->setEditable(false);
        // From here the model owns both items, and the removeRows call of the next filling deletes
        // them.
        m_model->appendRow({number, name});
        number->setCheckState(UserRights::holds(mask, right) ? Qt::Checked : Qt::Unchecked);
    }
}

// Copies the "SelectAll" state to the rows. Nothing is stored until Apply.
void CAccountRightSetting::onStateChanged(int state)
{
    const Qt::CheckState check = state == Qt::Checked ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->item(row, 0)->setCheckState(check);
}

// Collects the ticks in row order, so that position in the vector equals right number, as maskOf
// needs to build the mask.
int CAccountRightSetting::checkedMask() const
{
    QVector<bool> checked;
    for (int row = 0; row < m_model->rowCount(); ++row)
        checked << (m_model->item(row, 0)->checkState() == Qt::Checked);
    return UserRights::maskOf(checked);
}

void CAccountRightSetting::onBtnApply()
{
    m_user.rightMask = checkedMask();
    // The name comes from the loaded record, not from the box, so the mask goes to the user whose
    // rights were loaded. It is passed twice because the account is not renamed here.
    const QString name = QString::fromUtf8(m_user.userName);
    // No password: the library keeps the user's present one.
    const int result = CClient::Instance()->editUser(name, name, QString(), m_user.rightMask);
    const bool ok = result > 0;
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::AccountRightModified, ok ? 1 : 0, name,
                                       QString());
    FancyMessageBox::showText(ok ? tr("Modify Right ok!") : tr("Modify Right error!"));
}

#include "moc_CAccountRightSetting.cpp"
