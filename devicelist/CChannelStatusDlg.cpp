#include "CChannelStatusDlg.h"

#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"
#include "widgets/TextFit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The stand-in of a kept password: characters nobody types, shown masked.
const QChar kStandInCharacter(0x2063); // invisible separator
constexpr int kStandInLength = 8;

QString standIn()
{
    return QString(kStandInLength, kStandInCharacter);
}

} // namespace

CChannelStatusDlg::CChannelStatusDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setContentsMargins(6, 38, 6, 6);
    setupUi();
    FramelessDialogFrame::Style style;
    style.background = QColor(0xfff4f4f4);
    style.maskRadius = 0;
    new FramelessDialogFrame(this, style);
    connect(m_okBtn, &QPushButton::clicked, this, [this] {
        // The library keeps only a key made of login and password: a new login
        // without the password would lock the device out. With the stand-in shown, a
        // cleared field gives an empty password.
        const bool passwordMissing =
            m_standInShown ? !passwordGiven() : m_passWord->text().isEmpty();
        // The login is compared with the one first shown, so typing the old name back counts as no
        // change. A new password under the old login passes as well.
        if (m_userName->text() != m_loadedUser && passwordMissing) {
            FancyMessageBox::showText(tr("Please enter the password again for the new user name!"));
            return;
        }
        accept();
    });
    connect(m_exitBtn, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited reports the user's edits and not setText, so neither showStoredPassword nor the
    // call below sets this off again.
    connect(m_passWord, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_standInShown || !text.contains(kStandInCharacter))
            return;
        QString typed = text;
        m_passWord->setText(typed.remove(kStandInCharacter));
    });
}

CChannelStatusDlg::~CChannelStatusDlg() = default;

void CChannelStatusDlg::setupUi()
{
    setObjectName(QStringLiteral("CChannelStatusDlg"));
    resize(357, 202);
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        return e;
    };
    m_lbDevName = label("m_lbDevName");
    m_devName = edit("m_devName", 31);
    m_lbDevUserName = label("m_lbDevUserName");
    m_userName = edit("m_userName", 31);
    // Names up to 31 characters: one longer than its field shows its end and reads whole
    // in the tool tip.
    for (QLineEdit* name : {m_devName, m_userName})
        textfit::keepWholeTextInTooltip(name);
    m_lbDevPw = label("m_lbDevPw");
    m_passWord = edit("m_passWord", 31);
    m_passWord->setEchoMode(QLineEdit::Password);
    m_lbSN = label("m_lbSN");
    m_devSN = edit("m_devSN", 16);
    m_devSN->setReadOnly(true);
    // Gives back the context menu that the edit helper took away, so the read-only ID can still be
    // copied with the mouse.
    m_devSN->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_okBtn = new QPushButton(this);
    m_okBtn->setObjectName(QStringLiteral("OKBtn"));
    m_exitBtn = new QPushButton(this);
    m_exitBtn->setObjectName(QStringLiteral("ExitBtn"));

    auto* grid = new QGridLayout;
    grid->addWidget(m_lbDevName, 0, 0);
    grid->addWidget(m_devName, 0, 1);
    grid->addWidget(m_lbDevUserName, 1, 0);
    grid->addWidget(m_userName, 1, 1);
    grid->addWidget(m_lbDevPw, 2, 0);
    grid->addWidget(m_passWord, 2, 1);
    grid->addWidget(m_lbSN, 3, 0);
    grid->addWidget(m_devSN, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okBtn);
    buttons->addWidget(m_exitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    retranslateUi();
}

void CChannelStatusDlg::retranslateUi()
{
    setWindowTitle(tr("Channel Info"));
    m_lbDevName->setText(tr("Device Name:"));
    m_lbDevUserName->setText(tr("UserName:"));
    m_lbDevPw->setText(tr("Password:"));
    m_lbSN->setText(tr("Cloud ID:"));
    m_okBtn->setText(tr("OK"));
    m_exitBtn->setText(tr("Cancel"));
}

void CChannelStatusDlg::setDeviceInfo(const QString& serial, const QString& name,
                                      const QString& user, const QString& password, int unavailable)
{
    m_devName->setText(name);
    m_userName->setText(user);
    // As the field shows it: a login longer than the field is no new login.
    m_loadedUser = m_userName->text();
    m_passWord->setText(password);
    m_devSN->setText(unavailable == 0 ? serial : tr("Unavailable"));
}

QString CChannelStatusDlg::deviceName() const
{
    return m_devName->text();
}

QString CChannelStatusDlg::userName() const
{
    return m_userName->text();
}

void CChannelStatusDlg::showStoredPassword()
{
    m_standInShown = true;
    m_passWord->setText(standIn());
}

QString CChannelStatusDlg::password() const
{
    if (!passwordGiven())
        return QString();
    const QString text = m_passWord->text();
    // An empty line edit can return a null string, which the caller would read as a password left
    // alone. The literal is empty but not null.
    return text.isNull() ? QStringLiteral("") : text;
}

bool CChannelStatusDlg::passwordGiven() const
{
    // If showStoredPassword was not called, even an untouched field counts as given.
    return !m_standInShown || m_passWord->text() != standIn();
}

#include "moc_CChannelStatusDlg.cpp"
