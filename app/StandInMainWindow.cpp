/*
 * Lays out two tables over the models of the CClient singleton and wires four buttons. Searching
 * and adding go straight to the client, Restart leaves the event loop with kRestartExitCode, and
 * Exit goes through close(), so closeEvent can refuse it. The first show starts the schedule
 * thread and an accepted close stops it; Restart bypasses closeEvent, which leaves stopping the
 * thread to finishRun.
 */
#include "app/StandInMainWindow.h"

#include "app/StartUp.h"
#include "core/CCheckThread.h"
#include "core/CClient.h"
#include "mainframe/CLoginDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// How long the "Search" button lets the devices answer.
constexpr int kSearchTimeoutMs = 6000;

// The parent owns the view. setModel leaves the model's ownership where it was, so the table shows
// the client's data live, without a copy.
QTableView* deviceTable(QAbstractItemModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return view;
}

} // namespace

StandInMainWindow::StandInMainWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StandInMainWindow"));
    setWindowTitle(QCoreApplication::applicationName());
    // Closing only hides the window; deleting it stays with whoever created it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    CClient* client = CClient::Instance();
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_lanLabel = new QLabel(this);
    m_deviceLabel = new QLabel(this);
    m_lanView = deviceTable(client->lanModel(), this);
    m_lanView->setObjectName(QStringLiteral("lanView"));
    m_deviceView = deviceTable(client->deviceModel(), this);
    m_deviceView->setObjectName(QStringLiteral("deviceView"));
    m_searchButton = new QPushButton(this);
    m_addAllButton = new QPushButton(this);
    m_restartButton = new QPushButton(this);
    m_exitButton = new QPushButton(this);

    // The client is the connection's context object, so the lambda is not called once the client
    // is gone.
    connect(m_searchButton, &QPushButton::clicked, client,
            [client] { client->searchLanDevices(kSearchTimeoutMs); });
    connect(m_addAllButton, &QPushButton::clicked, client, [client] { client->addLanDevices(-1); });
    connect(m_restartButton, &QPushButton::clicked, this,
            [] { QCoreApplication::exit(kRestartExitCode); });
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);

    auto* lanButtons = new QHBoxLayout;
    lanButtons->addWidget(m_searchButton);
    lanButtons->addWidget(m_addAllButton);
    lanButtons->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_restartButton);
    buttons->addWidget(m_exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_lanLabel);
    layout->addWidget(m_lanView, 1);
    layout->addLayout(lanButtons);
    layout->addWidget(m_deviceLabel);
    layout->addWidget(m_deviceView, 1);
    layout->addLayout(buttons);

    // Comes after all labels and buttons are created, since it writes to each of them.
    retranslateUi();
    resize(1024, 768);
}

void StandInMainWindow::retranslateUi()
{
    m_titleLabel->setText(QCoreApplication::applicationName());
    m_lanLabel->setText(tr("Devices found on the network"));
    m_deviceLabel->setText(tr("Devices of this client"));
    m_searchButton->setText(tr("Search"));
    m_addAllButton->setText(tr("Add all"));
    m_restartButton->setText(tr("Restart"));
    m_exitButton->setText(tr("Exit"));
}

void StandInMainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again after the window was hidden, so the flag limits the thread start to
    // the first one.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The schedule thread starts with the main window's first show; its first act
        // is a search of the devices on the network.
        startCheckThread();
    }
    qInfo() << "Main window shown";
}

void StandInMainWindow::closeEvent(QCloseEvent* event)
{
    // exec() runs its own event loop, so the close waits here for the answer. Any result but
    // Accepted, a dismissed dialog included, ignores the event and leaves the schedule thread
    // running; it is stopped only once the close is certain.
    CLoginDlg identify;
    identify.setIdentifyMode(false);
    if (identify.exec() != QDialog::Accepted) {
        event->ignore();
        return;
    }
    stopCheckThread();
    event->accept();
}
