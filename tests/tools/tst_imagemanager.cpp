// The image manager against the real picture store: the spans a day or month search
// reaches the store with, channel and type, rows replaced on every search; the preview
// fit; "Open Picture" offers the program's own snapshots; "Save As" copies and never
// overwrites; "Delete" through the library.
#include "BadPictures.h"
#include "HeldReads.h"
#include "MainFrameFixture.h"
#include "ModalAnswer.h"
#include "ModelColumn.h"

#include "core/CClient.h"
#include "core/Settings.h"
#include "mainframe/CMainFrame.h"
#include "telvo/TelvoClient.h"
#include "telvo/src/TelvoDebug.h"
#include "tools/CCaptureDialog.h"
#include "tools/CImageCaputure.h"
#include "tools/ImageManagerLogic.h"
#include "videogrid/CVideoWnd.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cstring>

namespace {

qint64 at(int y, int m, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s)).toSecsSinceEpoch();
}

// Stores one picture record at a given time; the path names the case.
bool storeAt(const QString& path, qint64 when, int channel = 1, int kind = 1)
{
    Telvo_PictureInfo p;
    std::memset(&p, 0, sizeof p);
    p.channel = channel;
    p.kind = kind;
    std::strncpy(p.deviceName, "DevSim-01", sizeof p.deviceName - 1);
    std::strncpy(p.path, path.toUtf8().constData(), sizeof p.path - 1);
    const int64_t time = when;
    return Telvo_Debug_StorePictures(&p, &time, 1) == 1;
}

bool writeBmpFile(const QString& path, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "BMP");
}

// The library's answers to deletions, as this thread receives them. The library
// signals them on its own thread; the dialog's slot and this list are both queued
// to this thread, in that order, so the list has an answer once the dialog took it.
class DeletionAnswers : public QObject
{
public:
    DeletionAnswers()
    {
        connect(
            CClient::Instance(), &CClient::updateDeletePicResult, this,
            [this](int result) { m_results.append(result); }, Qt::QueuedConnection);
    }
    const QList<int>& results() const { return m_results; }

private:
    QList<int> m_results;
};

} // namespace

class ImageManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void searchReachesTheStoreWithItsSpan_data();
    void searchReachesTheStoreWithItsSpan();
    void queryReplacesTheList();
    void searchesLeaveNoSelectionsBehind();
    void previewFit_data();
    void previewFit();
    void previewOfRowsAndFiles();
    void keyboardChoosesTheRowActedOn();
    void previewOfBadPictureFiles_data();
    void previewOfBadPictureFiles();
    void staysUsableWhileAPreviewIsRead();
    void openPictureOffersTheProgramsSnapshots();
    void saveAsCopiesNeverOverwrites();
    void deleteThroughTheLibrary_data();
    void deleteThroughTheLibrary();
    void refusedDeletionKeepsRows();
    void sameFileOfTwoRecordsIsDeleted();

private:
    // Five live pictures of today on channel 9, stored through the library's picture
    // call as the capture dialog stores them; returns their paths, oldest first.
    QStringList storeFivePictures();
    void search(const QDate& day, bool monthly, int channel, int type);

    MainFrameFixture m_fixture{1, 1};
    QTemporaryDir m_files;
    CImageCaputure* m_dialog = nullptr;
};

