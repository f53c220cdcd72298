/*
 * Lets the user pick one of two ways to add devices and reports the choice by signal. Next either
 * hides the dialog and runs the count-down box in a nested event loop, whose timeout is passed on
 * as sig_addAllNearbyDevice(), or emits sig_action(0). Cancelling the count-down leaves the wizard
 * hidden with no signal sent.
 */
#include "mainframe/CWizardDlg.h"

#include "core/Settings.h"
#include "mainframe/CWaitingWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr int kDefaultWaitSeconds = 10;
}

CWizardDlg::CWizardDlg(QWidget* parent) : QDialog(parent)
{
    setupUi();
    const int seconds =
        readUserSetting(QStringLiteral("Local/wizardwaittime"), kDefaultWaitSeconds).toInt();
    // No parent is passed, so the unique_ptr alone owns the box. The seconds are fixed here, and
    // start() returns to them on each Next.
    m_waiting = std::make_unique<CWaitingWidget>(
        seconds, tr("Please wait for the program to automatically add nearby devices"));
    connect(m_waiting.get(), &CWaitingWidget::sig_timeout, this, &CWizardDlg::onAddAllNearbyDevice);
    connect(m_pushButtonCancel, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pushButtonNext, &QPushButton::clicked, this, &CWizardDlg::onNext);
    moveToDesktopCentre(this);
}

// Defined here because the unique_ptr needs the full CWaitingWidget type, which the header only
// forward-declares.
CWizardDlg::~CWizardDlg() = default;

void CWizardDlg::setupUi()
{
    setObjectName(QStringLiteral("CWizardDlg"));
    setFixedSize(400, 240);

    m_labelTip = new QLabel(this);
    m_labelTip->setObjectName(QStringLiteral("labelTip"));
    m_labelTip->setGeometry(30, 20, 340, 30);

    m_radioButtonAutoAdd = new QRadioButton(this);
    m_radioButtonAutoAdd->setObjectName(QStringLiteral("radioButtonAutoAdd"));
    m_radioButtonAutoAdd->setGeometry(50, 65, 320, 25);
    // Radio buttons of one parent exclude each other, so with this preset one of them is chosen
    // when Next is pressed.
    m_radioButtonAutoAdd->setChecked(true);

    m_radioButtonManualAdd = new QRadioButton(this);
    m_radioButtonManualAdd->setObjectName(QStringLiteral("radioButtonManualAdd"));
    m_radioButtonManualAdd->setGeometry(50, 100, 320, 25);

    m_checkBoxDontShow = new QCheckBox(this);
    m_checkBoxDontShow->setObjectName(QStringLiteral("checkBoxDontShow"));
    m_checkBoxDontShow->setGeometry(30, 150, 340, 25);

    m_pushButtonNext = new QPushButton(this);
    m_pushButtonNext->setObjectName(QStringLiteral("pushButtonNext"));
    m_pushButtonNext->setGeometry(180, 195, 90, 30);
    m_pushButtonNext->setDefault(true);

    m_pushButtonCancel = new QPushButton(this);
    m_pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_pushButtonCancel->setGeometry(285, 195, 90, 30);

    retranslateUi();
}

void CWizardDlg::retranslateUi()
{
    setWindowTitle(tr("Wizard"));
    m_labelTip->setText(tr("Select a way to add some devices."));
    m_radioButtonAutoAdd->setText(tr("Add devices automatically"));
    m_radioButtonManualAdd->setText(tr("Add devices manually"));
    m_checkBoxDontShow->setText(tr("Do not show next time"));
    m_pushButtonNext->setText(tr("Next"));
    m_pushButtonCancel->setText(tr("Cancel"));
}

void CWizardDlg::setTipVisible(bool visible)
{
    // The check box keeps its state while hidden, and onNext() still reads it.
    m_checkBoxDontShow->setVisible(visible);
}

void CWizardDlg::onNext()
{
    // Saved on Next alone: Cancel with the box ticked leaves the setting as it was.
    if (m_checkBoxDontShow->isChecked())
        writeUserSetting(QStringLiteral("Local/showwizard"), false);
    if (m_radioButtonAutoAdd->isChecked()) {
        hide();
        m_waiting->start();
        // Blocks until the box hides; on a timeout, sig_addAllNearbyDevice() has been emitted
        // before this returns.
        m_waiting->exec();
    } else if (m_radioButtonManualAdd->isChecked()) {
        // Directly connected slots finish before the wizard disappears.
        emit sig_action(0);
        hide();
    }
}

void CWizardDlg::onAddAllNearbyDevice()
{
    emit sig_addAllNearbyDevice();
}

#include "moc_CWizardDlg.cpp"
