#include "app/StandInMainWindow.h"

#include "app/StartUp.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StandInMainWindow::StandInMainWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StandInMainWindow"));
    setWindowTitle(QCoreApplication::applicationName());
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_noteLabel = new QLabel(this);
    m_noteLabel->setAlignment(Qt::AlignCenter);
    m_restartButton = new QPushButton(this);
    m_exitButton = new QPushButton(this);

    connect(m_restartButton, &QPushButton::clicked, this,
            [] { QCoreApplication::exit(kRestartExitCode); });
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_restartButton);
    buttons->addWidget(m_exitButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_noteLabel);
    layout->addLayout(buttons);
    layout->addStretch();

    retranslateUi();
    resize(1024, 768);
}

void StandInMainWindow::retranslateUi()
{
    m_titleLabel->setText(QCoreApplication::applicationName());
    m_noteLabel->setText(tr("The live view is not built yet."));
    m_restartButton->setText(tr("Restart"));
    m_exitButton->setText(tr("Exit"));
}

void StandInMainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    qInfo() << "Main window shown";
}
