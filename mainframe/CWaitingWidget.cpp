/*
 * Runs a one-second Qt timer against a remaining count and writes that count into a label. start()
 * resets the count and arms the timer, timerEvent() counts down, and the box either times out with
 * a signal or is ended early through stop(). The timer id doubles as the running state: 0 means
 * that nothing is counting. Two factory functions build the box with different messages and the
 * same configured duration.
 */
#include "mainframe/CWaitingWidget.h"

#include "core/Settings.h"
#include "widgets/FramelessDialogFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimerEvent>

namespace {
constexpr int kTickMs = 1000;
// What stop and cancel leave in the count: far from 0, so no late tick can time out.
constexpr int kStoppedCount = 10000;
} // namespace

namespace {
int countDownSeconds()
{
    // Read anew for each box, so a changed setting applies from the next one on. Text that is no
    // number becomes 0, which times out on the first tick.
    return readUserSetting(QStringLiteral("Local/wizardwaittime"), 10).toInt();
}
} // namespace

CWaitingWidget* createFirstRunCountDown()
{
    // Two blanks before "connect": the text as the translations know it.
    return new CWaitingWidget(countDownSeconds(),
                              QCoreApplication::translate(
                                  "CMainFrame", "have not added any device,please wait for the "
                                                "program to automatically  connect nearby device"));
}

CWaitingWidget* createAutoBuildNetCountDown()
{
    return new CWaitingWidget(
        countDownSeconds(),
        QCoreApplication::translate(
            "CMainFrame", "Please wait for the program to automatically add nearby devices"));
}

void moveToDesktopCentre(QWidget* widget)
{
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    // Works from the current size, so resize first: a box 496 wide on a desktop 1920 wide goes to
    // x = (1920 - 496) / 2 = 712.
    widget->move((desktop.width() - widget->width()) / 2,
                 (desktop.height() - widget->height()) / 2);
}

CWaitingWidget::CWaitingWidget(int seconds, const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_total(seconds), m_remaining(seconds)
{
    // Title bar, border, rounded corners and dragging of the program's frameless dialogs.
    new FramelessDialogFrame(this);
    // Creates the labels and the button and sets the size, which the calls below rely on.
    setupUi();
    m_labelContent->setText(message);
    setWindowTitle(tr("Auto Build Net"));
    showCount();
    moveToDesktopCentre(this);
    connect(m_pushButtonCancel, &QPushButton::clicked, this, &CWaitingWidget::onCancel);
}

void CWaitingWidget::setupUi()
{
    setObjectName(QStringLiteral("CWaitingWidget"));
    resize(496, 221);
    setAutoFillBackground(false);

    QFont bold = font();
    bold.setPointSize(10);
    bold.setWeight(75);

    m_labelContent = new QLabel(this);
    m_labelContent->setObjectName(QStringLiteral("labelContent"));
    m_labelContent->setMinimumHeight(30);
    m_labelContent->setWordWrap(true);
    m_labelContent->setFont(bold);

    m_labelTimer = new QLabel(this);
    m_labelTimer->setObjectName(QStringLiteral("labelTimer"));
    m_labelTimer->setFont(bold);

    m_pushButtonCancel = new QPushButton(this);
    m_pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));

    auto* grid = new QGridLayout(this);
    // Room for the frameless-dialog frame's title bar above the content.
    grid->setContentsMargins(20, FramelessDialogFrame::kTitleBarBottom + 10, 20, 15);
    grid->addWidget(m_labelContent, 0, 0, 1, 2);
    grid->addWidget(m_labelTimer, 1, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(m_pushButtonCancel, 2, 1, Qt::AlignRight);
    retranslateUi();
}

void CWaitingWidget::retranslateUi()
{
    // Only a placeholder: the constructor's showCount() replaces it with the real count.
    m_labelTimer->setText(QStringLiteral("10(s)"));
    m_pushButtonCancel->setText(tr("Cancel"));
}

void CWaitingWidget::showCount()
{
    m_labelTimer->setText(QStringLiteral("%1(%2)").arg(m_remaining).arg(tr("s")));
}

void CWaitingWidget::killCountTimer()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
}

void CWaitingWidget::start()
{
    // Without this, a second start() would lose the earlier timer's id and leave it ticking.
    killCountTimer();
    m_remaining = m_total;
    showCount();
    m_timerId = startTimer(kTickMs);
}

void CWaitingWidget::stop()
{
    m_remaining = kStoppedCount;
    killCountTimer();
}

void CWaitingWidget::onCancel()
{
    stop();
    // Hiding also ends a running exec().
    hide();
}

void CWaitingWidget::reject()
{
    // Hidden, the box would go on counting and add the devices all the same.
    stop();
    QDialog::reject();
}

void CWaitingWidget::timerEvent(QTimerEvent* event)
{
    // After a stop the id is 0, which no running Qt timer has, so nothing is counted then.
    if (event->timerId() != m_timerId) {
        QDialog::timerEvent(event);
        return;
    }
    --m_remaining;
    showCount();
    // From 10, the tenth tick shows 0 and ends the count; a start value of 0 or less ends on the
    // first tick.
    if (m_remaining <= 0) {
        // The timer dies before the signal, so a slow slot gets no further ticks and a slot that
        // calls start() keeps its new timer.
        killCountTimer();
        hide();
        emit sig_timeout();
    }
}

#include "moc_CWaitingWidget.cpp"
