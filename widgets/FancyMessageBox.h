#pragma once

#include <QLabel>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;

// The program's toast: a small frameless label that fades in, stays and fades out by
// itself, without focus or buttons. There is one; a new text replaces the one on show.
//
// showText() and postText() may be called from any thread. The toast itself is a
// widget of the GUI thread: create it there with instance() during start-up, before
// any other thread can post to it.
class FancyMessageBox : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
public:
    static constexpr int kHeight = 50;
    static constexpr int kFadeDurationMs = 3000;

    // The single toast, created on the first call. That call must come from the GUI
    // thread; on any other thread, before the toast exists, it returns nullptr.
    static FancyMessageBox* instance();

    // Shows the text now when called on the GUI thread, else queues it to the GUI
    // thread.
    static void showText(const QString& text);
    // Always queues the text to the GUI thread's event loop.
    static void postText(const QString& text);

    // Where a toast of this size shows: centred on the active window's screen.
    static QPoint toastPosition(const QSize& size);

    double opacity() const;
    void setOpacity(double opacity);

signals:
    void signal_message(const QString& text);
    // Emitted on the GUI thread for every text the toast starts to show.
    void messageShown(const QString& text);

public slots:
    void slot_message(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FancyMessageBox();

    QGraphicsOpacityEffect* m_opacityEffect = nullptr;
    QPropertyAnimation* m_animation = nullptr;
    QTimer* m_raiseTimer = nullptr;
};