void ImageManagerTest::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    // The boundaries of the days and months the span table searches.
    const struct
    {
        const char* name;
        qint64 when;
    } cases[] = {
        {"2024-02-09 23:59:59", at(2024, 2, 9, 23, 59, 59)},
        {"2024-02-10 00:00:00", at(2024, 2, 10, 0, 0, 0)},
        {"2024-02-10 23:59:59", at(2024, 2, 10, 23, 59, 59)},
        {"2024-02-11 00:00:00", at(2024, 2, 11, 0, 0, 0)},
        {"2024-01-31 23:59:59", at(2024, 1, 31, 23, 59, 59)},
        {"2024-02-01 00:00:00", at(2024, 2, 1, 0, 0, 0)},
        {"2024-02-29 23:59:59", at(2024, 2, 29, 23, 59, 59)},
        {"2024-03-01 00:00:00", at(2024, 3, 1, 0, 0, 0)},
        {"2023-02-28 23:59:59", at(2023, 2, 28, 23, 59, 59)},
        {"2023-03-01 00:00:00", at(2023, 3, 1, 0, 0, 0)},
    };
    for (const auto& c : cases)
        QVERIFY(storeAt(QStringLiteral("/span/%1.bmp").arg(QLatin1String(c.name)), c.when));
    // Channels and kinds on 2024-02-12: live (1), playback (2) and an alarm picture (5).
    const qint64 noon = at(2024, 2, 12, 12, 0, 0);
    QVERIFY(storeAt(QStringLiteral("/kind/ch5-playback.bmp"), noon, 5, 2));
    QVERIFY(storeAt(QStringLiteral("/kind/ch5-live.bmp"), noon + 1, 5, 1));
    QVERIFY(storeAt(QStringLiteral("/kind/ch3-alarm.bmp"), noon + 2, 3, 5));
    QVERIFY(storeAt(QStringLiteral("/kind/ch36-playback.bmp"), noon + 3, 36, 2));
    m_dialog = new CImageCaputure(nullptr);
}

void ImageManagerTest::init()
{
    MainFrameFixture::clearToast();
}

void ImageManagerTest::search(const QDate& day, bool monthly, int channel, int type)
{
    m_dialog->dateEdit()->setDate(day);
    m_dialog->monthlyBox()->setChecked(monthly);
    m_dialog->channelBox()->setCurrentIndex(m_dialog->channelBox()->findData(channel));
    m_dialog->typeBox()->setCurrentIndex(m_dialog->typeBox()->findData(type));
    m_dialog->onCImageCaputureSearch();
}

void ImageManagerTest::searchReachesTheStoreWithItsSpan_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("monthly");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("paths");

    QTest::newRow("day: its first and last second")
        << QDate(2024, 2, 10) << false << 0 << 0
        << QStringList{"/span/2024-02-10 00:00:00.bmp", "/span/2024-02-10 23:59:59.bmp"};
    QTest::newRow("month of a leap year: 1 to 29 February")
        << QDate(2024, 2, 10) << true << 1 << 0
        << QStringList{"/span/2024-02-01 00:00:00.bmp", "/span/2024-02-09 23:59:59.bmp",
                       "/span/2024-02-10 00:00:00.bmp", "/span/2024-02-10 23:59:59.bmp",
                       "/span/2024-02-11 00:00:00.bmp", "/span/2024-02-29 23:59:59.bmp"};
    QTest::newRow("month of a common year: to 28 February")
        << QDate(2023, 2, 3) << true << 0 << 0 << QStringList{"/span/2023-02-28 23:59:59.bmp"};
    QTest::newRow("channel 5, playback, month")
        << QDate(2024, 2, 10) << true << 5 << 2 << QStringList{"/kind/ch5-playback.bmp"};
    QTest::newRow("all channels, live: every kind but playback")
        << QDate(2024, 2, 12) << false << 0 << 1
        << QStringList{"/kind/ch5-live.bmp", "/kind/ch3-alarm.bmp"};
    QTest::newRow("channel 36, all types")
        << QDate(2024, 2, 12) << false << 36 << 0 << QStringList{"/kind/ch36-playback.bmp"};
    QTest::newRow("nothing on the day") << QDate(2024, 2, 13) << false << 0 << 0 << QStringList();
}

