/*
 * Shows a short text in a single frameless window that stays on top, fades in, holds and fades
 * out. showText and postText both lead to slot_message on the window's own thread, which sizes the
 * window to the text and starts the animation. The animation drives the "opacity" property, whose
 * setter passes each value on to the graphics effect. The window is created on first use, which
 * has to happen on the GUI thread.
 */
#include "core/FancyMessageBox.h"

#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QThread>

#include <atomic>

namespace {

// Atomic because other threads read the pointer while the GUI thread may be storing it.
std::atomic<FancyMessageBox*> g_fancyMessageBox{nullptr};

// Added once to the text's width; as the text is centred, about 10 pixels fall on each side.
constexpr int kTextMargin = 20;

// slot_message measures with this font and paintEvent draws with it; two different fonts would cut
// the text off or leave a gap.
QFont toastFont()
{
    QFont font;
    font.setWeight(QFont::Bold);
    font.setPointSize(10);
    return font;
}

bool onGuiThread()
{
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

FancyMessageBox* FancyMessageBox::instance()
{
    FancyMessageBox* box = g_fancyMessageBox.load();
    if (box)
        return box;
    // Widgets may be created only on the GUI thread. As creation is thus kept to one thread, it
    // needs no lock.
    if (!onGuiThread()) {
        qWarning() << "FancyMessageBox: used from another thread before it was created";
        return nullptr;
    }
    box = new FancyMessageBox;
    g_fancyMessageBox.store(box);
    return box;
}

FancyMessageBox::FancyMessageBox() : QLabel(nullptr)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A toast on show never keeps the program from ending with its last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedHeight(kHeight);

    m_opacityEffect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_opacityEffect);

    m_animation = new QPropertyAnimation(this, "opacity", this);
    m_animation->setDuration(kFadeDurationMs);
    m_animation->setStartValue(0.0);
    // Opaque from 40 to 90 percent of the run: over 1000 ms it would fade in for 400, hold for 500
    // and fade out for 100.
    m_animation->setKeyValueAt(0.4, 1.0);
    m_animation->setKeyValueAt(0.9, 1.0);
    m_animation->setEndValue(0.0);
    connect(m_animation, &QPropertyAnimation::finished, this, &QWidget::hide);

    // A signal emitted on another thread reaches the slot queued, in the GUI thread.
    connect(this, &FancyMessageBox::signal_message, this, &FancyMessageBox::slot_message);
}

void FancyMessageBox::showText(const QString& text)
{
    FancyMessageBox* box = instance();
    if (!box)
        return;
    if (QThread::currentThread() != box->thread())
        emit box->signal_message(text);
    else
        box->slot_message(text);
}

void FancyMessageBox::postText(const QString& text)
{
    FancyMessageBox* box = instance();
    if (!box)
        return;
    // Queued even on the GUI thread, so the text is shown by the event loop.
    QMetaObject::invokeMethod(box, "slot_message", Qt::QueuedConnection, Q_ARG(QString, text));
}

double FancyMessageBox::opacity() const
{
    return m_opacityEffect->opacity();
}

void FancyMessageBox::setOpacity(double opacity)
{
    m_opacityEffect->setOpacity(opacity);
}

void FancyMessageBox::slot_message(const QString& text)
{
    setText(text);
    const int width = QFontMetrics(toastFont()).horizontalAdvance(text) + kTextMargin;
    resize(width, kHeight);
    // start() does nothing on a running animation, so a new text stops the old run first. Stopped
    // before its end, it emits no finished signal and the window is not hidden.
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
    show();
    setOpacity(0.0);
    m_animation->start();
}

void FancyMessageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(0x7f, 0x7f, 0x7f));
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0xaa, 0xaa, 0xaa));
    gradient.setColorAt(1, QColor(0x64, 0x64, 0x64));
    painter.setBrush(gradient);
    // The outline reaches one pixel beyond the size given, so the rectangle has to be smaller than
    // the widget for its right and bottom edges to show.
    painter.drawRect(0, 0, width() - 2, height() - 2);
    painter.setPen(QColor(0xde, 0xde, 0xde));
    painter.setFont(toastFont());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
