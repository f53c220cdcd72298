// The start-up reference of bench_mainframe: a plain Qt window of 1920 x 1080
// with 36 labels in a 6 x 6 grid, as little as a Qt program that shows a grid
// of windows can do. Prints "Main window shown" once the window is exposed
// and "Main window painted" once its first frame went to the screen, as KOVA
// does, and runs until it is ended.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

// The first paint of any of the window's widgets; the mark once the frame is out.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, [] { QTextStream(stdout) << "Main window painted" << Qt::endl; });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1920, 1080);
    auto* grid = new QGridLayout(&window);
    for (int i = 0; i < 36; ++i)
        grid->addWidget(new QLabel(QStringLiteral("Window %1").arg(i + 1)), i / 6, i % 6);
    FirstPaint painted(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTextStream(stdout) << "Main window shown" << Qt::endl;
    return app.exec();
}