void ImageManagerTest::searchReachesTheStoreWithItsSpan()
{
    QFETCH(QDate, day);
    QFETCH(bool, monthly);
    QFETCH(int, channel);
    QFETCH(int, type);
    QFETCH(QStringList, paths);

    // Twice: the second search replaces the rows of the first.
    for (int i = 0; i < 2; ++i) {
        search(day, monthly, channel, type);
        QCOMPARE(column(m_dialog->model(), CImageCaputure::ColumnPath), paths);
    }
    QCOMPARE(m_dialog->currentRow(), -1);
    if (paths.isEmpty()) {
        QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("No picture query!"));
        return;
    }
    QStringList numbers;
    for (int i = 1; i <= paths.size(); ++i)
        numbers << QString::number(i);
    QCOMPARE(column(m_dialog->model(), CImageCaputure::ColumnNumber), numbers);
    if (!monthly && channel == 0 && type == 0) {
        QCOMPARE(column(m_dialog->model(), CImageCaputure::ColumnTime),
                 (QStringList{"2024-02-10,00:00:00", "2024-02-10,23:59:59"}));
        QCOMPARE(m_dialog->model()->item(0, CImageCaputure::ColumnChannel)->text(),
                 QStringLiteral("Channel1"));
        QCOMPARE(m_dialog->model()->item(0, CImageCaputure::ColumnDevice)->text(),
                 QStringLiteral("DevSim-01"));
    }
}

void ImageManagerTest::queryReplacesTheList()
{
    QVector<Telvo_PictureInfo> list(3);
    QCOMPARE(CClient::Instance()->queryLocalPictures(0, QDate(2024, 2, 10), list, false, 0), 2);
    QCOMPARE(list.size(), 2);
    QCOMPARE(CClient::Instance()->queryLocalPictures(0, QDate(2024, 2, 13), list, false, 0), 0);
    QVERIFY(list.isEmpty());
}

void ImageManagerTest::searchesLeaveNoSelectionsBehind()
{
    // The dialog lives as long as the program: every search swaps the table's model
    // out and in again, which must not leave the selections it replaced behind.
    search(QDate(2024, 2, 10), false, 0, 0);
    const int afterOne = m_dialog->findChildren<QItemSelectionModel*>().size();
    for (int i = 0; i < 5; ++i)
        search(QDate(2024, 2, 10), false, 0, 0);
    QCOMPARE(m_dialog->findChildren<QItemSelectionModel*>().size(), afterOne);
    // The one the table keeps still leads the preview.
    m_dialog->tableView()->selectRow(1);
    QCOMPARE(m_dialog->currentRow(), 1);
}

void ImageManagerTest::previewFit_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("wide picture: full width")
        << QSize(1280, 720) << QSize(400, 300) << QSize(400, 225);
    QTest::newRow("tall picture: full height, width truncated")
        << QSize(720, 1280) << QSize(400, 300) << QSize(168, 300);
    QTest::newRow("same proportions") << QSize(800, 600) << QSize(400, 300) << QSize(400, 300);
    QTest::newRow("unreadable picture") << QSize() << QSize(400, 300) << QSize();
    QTest::newRow("picture of no height") << QSize(10, 0) << QSize(400, 300) << QSize();
    QTest::newRow("box not laid out") << QSize(1280, 720) << QSize(0, 0) << QSize();
}

void ImageManagerTest::previewFit()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, shown);
    QCOMPARE(imagemanager::fitIntoBox(picture, box), shown);
}

QStringList ImageManagerTest::storeFivePictures()
{
    QStringList paths;
    const QString folder =
        m_files.filePath(QStringLiteral("capture-%1").arg(QDateTime::currentMSecsSinceEpoch()));
    QDir().mkpath(folder);
    for (int i = 0; i < 5; ++i) {
        const QString path = folder + QStringLiteral("/picture%1.bmp").arg(i + 1);
        if (!writeBmpFile(path, QSize(1280, 720), QColor::fromHsv(i * 60, 255, 200)))
            return {};
        // Window 8 is channel 9; kind 1 is a live picture confirmed by the operator.
        if (CClient::Instance()->saveCapturedPicture(-1, 8, path, 1) != TELVO_OK)
            return {};
        paths << path;
    }
    return paths;
}

