#include "widgets/FancyMessageBox.h"

#include "core/OperatorNotice.h"
#include "widgets/WidgetsLogging.h"

#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

std::atomic<FancyMessageBox*> g_fancyMessageBox{nullptr};

constexpr int kTextMargin = 20;
constexpr int kRaiseIntervalMs = 200;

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

// The texts of code without widgets (the client facade, the rights gate) reach the toast
// in every program that links it, from the moment the program is loaded.
[[maybe_unused]] const bool g_operatorNoticesInstalled = [] {
    OperatorNotice::setSinks(&FancyMessageBox::showText, &FancyMessageBox::postText);
    return true;
}();

} // namespace

FancyMessageBox* FancyMessageBox::instance()
{
    FancyMessageBox* box = g_fancyMessageBox.load();
    if (box)
        return box;
    if (!onGuiThread()) {
        qCWarning(lcWidgets) << "FancyMessageBox: used from another thread before it was created";
        return nullptr;
    }
    box = new FancyMessageBox;
    g_fancyMessageBox.store(box);
    return box;
}

FancyMessageBox::FancyMessageBox() : QLabel(nullptr)
{
    // Above every other window of the program, even a full-screen one and with no
    // window manager at all: the window manager leaves the toast alone (it takes no
    // focus anyway), and the toast raises itself while it shows.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A toast on show never keeps the program from ending with its last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedHeight(kHeight);
    // The font and place paintEvent draws the text in.
    setFont(toastFont());
    setAlignment(Qt::AlignCenter);

    m_opacityEffect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_opacityEffect);

    m_animation = new QPropertyAnimation(this, "opacity", this);
    m_animation->setDuration(kFadeDurationMs);
    m_animation->setStartValue(0.0);
    m_animation->setKeyValueAt(0.4, 1.0);
    m_animation->setKeyValueAt(0.9, 1.0);
    m_animation->setEndValue(0.0);
    connect(m_animation, &QPropertyAnimation::finished, this, &QWidget::hide);

    // A window shown or raised after the toast (a dialog, the main window back from the
    // tray) would cover it: it comes back on top a moment later.
    m_raiseTimer = new QTimer(this);
    m_raiseTimer->setInterval(kRaiseIntervalMs);
    connect(m_raiseTimer, &QTimer::timeout, this, &QWidget::raise);
    connect(m_animation, &QPropertyAnimation::finished, m_raiseTimer, &QTimer::stop);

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
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
    move(toastPosition(size()));
    show();
    raise();
    setOpacity(0.0);
    m_animation->start();
    m_raiseTimer->start();
    emit messageShown(text);
}

QPoint FancyMessageBox::toastPosition(const QSize& size)
{
    // Centred on the screen the operator works on (the active window's, else the
    // primary one), a little above the middle.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (QWidget* active = QApplication::activeWindow())
        if (active->screen())
            screen = active->screen();
    if (!screen)
        return QPoint(0, 0);
    const QRect area = screen->availableGeometry();
    return QPoint(area.left() + (area.width() - size.width()) / 2,
                  area.top() + (area.height() - size.height()) * 2 / 5);
}

void FancyMessageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(0x7f, 0x7f, 0x7f));
    // Dark enough everywhere for the light text to read (contrast at least 8 : 1).
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x4a, 0x4f, 0x55));
    gradient.setColorAt(1, QColor(0x26, 0x2a, 0x2f));
    painter.setBrush(gradient);
    painter.drawRect(0, 0, width() - 2, height() - 2);
    painter.setPen(QColor(0xf2, 0xf4, 0xf6));
    painter.setFont(toastFont());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

#include "moc_FancyMessageBox.cpp"
