#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The frameless "Auto Build Net" count-down box, shown while the program waits for the
// answers of a search for devices on the local network. It counts down once a second;
// at 0 it hides and emits sig_timeout(), on which its owner adds every device found.
// Cancel hides it without the signal, and so do Esc and closing its window.
//
// Typical use: create with the seconds and the message, connect sig_timeout(), then
// start() and exec() (or show()).
class CWaitingWidget : public QDialog
{
    Q_OBJECT
public:
    CWaitingWidget(int seconds, const QString& message, QWidget* parent = nullptr);

    // Restarts the count from the full number of seconds.
    void start();
    // Stops counting without the signal; the box stays as it is.
    void stop();

    int remainingSeconds() const { return m_remaining; }

signals:
    void sig_timeout();

public slots:
    // Stops counting and hides the box; no signal.
    void onCancel();
    // Esc and closing the window: as Cancel.
    void reject() override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void showCount();
    void killCountTimer();

    int m_total = 0;
    int m_remaining = 0;
    int m_timerId = 0;
    QLabel* m_labelContent = nullptr;
    QLabel* m_labelTimer = nullptr;
    QPushButton* m_pushButtonCancel = nullptr;
};

// The main window's two count-downs, without parent (the caller owns them), counting
// Local/wizardwaittime seconds (10 when unset): the first-run one, shown when no device
// has been added yet, and the one of the "AutoBuildNet" action. The caller connects
// sig_timeout() to adding every device of the LAN search, then start() and exec().
CWaitingWidget* createFirstRunCountDown();
CWaitingWidget* createAutoBuildNetCountDown();

// Moves a top-level widget to the centre of the primary desktop.
void moveToDesktopCentre(QWidget* widget);