void ImageManagerTest::previewOfRowsAndFiles()
{
    const QStringList paths = storeFivePictures();
    QCOMPARE(paths.size(), 5);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    // The preview box is the space beside the table under the filters.
    const QSize box = m_dialog->previewBox();
    QVERIFY2(box.width() > 250 && box.height() > 250,
             qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));

    search(QDate::currentDate(), false, 9, 0);
    QCOMPARE(m_dialog->model()->rowCount(), 5);
    m_dialog->onImageTabClicked(m_dialog->model()->index(1, CImageCaputure::ColumnTime));
    QCOMPARE(m_dialog->currentRow(), 1);
    const QSize fit = imagemanager::fitIntoBox(QSize(1280, 720), box);
    QTRY_VERIFY(!m_dialog->previewPending());
    QVERIFY(!m_dialog->previewLabel()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(m_dialog->previewLabel()->pixmap(Qt::ReturnByValue).size(), fit);
    // The preview shows that row's picture (its colour), not another's.
    const QImage shown = m_dialog->previewLabel()->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(QColor(shown.pixel(fit.width() / 2, fit.height() / 2)).hue(), 60);

    // "Open Picture" starts in the row's folder; an unreadable file empties the preview.
    QString startFolder;
    FileChooser chooser;
    const QString broken = m_files.filePath(QStringLiteral("broken.bmp"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a bitmap");
    f.close();
    chooser.open = [&](const QString&, const QString& folder, const QString&) {
        startFolder = folder;
        return broken;
    };
    m_dialog->setFileChooser(chooser);
    m_dialog->onCImageCaputureOpenPictrue();
    QCOMPARE(startFolder, imagemanager::folderOf(paths.at(1)));
    QTRY_VERIFY(!m_dialog->previewPending());
    QVERIFY(m_dialog->previewLabel()->pixmap(Qt::ReturnByValue).isNull());

    // A new search leaves no row current: "Open Picture" starts nowhere.
    search(QDate::currentDate(), false, 9, 0);
    QCOMPARE(m_dialog->currentRow(), -1);
    m_dialog->onCImageCaputureOpenPictrue();
    QCOMPARE(startFolder, QString());
    m_dialog->hide();
    m_dialog->setFileChooser(FileChooser::dialogs());
}

// The row the arrow keys highlight is the one previewed and saved, as a clicked one is.
void ImageManagerTest::keyboardChoosesTheRowActedOn()
{
    const QStringList paths = storeFivePictures();
    QCOMPARE(paths.size(), 5);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    search(QDate::currentDate(), false, 9, 0);
    const QStringList listed = column(m_dialog->model(), CImageCaputure::ColumnPath);
    const int clicked = listed.indexOf(paths.at(1));
    QVERIFY(clicked >= 0);
    QCOMPARE(listed.value(clicked + 1), paths.at(2));
    QTableView* view = m_dialog->tableView();
    const QModelIndex cell = m_dialog->model()->index(clicked, CImageCaputure::ColumnTime);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    QCOMPARE(m_dialog->currentRow(), clicked);

    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), clicked + 1);
    QCOMPARE(m_dialog->currentRow(), clicked + 1);
    const QSize fit = imagemanager::fitIntoBox(QSize(1280, 720), m_dialog->previewBox());
    QTRY_VERIFY(!m_dialog->previewPending());
    const QImage shown = m_dialog->previewLabel()->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), fit);
    QCOMPARE(QColor(shown.pixel(fit.width() / 2, fit.height() / 2)).hue(), 120);

    QString proposed;
    FileChooser chooser;
    chooser.save = [&proposed](const QString&, const QString& name, const QString&) {
        proposed = name;
        return QString(); // cancelled
    };
    m_dialog->setFileChooser(chooser);
    QTest::mouseClick(m_dialog->saveAsButton(), Qt::LeftButton);
    QCOMPARE(proposed,
             imagemanager::saveAsName(imageSavePath(), QStringLiteral("Channel9"), paths.at(2)));

    // Its picture deleted, no row is chosen and none highlighted: the view's current row
    // does not pass to a neighbour.
    m_dialog->model()->item(clicked + 1, CImageCaputure::ColumnNumber)->setCheckState(Qt::Checked);
    ModalAnswer* yes = ModalAnswer::questionBox(QStringLiteral("Yes"), this);
    QTest::mouseClick(m_dialog->deleteButton(), Qt::LeftButton);
    QCOMPARE(yes->count(), 1);
    delete yes;
    QTRY_VERIFY(!m_dialog->deletionPending());
    QVERIFY(!column(m_dialog->model(), CImageCaputure::ColumnPath).contains(paths.at(2)));
    QCOMPARE(m_dialog->currentRow(), -1);
    QVERIFY(!view->currentIndex().isValid());
    QVERIFY(!view->selectionModel()->hasSelection());
    m_dialog->hide();
    m_dialog->setFileChooser(FileChooser::dialogs());
}

