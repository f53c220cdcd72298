/*
 * Builds the account page with its three tabs and handles adding a user on the first; the other
 * two are widgets of their own. onAddUserName runs its checks in a fixed order and stops at the
 * first that fails: form of the name, repeated password, existing user, the library's name rules,
 * and last the attempt to add. Every failure passes through refuse, which shows and logs it and
 * leaves the fields filled for correction. Only a successful addition clears them.
 */
#include "localsettings/CAccountSettings.h"

#include "core/CClient.h"
#include "localsettings/CAccountModifyInfo.h"
#include "localsettings/CAccountRightSetting.h"
#include "localsettings/LocalSettingsLogic.h"
#include "widgets/FancyMessageBox.h"

#include "telvo/TelvoClient.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using telvo::LogCode;

namespace {

// Every right of a new account (bits 0 to 17).
constexpr int kNewAccountRights = 0x3FFFF;

} // namespace

CAccountSettings::CAccountSettings(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("CAccountSettings"));
    auto* root = new QVBoxLayout(this);
    tabWidgetUser = new QTabWidget(this);
    tabWidgetUser->setObjectName(QStringLiteral("tabWidgetUser"));
    tabWidgetUser->setDocumentMode(false);
    root->addWidget(tabWidgetUser);

    auto* tab = new QWidget(tabWidgetUser);
    tab->setObjectName(QStringLiteral("tab"));
    auto* form = new QFormLayout;
    lineEditNewUserName = new QLineEdit(tab);
    lineEditNewUserName->setObjectName(QStringLiteral("lineEditNewUserName"));
    lineEditNewPassword = new QLineEdit(tab);
    lineEditNewPassword->setObjectName(QStringLiteral("lineEditNewPassword"));
    lineEditNewPassword->setEchoMode(QLineEdit::Password);
    lineEditRepeatNewPwd = new QLineEdit(tab);
    lineEditRepeatNewPwd->setObjectName(QStringLiteral("lineEditRepeatNewPwd"));
    lineEditRepeatNewPwd->setEchoMode(QLineEdit::Password);
    form->addRow(tr("New UserName:"), lineEditNewUserName);
    form->addRow(tr("New Password:"), lineEditNewPassword);
    form->addRow(tr("Confirm Passord:"), lineEditRepeatNewPwd);
    pushButtonAdd = new QPushButton(tr("Add"), tab);
    pushButtonAdd->setObjectName(QStringLiteral("pushButtonAdd"));
    auto* page = new QVBoxLayout(tab);
    page->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pushButtonAdd);
    page->addLayout(buttons);
    page->addStretch();
    tabWidgetUser->addTab(tab, tr("AddUserName"));

    // Adding a page to the tab widget makes the tab widget its parent, so the parent given here is
    // only temporary. The same holds for the rights page below.
    m_modifyInfo = new CAccountModifyInfo(this);
    tabWidgetUser->addTab(m_modifyInfo, tr("ModifyUserInfo"));
    m_rightSetting = new CAccountRightSetting(this);
    tabWidgetUser->addTab(m_rightSetting, tr("ModifyRight"));
    tabWidgetUser->setCurrentIndex(0);

    connect(pushButtonAdd, &QPushButton::clicked, this, &CAccountSettings::onAddUserName);
}

// The message shown to the user is also stored as the log entry's last text, with result 0, so the
// log tells which check turned the name down.
void CAccountSettings::refuse(const QString& name, const QString& message)
{
    FancyMessageBox::showText(message);
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::AccountAdded, 0, name, message);
}

void CAccountSettings::onAddUserName()
{
    const QString name = lineEditNewUserName->text();
    const QString password = lineEditNewPassword->text();
    const QString repeated = lineEditRepeatNewPwd->text();
    const QString nameProblem = kova::localsettings::userNameProblem(name);
    if (!nameProblem.isEmpty()) {
        refuse(name, nameProblem);
        return;
    }
    // The comparison is exact, including case and spaces.
    if (password != repeated) {
        refuse(name, tr("Two passwords do not match!"));
        return;
    }
    // The UTF-8 bytes are a temporary that lives until the call returns. Keeping the pointer in a
    // variable for later use would leave it dangling.
    if (Telvo_Client_CheckUserExist(name.toUtf8().constData())) {
        refuse(name, tr("This UserName is Exist!"));
        return;
    }
    // The library's rules of a name: nothing invisible in it, and no name that passes
    // for another user's.
    char resembled[sizeof(Telvo_UserInfo::userName)] = {};
    // The buffer has the size of a user name field and starts zeroed, so it reads as an empty text
    // when the library writes nothing into it. That is how the two refusals are told apart: a
    // filled buffer names the user that the new name resembles, an empty one means the characters
    // themselves were refused.
    if (Telvo_Client_CheckUserName(name.toUtf8().constData(), resembled, sizeof resembled) !=
        TELVO_OK) {
        const QString other = QString::fromUtf8(resembled);
        refuse(name, other.isEmpty() ? tr("A user name may not hold invisible or formatting "
                                          "characters, nor begin or end with a space!")
                                     : tr("This user name looks like the user \"%1\": "
                                          "choose another!")
                                           .arg(other));
        return;
    }
    CClient* client = CClient::Instance();
    // The library answers a new user's number; 0 means the store refused the user.
    if (client->addUser(name, password, kNewAccountRights) <= 0) {
        refuse(name, tr("Add User error!"));
        return;
    }
    FancyMessageBox::showText(tr("Add User ok!"));
    // `name` is a copy of the field's text, so the log entry below still has it after the fields
    // are cleared.
    lineEditNewUserName->clear();
    lineEditNewPassword->clear();
    lineEditRepeatNewPwd->clear();
    client->writeLocalLog(-1, -1, LogCode::AccountAdded, 1, name, QString());
}

#include "moc_CAccountSettings.cpp"
