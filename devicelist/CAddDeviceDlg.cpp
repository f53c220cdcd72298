/*
 * Collects a cloud ID, a login name and a password and adds the device through CClient while the
 * dialog is still open. onAccept checks the ID, then the name, then sends the request, and writes
 * a local log entry whether the request succeeds or fails. The dialog is accepted after a
 * successful add, so whoever runs it has nothing left to apply.
 */
#include "CAddDeviceDlg.h"

#include "DeviceListLogic.h"
#include "core/CClient.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QVBoxLayout>

using telvo::LogCode;

namespace {

FramelessDialogFrame::Style lightFrame()
{
    // The colour is given as a QRgb, whose alpha byte this QColor constructor ignores; f4 for red,
    // green and blue gives an opaque light grey.
    FramelessDialogFrame::Style style;
    style.background = QColor(0xfff4f4f4);
    style.maskRadius = 0;
    return style;
}

} // namespace

CAddDeviceDlg::CAddDeviceDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // The layout built in setupUi stays inside these margins, which keep 38 px free at the top and
    // 6 px on the other sides.
    setContentsMargins(6, 38, 6, 6);
    setupUi();
    setMinimumSize(380, 250);
    resize(380, 250);
    // The validator keeps out characters that are not hexadecimal digits, typed or pasted. It does
    // not judge the length; validCloudId does that in onAccept.
    m_cloudId->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9a-fA-F]+$"), Qt::CaseSensitive), this));
    new FramelessDialogFrame(this, lightFrame());
    connect(m_acceptBtn, &QPushButton::clicked, this, &CAddDeviceDlg::onAccept);
    connect(m_cancelBtn, &QPushButton::clicked, this, &CAddDeviceDlg::onCancel);
}

CAddDeviceDlg::~CAddDeviceDlg() = default;

void CAddDeviceDlg::setupUi()
{
    setObjectName(QStringLiteral("CAddDeviceDlg"));
    // menu decides whether the field keeps its context menu: the cloud ID does, so it can be
    // pasted with the mouse, while the login name and password do not.
    const auto edit = [this](const char* name, int maxLength, bool menu) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        e->setMinimumHeight(25);
        if (!menu)
            e->setContextMenuPolicy(Qt::NoContextMenu);
        return e;
    };
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_cloudId = edit("CloudID", 16, true);
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("label_2"));
    m_userName = edit("UserName", 31, false);
    m_label3 = new QLabel(this);
    m_label3->setObjectName(QStringLiteral("label_3"));
    m_password = edit("Password", 31, false);
    m_password->setEchoMode(QLineEdit::Password);
    m_acceptBtn = new QPushButton(this);
    m_acceptBtn->setObjectName(QStringLiteral("AcceptBtn"));
    m_cancelBtn = new QPushButton(this);
    m_cancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* grid = new QGridLayout;
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_cloudId, 0, 1);
    grid->addWidget(m_label2, 1, 0);
    grid->addWidget(m_userName, 1, 1);
    grid->addWidget(m_label3, 2, 0);
    grid->addWidget(m_password, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_acceptBtn);
    buttons->addWidget(m_cancelBtn);
    // This layout belongs to the dialog and takes over the two inner ones. The widgets are
    // children of the dialog already, so the destructor has nothing to delete.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    retranslateUi();
}

void CAddDeviceDlg::retranslateUi()
{
    setWindowTitle(tr("Add Device"));
    m_label->setText(tr("Cloud ID(Serial NO):"));
    m_label2->setText(tr("UserName:"));
    m_label3->setText(tr("Password:"));
    m_acceptBtn->setText(tr("OK"));
    m_cancelBtn->setText(tr("Cancel"));
}

void CAddDeviceDlg::onAccept()
{
    const QString serial = m_cloudId->text();
    // A bad ID is reported before a missing name. An empty password is not checked and goes to the
    // device as it is.
    if (!DeviceListLogic::validCloudId(serial)) {
        FancyMessageBox::showText(tr("Wrong serial format!"));
        return;
    }
    const QString user = m_userName->text();
    if (user.isEmpty()) {
        FancyMessageBox::showText(tr("User name is Empty!"));
        return;
    }
    CClient* client = CClient::Instance();
    const int result = client->addDevice(DeviceListLogic::cloudDeviceKey(serial), user,
                                         m_password->text(), 0, serial);
    if (result > 0) {
        // The log takes a number one below the result: a result of 1 is logged as 0, a result of 5
        // as 4. A failed add logs -1 in that place.
        client->writeLocalLog(-1, result - 1, LogCode::DeviceAddedByCloud, 1, serial, QString());
        accept();
        return;
    }
    // Built once, so the log entry and the message box carry the same words.
    const QString message = DeviceListLogic::addFailureText(result, "CAddDeviceDlg");
    client->writeLocalLog(-1, -1, LogCode::DeviceAddedByCloud, 0, serial, message);
    FancyMessageBox::showText(message);
}

void CAddDeviceDlg::onCancel()
{
    reject();
}

#include "moc_CAddDeviceDlg.cpp"