void ImageManagerTest::previewOfBadPictureFiles_data()
{
    badpictures::addRows(m_files.path());
}

void ImageManagerTest::previewOfBadPictureFiles()
{
    QFETCH(QString, file);
    QFETCH(int, verdict);
    QFETCH(QSize, size);
    const specialfiles::FifoRelease release(file);
    const QString before = m_files.filePath(QStringLiteral("before.bmp"));
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(before, "BMP"));
    QString answer = before;
    FileChooser chooser;
    chooser.open = [&](const QString&, const QString&, const QString&) { return answer; };
    m_dialog->setFileChooser(chooser);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    m_dialog->onCImageCaputureOpenPictrue();
    QTRY_VERIFY(!m_dialog->previewPending());
    QVERIFY(!m_dialog->previewLabel()->pixmap(Qt::ReturnByValue).isNull());

    answer = file;
    m_dialog->onCImageCaputureOpenPictrue();
    QTRY_VERIFY(!m_dialog->previewPending());
    const QPixmap shown = m_dialog->previewLabel()->pixmap(Qt::ReturnByValue);
    if (picturefile::Verdict(verdict) == picturefile::Verdict::Fine) {
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.size(), imagemanager::fitIntoBox(size, m_dialog->previewBox()));
    } else {
        QVERIFY(shown.isNull());
        QCOMPARE(m_dialog->previewLabel()->text(),
                 picturefile::refusalText(picturefile::Verdict(verdict), size));
    }
    m_dialog->hide();
    m_dialog->setFileChooser(FileChooser::dialogs());
}

void ImageManagerTest::staysUsableWhileAPreviewIsRead()
{
    const QString chosen = m_files.filePath(QStringLiteral("held.png"));
    QVERIFY(heldreads::writeTooLarge(chosen));
    FileChooser chooser;
    chooser.open = [&](const QString&, const QString&, const QString&) { return chosen; };
    m_dialog->setFileChooser(chooser);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));

    heldreads::PoolGate gate;
    m_dialog->onCImageCaputureOpenPictrue();
    QVERIFY(heldreads::replaceByFine(chosen));
    QVERIFY(heldreads::eventLoopRunsWhile([this] { return m_dialog->previewPending(); }));
    gate.release();
    QTRY_VERIFY(!m_dialog->previewPending());
    // Read after the click, header and pixels: the fine picture, fitted by its own size.
    const QImage shown = m_dialog->previewLabel()->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), imagemanager::fitIntoBox(heldreads::kSize, m_dialog->previewBox()));
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), heldreads::kColour);
    m_dialog->hide();
    m_dialog->setFileChooser(FileChooser::dialogs());
}

