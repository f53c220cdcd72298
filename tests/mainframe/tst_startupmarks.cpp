// The start's marks in the program's output: "Main window painted" once the main
// window's first frame is out, "Pictures in all N panes" once each of the first N
// panes showed a picture; each once, whatever comes later.
#include "mainframe/StartUpMarks.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"

#include <QVBoxLayout>
#include <QtTest>

namespace {

QStringList g_lines;

void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_lines << text;
}

int linesWith(const QString& text)
{
    return int(g_lines.filter(text).size());
}

void givePicture(CVideoWnd& grid, int pane)
{
    QImage picture(32, 18, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(QMetaObject::invokeMethod(grid.windowAt(pane)->pane()->videoSurface(), "keepFrame",
                                      Q_ARG(QImage, picture)));
}

} // namespace

class StartUpMarksTest : public QObject
{
    Q_OBJECT

private slots:
    void marksComeOnceEach();
};

void StartUpMarksTest::marksComeOnceEach()
{
    QWidget window;
    auto* grid = new CVideoWnd(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    grid->setupWindows(0, 40, 5, false);
    grid->SetShowWndNum(4);
    window.resize(800, 600);
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    new StartUpMarks(&window, grid, 4);

    window.show();
    QTRY_COMPARE(linesWith(QStringLiteral("Main window painted")), 1);
    window.update();
    QTest::qWait(100);
    QCOMPARE(linesWith(QStringLiteral("Main window painted")), 1);

    // Three panes, one of them twice: not yet.
    for (int pane : {0, 1, 2, 1})
        givePicture(*grid, pane);
    // A pane beyond the first four does not count.
    givePicture(*grid, 5);
    QCOMPARE(linesWith(QStringLiteral("Pictures in all")), 0);
    givePicture(*grid, 3);
    QCOMPARE(g_lines.filter(QStringLiteral("Pictures in all 4 panes")).size(), 1);
    // A pane cleared and given a picture again: no second mark.
    QVERIFY(QMetaObject::invokeMethod(grid->windowAt(0)->pane()->videoSurface(), "clearFrame"));
    givePicture(*grid, 0);
    QCOMPARE(linesWith(QStringLiteral("Pictures in all")), 1);
}

QTEST_MAIN(StartUpMarksTest)
#include "tst_startupmarks.moc"
