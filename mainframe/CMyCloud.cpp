/*
 * Builds a form of labels, line edits and buttons in code and switches it between two layouts by
 * hiding and showing part of its widgets. The constructor creates the widgets first, then hides
 * the register part, fills in the remembered account and connects the buttons. After that
 * m_registerMode records which layout is showing, and the button slots read or change it. The
 * login button serves both layouts under different captions.
 */
#include "mainframe/CMyCloud.h"

#include "core/Settings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kAccountKey = QStringLiteral("Cloud/account");
}

CMyCloud::CMyCloud(QWidget* parent) : QFrame(parent)
{
    setupUi();
    // Needs the widgets that setupUi() created. Children hidden explicitly stay hidden when the
    // form itself is shown later.
    setRegisterWidgetsVisible(false);

    const QString account = readUserSetting(kAccountKey, QString()).toString();
    m_lineEditCloudAccount->setText(account);
    // A remembered account starts the form with the login button disabled, the same state
    // onBtnLogin() leaves behind.
    if (!account.isEmpty())
        m_pushButtonLogin->setEnabled(false);

    connect(m_pushButtonLogin, &QPushButton::clicked, this, &CMyCloud::onBtnLogin);
    connect(m_pushButtonCancel, &QPushButton::clicked, this, &CMyCloud::onBtnCancel);
    connect(m_pushButtonRegister, &QPushButton::clicked, this, &CMyCloud::onBtnRegister);
}

void CMyCloud::setupUi()
{
    setObjectName(QStringLiteral("CMyCloud"));
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto edit = [this](const char* name, bool password) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        if (password)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    // Creation order sets Qt's default tab order, so moving these lines changes how the focus
    // travels.
    m_label = label("label");
    m_label2 = label("label_2");
    m_lineEditCloudAccount = edit("lineEditCloudAccount", false);
    m_lineEditCloudPassword = edit("lineEditCloudPassword", true);
    m_pushButtonLogin = button("pushButtonLogin");
    m_label3 = label("label_3");
    m_lineEditCloudRepassword = edit("lineEditCloudRepassword", true);
    m_pushButtonRegister = button("pushButtonRegister");
    m_label4 = label("label_4");
    m_lineEditEmail = edit("lineEditEmail", false);
    m_pushButtonCancel = button("pushButtonCancel");

    // Hidden widgets take no part in a grid layout, so rows 2 and 3 collapse in the login layout.
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_lineEditCloudAccount, 0, 1, 1, 2);
    grid->addWidget(m_label2, 1, 0);
    grid->addWidget(m_lineEditCloudPassword, 1, 1, 1, 2);
    grid->addWidget(m_label3, 2, 0);
    grid->addWidget(m_lineEditCloudRepassword, 2, 1, 1, 2);
    grid->addWidget(m_label4, 3, 0);
    grid->addWidget(m_lineEditEmail, 3, 1, 1, 2);
    grid->addWidget(m_pushButtonLogin, 4, 0);
    grid->addWidget(m_pushButtonRegister, 4, 1);
    grid->addWidget(m_pushButtonCancel, 4, 2);
    retranslateUi();
}

void CMyCloud::retranslateUi()
{
    setWindowTitle(tr("CMyCloud"));
    m_label->setText(tr("Account"));
    m_label2->setText(tr("Password"));
    m_pushButtonLogin->setText(tr("Login"));
    m_label3->setText(tr("RePassword"));
    m_pushButtonRegister->setText(tr("Register"));
    m_label4->setText(tr("Email"));
    m_pushButtonCancel->setText(tr("Cancel"));
}

// Leaves the first register button, the login button's caption and m_registerMode alone; the slots
// that switch layouts keep those in step.
void CMyCloud::setRegisterWidgetsVisible(bool visible)
{
    m_label3->setVisible(visible);
    m_lineEditCloudRepassword->setVisible(visible);
    m_label4->setVisible(visible);
    m_lineEditEmail->setVisible(visible);
    m_pushButtonCancel->setVisible(visible);
}

void CMyCloud::onBtnLogin()
{
    // In the register layout this same button reads Register; returning here keeps that click from
    // overwriting the stored account.
    if (m_registerMode)
        return;
    writeUserSetting(kAccountKey, m_lineEditCloudAccount->text());
    m_pushButtonLogin->setEnabled(false);
}

void CMyCloud::onBtnRegister()
{
    m_pushButtonRegister->hide();
    setRegisterWidgetsVisible(true);
    m_pushButtonLogin->setText(tr("Register"));
    m_registerMode = true;
}

// Reverses onBtnRegister() step by step; text already typed into the fields stays.
void CMyCloud::onBtnCancel()
{
    setRegisterWidgetsVisible(false);
    m_pushButtonRegister->show();
    m_pushButtonLogin->setText(tr("Login"));
    m_registerMode = false;
}

#include "moc_CMyCloud.cpp"