void ImageManagerTest::openPictureOffersTheProgramsSnapshots()
{
    // A live snapshot, taken and kept as the operator does.
    CMainFrame* frame = m_fixture.createMainFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.hasPicture(0), 30000);
    QString snapshot;
    ModalAnswer keep([&snapshot](QWidget* modal) {
        auto* dialog = qobject_cast<CCaptureDialog*>(modal);
        if (!dialog)
            return;
        // The picture's facts show once it is read (the dialog is answered either way).
        (void)QTest::qWaitFor([dialog] { return dialog->isLoaded(); });
        snapshot = dialog->savePathEdit()->text() + "/" + dialog->pictureBox()->title();
        dialog->saveButton()->click();
    });
    frame->videoWnd()->SetActiveWnd(0);
    frame->onAction(CMainFrame::ActionCapture);
    QTRY_VERIFY_WITH_TIMEOUT(keep.count() == 1, 30000);
    m_fixture.deleteMainFrame();
    QVERIFY2(QFile::exists(snapshot), qPrintable(snapshot));

    // "Open Picture" lists it: the chooser's filter matches its name.
    QString filter;
    FileChooser chooser;
    chooser.open = [&filter](const QString&, const QString&, const QString& offered) {
        filter = offered;
        return QString();
    };
    m_dialog->setFileChooser(chooser);
    m_dialog->onCImageCaputureOpenPictrue();
    m_dialog->setFileChooser(FileChooser::dialogs());
    QStringList patterns;
    QRegularExpressionMatchIterator pattern =
        QRegularExpression(QStringLiteral("\\*\\.\\w+")).globalMatch(filter);
    while (pattern.hasNext())
        patterns << pattern.next().captured();
    QVERIFY2(
        QDir::match(patterns, QFileInfo(snapshot).fileName()),
        qPrintable(
            QStringLiteral("the filter %1 hides %2").arg(filter, QFileInfo(snapshot).fileName())));
}

void ImageManagerTest::saveAsCopiesNeverOverwrites()
{
    search(QDate::currentDate(), false, 9, 0);
    QVERIFY(m_dialog->model()->rowCount() >= 5);
    const QString source = m_dialog->model()->item(2, CImageCaputure::ColumnPath)->text();
    const QString target = m_files.filePath(QStringLiteral("copies"));
    QVERIFY(QDir().mkpath(target));
    int asked = 0;
    QString proposed;
    QString answer;
    FileChooser chooser;
    chooser.save = [&](const QString&, const QString& name, const QString&) {
        ++asked;
        proposed = name;
        return answer;
    };
    m_dialog->setFileChooser(chooser);

    // After a search nothing is current: "Save As" does nothing.
    m_dialog->onCImageCaputureSavePath();
    QCOMPARE(asked, 0);

    m_dialog->onImageTabClicked(m_dialog->model()->index(2, 0));
    // Proposed in the saved folder (at first the program directory).
    const QString firstProposal =
        imagemanager::saveAsName(imageSavePath(), QStringLiteral("Channel9"), source);
    QCOMPARE(imageSavePath(), programDir());
    answer = target + QStringLiteral("/Channel9_") + imagemanager::fileNameOf(source);
    m_dialog->onCImageCaputureSavePath();
    QCOMPARE(asked, 1);
    QCOMPARE(proposed, firstProposal);
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("save image successful !"));
    QFile copy(answer);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QFile original(source);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
    copy.close();
    QCOMPARE(readGlobalSetting(QStringLiteral("GUI/ImageSavePath")).toString(), target);

    // The same name again: refused, the copy left as it is; the folder is proposed now.
    QVERIFY(writeBmpFile(answer, QSize(4, 4), Qt::black));
    const QByteArray before = [&] {
        QFile f(answer);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    MainFrameFixture::clearToast();
    const QDateTime written = QFileInfo(globalSettingsFile()).lastModified();
    // A file written from now on would show a later time.
    QTRY_VERIFY(QDateTime::currentDateTime() > written);
    m_dialog->onCImageCaputureSavePath();
    // The folder did not change: the settings file was left alone.
    QCOMPARE(QFileInfo(globalSettingsFile()).lastModified(), written);
    QCOMPARE(proposed, answer);
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("save image failed !"));
    QFile again(answer);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), before);

    // Cancelled: nothing copied, nothing said.
    answer.clear();
    MainFrameFixture::clearToast();
    m_dialog->onCImageCaputureSavePath();
    QCOMPARE(MainFrameFixture::toastText(), QString());
    m_dialog->setFileChooser(FileChooser::dialogs());
}

