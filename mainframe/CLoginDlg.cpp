#include "mainframe/CLoginDlg.h"

#include "core/CCheckThread.h"
#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "core/RememberedPassword.h"
#include "core/Settings.h"
#include "mainframe/MainFrameLogging.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

namespace {

constexpr int kDialogWidth = 380;
constexpr int kDialogHeight = 250;
constexpr int kFieldMinimumHeight = 30;
constexpr QSize kButtonMinimumSize(85, 33);

} // namespace

CLoginDlg::CLoginDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setupUi();
    retranslateUi();
    setMinimumSize(kDialogWidth, kDialogHeight);
    resize(kDialogWidth, kDialogHeight);
    new FramelessDialogFrame(this);

    connect(m_acceptButton, &QToolButton::clicked, this, &CLoginDlg::onAccept);
    connect(m_cancelButton, &QToolButton::clicked, this, &CLoginDlg::onCancel);
    // Enter in either field logs in, as the operator expects of a login form.
    connect(m_userEdit, &QLineEdit::returnPressed, this, &CLoginDlg::onAccept);
    connect(m_passwordEdit, &QLineEdit::returnPressed, this, &CLoginDlg::onAccept);

    fillFromSettings();
}

void CLoginDlg::setupUi()
{
    setObjectName(QStringLiteral("CLoginDlg"));

    m_userLabel = new QLabel(this);
    m_userEdit = new QLineEdit(this);
    m_userEdit->setObjectName(QStringLiteral("UserName"));
    m_userEdit->setMinimumHeight(kFieldMinimumHeight);
    QFont font = m_userEdit->font();
    font.setPointSize(10);
    m_userEdit->setFont(font);
    m_userEdit->setContextMenuPolicy(Qt::NoContextMenu);

    m_passwordLabel = new QLabel(this);
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("Password"));
    m_passwordEdit->setMinimumHeight(kFieldMinimumHeight);
    m_passwordEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_passwordEdit->setEchoMode(QLineEdit::Password);

    m_saveCheck = new QCheckBox(this);
    m_saveCheck->setObjectName(QStringLiteral("isSaveBtn"));

    m_acceptButton = new QToolButton(this);
    m_acceptButton->setObjectName(QStringLiteral("AcceptBtn"));
    m_acceptButton->setMinimumSize(kButtonMinimumSize);
    m_cancelButton = new QToolButton(this);
    m_cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    m_cancelButton->setMinimumSize(kButtonMinimumSize);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_acceptButton);
    buttons->addSpacing(20);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();

    auto* grid = new QGridLayout(this);
    // The top margin keeps the form below the frame's title bar.
    grid->setContentsMargins(30, FramelessDialogFrame::kTitleBarBottom + 15, 30, 15);
    grid->setVerticalSpacing(10);
    grid->addWidget(m_userLabel, 0, 0);
    grid->addWidget(m_userEdit, 0, 1);
    grid->addWidget(m_passwordLabel, 1, 0);
    grid->addWidget(m_passwordEdit, 1, 1);
    grid->addWidget(m_saveCheck, 2, 1);
    grid->addLayout(buttons, 3, 0, 1, 2);
}

void CLoginDlg::retranslateUi()
{
    setWindowTitle(tr("Authentication"));
    m_userLabel->setText(tr("UserName:"));
    m_passwordLabel->setText(tr("Password:"));
    m_saveCheck->setText(tr("Remember Password"));
    m_acceptButton->setText(tr("OK"));
    m_cancelButton->setText(tr("Cancel"));
}

void CLoginDlg::fillFromSettings()
{
    m_userEdit->setText(readGlobalSetting(QStringLiteral("Login/User"), QString()).toString());
    const bool saved = readGlobalSetting(QStringLiteral("Login/Save"), false).toBool();
    m_saveCheck->setChecked(saved);
    if (saved) {
        const QString password = rememberedPassword();
        if (!password.isEmpty())
            m_passwordEdit->setText(password);
    }
    focusFieldToFill();
}

void CLoginDlg::focusFieldToFill()
{
    // With the name shown, the operator's first keys are the password: typed into the
    // name, it would stand there in clear.
    if (m_userEdit->text().isEmpty())
        m_userEdit->setFocus();
    else
        m_passwordEdit->setFocus();
}

void CLoginDlg::setIdentifyMode(bool loginMode)
{
    m_loginMode = loginMode;
    // Identification proves that the operator knows the password: a remembered one
    // filled in would let anyone at the desk pass.
    if (!m_loginMode)
        m_passwordEdit->clear();
    focusFieldToFill();
}

bool CLoginDlg::automaticLoginWanted()
{
    return (g_autoLoginTemp || g_autoLogin) && g_saveLogin;
}

bool CLoginDlg::logInAutomatically()
{
    if (!automaticLoginWanted())
        return false;
    onAccept();
    return m_loginResult > 0;
}

void CLoginDlg::onAccept()
{
    const QString user = m_userEdit->text();
    const QString password = m_passwordEdit->text();
    if (user.isEmpty()) {
        FancyMessageBox::showText(tr("Identification failed: user is empty!"));
        return;
    }
    CClient* client = CClient::Instance();
    if (!m_loginMode) {
        // Only the user who is logged in may identify; with nobody logged in, anyone.
        const QString loggedIn = client->loginedUser();
        if (!loggedIn.isEmpty() && loggedIn != user) {
            FancyMessageBox::showText(tr("Identification failed: user isn't the logining user!"));
            return;
        }
    }
    m_loginResult = client->userLogin(user, password, 0);
    if (m_loginResult == -7 || m_loginResult == -8) {
        FancyMessageBox::showText(tr("Identification failed: user or password error!"));
        return;
    }
    if (m_loginResult != 1)
        return;
    storeLogin(user, password);
    loadUserSettings();
    accept();
}

void CLoginDlg::onCancel()
{
    reject();
}

void CLoginDlg::storeLogin(const QString& user, const QString& password)
{
    const bool save = m_saveCheck->isChecked();
    if (save) {
        rememberPassword(password);
    } else {
        // A password the user no longer wants remembered does not stay in the file.
        forgetRememberedPassword();
    }
    // The library's event thread copies the current user's name into operation-log
    // entries while devices run. Identification at close names the same user: the
    // string is left alone then, so it is never swapped under that reader.
    if (g_currentUser != user)
        g_currentUser = user;
    writeGlobalSetting(QStringLiteral("Login/Save"), save);
    writeGlobalSetting(QStringLiteral("Login/User"), user);
    writeGlobalSetting(QStringLiteral("Login/AutoLoginTemp"), 0);
    g_saveLogin = save;
    g_autoLoginTemp = false;
}

void CLoginDlg::loadUserSettings()
{
    // The settings of the new current user (User/<user>/Config.ini).
    g_keepWndStatus = readUserSetting(QStringLiteral("Local/wndStatus"), false).toBool();
    g_autoModifyIP = readUserSetting(QStringLiteral("Local/AutoModifyIP"), false).toBool();
    loadWndNum();
    loadScheduleSettings();
}

void CLoginDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    qCInfo(lcMainFrame) << "Login dialog shown";
}

#include "moc_CLoginDlg.cpp"
