// The local tools on a real X server (Xvfb), opened from the full-screen main window
// as the operator opens them: "Client log" listing a day with entries and "Image
// manager" listing pictures captured from an emulated camera with one of them
// previewed. CTest runs it on screens of 1024 x 700, 1280 x 1024 and 1920 x 1080; the
// 1280 x 1024 screenshots are kept as artifacts/client-log.png and
// artifacts/image-manager.png, the others beside them with the size in their names.
#include "MainFrameFixture.h"
#include "ModalAnswer.h"

#include "core/CClient.h"
#include "core/FancyMessageBox.h"
#include "core/ProgramValues.h"
#include "mainframe/CMainFrame.h"
#include "tools/CClientLogWidget.h"
#include "tools/CImageCaputure.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

QString artifactPath(const QString& name)
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(folder);
    if (size == QSize(1280, 1024))
        return folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return folder + QStringLiteral("/%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height());
}

// Texts of the dialog's labels and buttons that do not fit their widget.
QStringList cutTexts(const QWidget* dialog)
{
    QStringList cut;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
            continue;
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            cut << label->text();
    }
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty() &&
            button->sizeHint().width() > button->width())
            cut << button->text();
    }
    return cut;
}

// Grabs the main window's area of the screen with the modal tool over it.
QImage grabMainWindow(const CMainFrame* frame)
{
    QTest::qWait(300);
    FancyMessageBox::instance()->hide();
    QTest::qWait(100);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

void openTool(CMainFrame* frame, int entry, const std::function<void(QWidget*)>& step)
{
    ModalAnswer answer([step](QWidget* tool) {
        step(tool);
        if (auto* close = tool->findChild<QAbstractButton*>(QStringLiteral("toolButtonClose")))
            close->click();
    });
    QAction action;
    action.setData(entry);
    frame->onMoreFunction(&action);
}

} // namespace

class ToolsScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clientLogScreen();
    void imageManagerScreen();

private:
    void showMainWindow();

    MainFrameFixture m_fixture{1, 1};
};

void ToolsScreenTest::initTestCase()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: Xvfb (xvfb-run) is missing");
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    g_testMode = 0; // the main window as the operator has it: the whole screen
    m_fixture.createMainFrame();
    showMainWindow();
}

void ToolsScreenTest::showMainWindow()
{
    CMainFrame* frame = m_fixture.mainFrame();
    // As the start-up shows it: the whole screen, also without a window manager.
    frame->setGeometry(QGuiApplication::primaryScreen()->geometry());
    frame->showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QTRY_COMPARE(frame->size(), QGuiApplication::primaryScreen()->size());
    QTest::qWait(200);
}

void ToolsScreenTest::clientLogScreen()
{
    CMainFrame* frame = m_fixture.mainFrame();
    {
        openTool(frame, 4, [](QWidget*) {}); // About System: two entries of the day
        QString failure;
        openTool(frame, 2, [&](QWidget* tool) {
            auto* log = qobject_cast<CClientLogWidget*>(tool);
            if (!log) {
                failure = QStringLiteral("the client log did not open");
                return;
            }
            log->onBtnSearch();
            if (log->logModel()->rowCount() < 2)
                failure = QStringLiteral("no entries listed");
            const QImage shot = grabMainWindow(frame);
            if (shot.isNull() || !shot.save(artifactPath(QStringLiteral("client-log"))))
                failure = QStringLiteral("screenshot not saved");
            const QStringList cut = cutTexts(log);
            if (!cut.isEmpty())
                failure = QStringLiteral("cut texts: ") + cut.join(QStringLiteral(", "));
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

void ToolsScreenTest::imageManagerScreen()
{
    CMainFrame* frame = m_fixture.mainFrame();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.hasPicture(0), 30000);
    // Two live captures, put into the picture store as the capture dialog does.
    CClient* client = CClient::Instance();
    QStringList captured;
    auto store = connect(client, &CClient::capturePicture, this,
                         [&](long device, int, int window, const QString& path) {
                             client->saveCapturedPicture(device, window, path, 1);
                             captured << path;
                         });
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(Telvo_Client_CapturePicture(0, 0, 0, 0), int(TELVO_OK));
        QTRY_COMPARE_WITH_TIMEOUT(captured.size(), i + 1, 15000);
        QTest::qWait(1100); // pictures a second apart
    }
    disconnect(store);

    {
        QString failure;
        openTool(frame, 0, [&](QWidget* tool) {
            auto* manager = qobject_cast<CImageCaputure*>(tool);
            if (!manager) {
                failure = QStringLiteral("the image manager did not open");
                return;
            }
            manager->onCImageCaputureSearch();
            if (manager->model()->rowCount() != 2) {
                failure = QStringLiteral("%1 rows listed").arg(manager->model()->rowCount());
                return;
            }
            const QModelIndex first = manager->model()->index(0, CImageCaputure::ColumnPath);
            manager->tableView()->selectRow(0);
            manager->onImageTabClicked(first);
            const QPixmap* preview = manager->previewLabel()->pixmap();
            if (!preview || preview->isNull())
                failure = QStringLiteral("no preview");
            const QImage shot = grabMainWindow(frame);
            if (shot.isNull() || !shot.save(artifactPath(QStringLiteral("image-manager"))))
                failure = QStringLiteral("screenshot not saved");
            const QStringList cut = cutTexts(manager);
            if (!cut.isEmpty())
                failure = QStringLiteral("cut texts: ") + cut.join(QStringLiteral(", "));
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

QTEST_MAIN(ToolsScreenTest)
#include "tst_toolsscreen.moc"