void ImageManagerTest::deleteThroughTheLibrary_data()
{
    QTest::addColumn<QString>("button"); // empty: Escape
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Yes deletes") << "Yes" << true;
    QTest::newRow("No sends nothing") << "No" << false;
    QTest::newRow("Escape sends nothing") << "" << false;
}

void ImageManagerTest::deleteThroughTheLibrary()
{
    QFETCH(QString, button);
    QFETCH(bool, deleted);

    // A day of its own: pictures of today on channel 9 from earlier tests are deleted.
    search(QDate::currentDate(), false, 9, 0);
    QStringList old = column(m_dialog->model(), CImageCaputure::ColumnPath);
    if (!old.isEmpty()) {
        m_dialog->selectAllBox()->setChecked(true);
        ModalAnswer* yes = ModalAnswer::questionBox(QStringLiteral("Yes"), this);
        m_dialog->onCImageCaputureDelete();
        QTRY_VERIFY(!m_dialog->deletionPending());
        delete yes;
        m_dialog->selectAllBox()->setChecked(false);
    }
    const QStringList paths = storeFivePictures();
    QCOMPARE(paths.size(), 5);
    search(QDate::currentDate(), false, 9, 0);
    QCOMPARE(column(m_dialog->model(), CImageCaputure::ColumnPath), paths);
    m_dialog->onImageTabClicked(m_dialog->model()->index(3, 0));

    m_dialog->model()->item(1, 0)->setCheckState(Qt::Checked);
    m_dialog->model()->item(3, 0)->setCheckState(Qt::Checked);
    ModalAnswer* answer = ModalAnswer::questionBox(button, this);
    m_dialog->onCImageCaputureDelete();
    QCOMPARE(answer->count(), 1);
    delete answer;
    QTRY_VERIFY(!m_dialog->deletionPending());
    // The controls are usable again (after the answer, or never disabled).
    QTRY_VERIFY(m_dialog->deleteButton()->isEnabled());
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_dialog->saveAsButton(), m_dialog->searchButton(),
                                         m_dialog->tableView(), m_dialog->selectAllBox()})
        QVERIFY(w->isEnabled());

    QVector<Telvo_PictureInfo> stored;
    CClient::Instance()->queryLocalPictures(9, QDate::currentDate(), stored, false, 0);
    if (!deleted) {
        QCOMPARE(column(m_dialog->model(), CImageCaputure::ColumnPath), paths);
        QCOMPARE(stored.size(), 5);
        for (const QString& p : paths)
            QVERIFY(QFile::exists(p));
        QCOMPARE(m_dialog->currentRow(), 3);
        return;
    }
    const QStringList kept = {paths[0], paths[2], paths[4]};
    QCOMPARE(column(m_dialog->model(), CImageCaputure::ColumnPath), kept);
    QCOMPARE(column(m_dialog->model(), CImageCaputure::ColumnNumber), (QStringList{"1", "2", "3"}));
    QCOMPARE(m_dialog->currentRow(), -1);
    QVERIFY(!QFile::exists(paths[1]));
    QVERIFY(!QFile::exists(paths[3]));
    for (const QString& p : kept)
        QVERIFY(QFile::exists(p));
    QCOMPARE(stored.size(), 3);
}

void ImageManagerTest::refusedDeletionKeepsRows()
{
    // A stored "picture" the library cannot remove (a folder with a file in it) and a
    // path that is not the store's: the library answers 0; rows and files stay.
    const QString stuck = m_files.filePath(QStringLiteral("stuck.bmp"));
    QVERIFY(QDir().mkpath(stuck));
    QVERIFY(writeBmpFile(stuck + QStringLiteral("/inside.bmp"), QSize(4, 4), Qt::red));
    QVERIFY(storeAt(stuck, at(2024, 2, 14, 10, 0, 0), 7, 1));
    const QString foreign = m_files.filePath(QStringLiteral("foreign.bmp"));
    QVERIFY(writeBmpFile(foreign, QSize(4, 4), Qt::red));
    QVERIFY(storeAt(foreign, at(2024, 2, 14, 10, 0, 1), 7, 1));
    search(QDate(2024, 2, 14), false, 7, 0);
    QCOMPARE(m_dialog->model()->rowCount(), 2);
    // Another deletion takes the second record away behind the dialog's back.
    // Its answer is taken before the dialog asks, so that the dialog cannot take it
    // for its own.
    const QByteArray foreignPath = foreign.toUtf8();
    const char* one[] = {foreignPath.constData()};
    DeletionAnswers behindTheBack;
    QCOMPARE(Telvo_Client_DeleteImagePicture(one, 1), int(TELVO_OK));
    QTRY_COMPARE(behindTheBack.results(), QList<int>{1});
    QVERIFY(!QFile::exists(foreign));
    QVERIFY(writeBmpFile(foreign, QSize(4, 4), Qt::red)); // now a file not of the store

    m_dialog->selectAllBox()->setChecked(true);
    DeletionAnswers answers;
    ModalAnswer* yes = ModalAnswer::questionBox(QStringLiteral("Yes"), this);
    m_dialog->onCImageCaputureDelete();
    QCOMPARE(yes->count(), 1);
    delete yes;
    QTRY_COMPARE(answers.results(), QList<int>{0});
    QVERIFY(!m_dialog->deletionPending());
    QCOMPARE(m_dialog->model()->rowCount(), 2);
    QVERIFY(m_dialog->deleteButton()->isEnabled());
    QVERIFY(QFileInfo(stuck).isDir());
    QVERIFY(QFile::exists(foreign));
    QVector<Telvo_PictureInfo> stored;
    QCOMPARE(CClient::Instance()->queryLocalPictures(7, QDate(2024, 2, 14), stored, false, 0), 1);
    m_dialog->selectAllBox()->setChecked(false);

    // Nothing ticked: said so, nothing sent.
    MainFrameFixture::clearToast();
    m_dialog->onCImageCaputureDelete();
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Please select one item in the right!"));
    QVERIFY(!m_dialog->deletionPending());
}

void ImageManagerTest::sameFileOfTwoRecordsIsDeleted()
{
    // One file stored twice (two records): both rows ticked, both go, and the library
    // says all went.
    const QString twice = m_files.filePath(QStringLiteral("twice.bmp"));
    QVERIFY(writeBmpFile(twice, QSize(4, 4), Qt::blue));
    QVERIFY(storeAt(twice, at(2024, 2, 15, 9, 0, 0), 8, 1));
    QVERIFY(storeAt(twice, at(2024, 2, 15, 9, 0, 1), 8, 1));
    search(QDate(2024, 2, 15), false, 8, 0);
    QCOMPARE(m_dialog->model()->rowCount(), 2);
    m_dialog->selectAllBox()->setChecked(true);
    DeletionAnswers answers;
    ModalAnswer* yes = ModalAnswer::questionBox(QStringLiteral("Yes"), this);
    m_dialog->onCImageCaputureDelete();
    QCOMPARE(yes->count(), 1);
    delete yes;
    QTRY_COMPARE(answers.results(), QList<int>{1});
    QVERIFY(!m_dialog->deletionPending());
    QCOMPARE(m_dialog->model()->rowCount(), 0);
    QVERIFY(!QFile::exists(twice));
    m_dialog->selectAllBox()->setChecked(false);
}

QTEST_MAIN(ImageManagerTest)
#include "tst_imagemanager.moc"
