// The capture information dialog against the real library and an emulated device: what
// it shows for a picture (channel, device rows, title, format, size, folder), a picture
// that does not load or is refused (the bad picture table), and how the main window's
// openers end: "Save" keeps the file and
// stores its record (staying open when the store refuses), anything else deletes it, and
// only inside the capture folder.
#include "BadPictures.h"
#include "HeldReads.h"
#include "MainFrameFixture.h"
#include "ModalAnswer.h"
#include "StoreRefusal.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "mainframe/CMainFrame.h"
#include "telvo/TelvoClient.h"
#include "tools/CCaptureDialog.h"
#include "tools/CaptureInfo.h"
#include "widgets/FancyMessageBox.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// The format is passed rather than taken from the suffix, so content and name can disagree: PNG
// data can sit under "ch2_0312.jpeg", and a name without a suffix can be written at all. The
// folder must exist, or the save fails and false comes back, which the callers turn into a test
// failure with QVERIFY.
bool writePicture(const QString& path, const QSize& size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image.save(path, format);
}

// Asks the library for its capture folder and creates it if need be, because the tests write their
// pictures there directly and QImage::save makes no folders.
QString captureFolder()
{
    char folder[256] = {};
    Telvo_Client_SetCapturePath(folder, sizeof folder, 0);
    QDir().mkpath(QString::fromUtf8(folder));
    return QString::fromUtf8(folder);
}

// The store kind of the picture's record (1 live, 2 playback), 0 without one.
int storedKind(const QString& path)
{
    // The picture is looked up by its exact path text, so the caller must spell the path just as
    // it gave it to the opener. The 0 in the channel's place is expected to find pictures of other
    // channels too: the live rows save under channel 1 and are still found.
    std::vector<Telvo_PictureInfo> pictures(256);
    const int n = Telvo_Client_QueryLocalPicInfoByKey(0, 0, INT32_MAX, pictures.data(),
                                                      int(pictures.size()), 0);
    // A negative count from a failed query skips the loop and so reads as "no record", the same as
    // an empty store.
    for (int i = 0; i < n; ++i) {
        if (QString::fromUtf8(pictures[size_t(i)].path) == path)
            return pictures[size_t(i)].kind;
    }
    return 0;
}

} // namespace

// The tests share one main window and one emulated device, started once in initTestCase, while
// most of them build a dialog of their own on the stack. Only the opener tests go through the main
// window, whose dialog is modal and has to be answered from inside the call.
class CaptureDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void showsThePicture_data();
    void showsThePicture();
    void pictureThatDoesNotLoadClearsThePrevious();
    void pictureFillsTheLabelWidth();
    void badPictureFiles_data();
    void badPictureFiles();
    void staysUsableWhileThePictureIsRead();
    void openerKeepsOrDeletes_data();
    void openerKeepsOrDeletes();
    void secondCaptureWhileOneIsOpen();
    void savedPictureIsListedUnderItsShownChannel_data();
    void savedPictureIsListedUnderItsShownChannel();
    void insideFolder_data();
    void insideFolder();

private:
    MainFrameFixture m_fixture{1, 1};
    // Shared by the tests, so files stay until the test object goes, and a reused name such as
    // before.png is simply overwritten. It also serves as the folder outside the capture folder in
    // openerKeepsOrDeletes.
    QTemporaryDir m_dir;
};

// The device has to run before the main window is made and before a test asks for the device id of
// window 0. If this fails, Qt Test runs none of the tests.
void CaptureDialogTest::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    m_fixture.createMainFrame();
}

// Runs after each row, also after one that failed half way. A failed QCOMPARE returns from its
// test at once, so resetting the flag here keeps round robin from leaking into the next row's
// channel numbers.
void CaptureDialogTest::cleanup()
{
    g_roundRobinRunning = false;
}

void CaptureDialogTest::showsThePicture_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("roundRobin");
    QTest::addColumn<QString>("device"); // "live", "playback" (-1) or "unknown"
    QTest::addColumn<QString>("file");   // in the test's folder; "./" first: relative
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("deviceRows");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("inFolder"); // save path: the folder, else the path itself

    // The file holds PNG data although its name ends in .jpeg. The expected "JPG" therefore has to
    // come from the name, with .jpeg and .jpg giving the same text.
    QTest::newRow("live, window 0") << 0 << false << "live"
                                    << "ch2_0312.jpeg"
                                    << "Channel1:" << true << "ch2_0312.jpeg"
                                    << "JPG" << true;
    // Without round robin the channel is the window plus one, as in window 4 giving Channel5. Here
    // 37 must give Channel2 and not Channel38, so the flag has to be looked at when the label is
    // filled.
    QTest::newRow("round robin, window 37") << 37 << true << "live"
                                            << "rr.BMP"
                                            << "Channel2:" << true << "rr.BMP"
                                            << "BMP" << true;
    QTest::newRow("playback, window 4") << 4 << false << "playback"
                                        << "snap.png"
                                        << "Channel5:" << false << "snap.png"
                                        << "PNG" << true;
    // Differs from playback: an id that is merely unknown keeps the device rows visible but empty,
    // while -1 hides them.
    QTest::newRow("device the library does not know") << 1 << false << "unknown"
                                                      << "a.jpg"
                                                      << "Channel2:" << true << "a.jpg"
                                                      << "JPG" << true;
    // With no slash in the path there is no folder to cut off, so the save path field is expected
    // to show the whole path, "plain.png".
    QTest::newRow("path without a slash") << 2 << false << "playback"
                                          << "./plain.png"
                                          << "Channel3:" << false << "plain.png"
                                          << "PNG" << false;
    // The PNG content loads and its size shows, yet the format stays empty, because the name has
    // no suffix to take it from.
    QTest::newRow("path naming no format") << 0 << false << "live"
                                           << "picture"
                                           << "Channel1:" << true << "picture"
                                           << "" << true;
}

void CaptureDialogTest::showsThePicture()
{
    QFETCH(int, window);
    QFETCH(bool, roundRobin);
    QFETCH(QString, device);
    QFETCH(QString, file);
    QFETCH(QString, channel);
    QFETCH(bool, deviceRows);
    QFETCH(QString, title);
    QFETCH(QString, format);
    QFETCH(bool, inFolder);

    // The "./" is only a mark for the test and is cut off here: "./plain.png" is written as
    // "plain.png" and handed to the dialog as that bare name.
    const bool relative = file.startsWith("./");
    const QString name = relative ? file.mid(2) : file;
    QVERIFY(
        writePicture(m_dir.filePath(name), QSize(64, 48), name.endsWith(".BMP") ? "BMP" : "PNG"));
    const QString oldDir = QDir::currentPath();
    if (relative)
        QDir::setCurrent(m_dir.path());
    const QString path = relative ? name : m_dir.filePath(name);
    // The live row uses the device the fixture put in window 0, playback is told by -1, and the
    // last number is an id that no device is expected to have.
    const long id = device == "live"       ? Telvo_Client_GetDeviceIDByWnd(0)
                    : device == "playback" ? -1L
                                           : 987654L;
    // Only the live row can fail here, since the other two ids are constants. It stops the row
    // before an id of 0 is tested as if it were a device.
    QVERIFY(id != 0);

    // Has to be set before setCaptureInfo, which works out the channel text; cleanup() takes it
    // back.
    g_roundRobinRunning = roundRobin;
    CCaptureDialog dialog;
    dialog.setCaptureInfo(id, 0, window, path);
    // The working folder is put back as soon as the call returns, while the picture may still be
    // unread. A relative path therefore has to be resolved within setCaptureInfo, or the row "path
    // without a slash" would not load.
    QDir::setCurrent(oldDir);

    QTRY_VERIFY(dialog.isLoaded());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Capture Infomation"));
    QCOMPARE(dialog.channelLabel()->text(), channel);
    // This dialog is not shown, so isVisible() would be false for every label. isHidden() tells
    // whether the label itself was hidden, which is what differs between the rows.
    for (QLabel* l : {dialog.deviceCaption(), dialog.deviceNameLabel(), dialog.cloudIdCaption(),
                      dialog.cloudIdLabel()})
        QCOMPARE(!l->isHidden(), deviceRows);
    if (device == "live") {
        Telvo_DeviceInfoRecord record = {};
        QVERIFY(Telvo_Client_GetDeviceInfo(id, &record) > 0);
        // Checked first so that the comparison below cannot pass with two empty names.
        QVERIFY(!dialog.deviceNameLabel()->text().isEmpty());
        QCOMPARE(dialog.deviceNameLabel()->text(), QString::fromUtf8(record.name));
        QCOMPARE(dialog.cloudIdLabel()->text(), QString::fromUtf8(record.serial));
    } else {
        QCOMPARE(dialog.deviceNameLabel()->text(), QString());
        QCOMPARE(dialog.cloudIdLabel()->text(), QString());
    }
    QCOMPARE(dialog.pictureBox()->title(), title);
    QCOMPARE(dialog.formatLabel()->text(), format);
    QCOMPARE(dialog.sizeLabel()->text(), QStringLiteral("64*48"));
    QCOMPARE(dialog.savePathEdit()->text(), inFolder ? m_dir.path() : path);
    // Only the form of the time is checked, since its value depends on when the row runs.
    QVERIFY(QDateTime::fromString(dialog.timeLabel()->text(), "yyyy-MM-dd,hh:mm:ss").isValid());
}

void CaptureDialogTest::pictureThatDoesNotLoadClearsThePrevious()
{
    const QString good = m_dir.filePath("good.png");
    QVERIFY(writePicture(good, QSize(64, 48), "PNG"));
    const QString broken = m_dir.filePath("broken.jpg");
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();

    CCaptureDialog dialog;
    dialog.setCaptureInfo(-1, 0, 0, good);
    dialog.show();
    // The first picture must really be on show before the second call, otherwise there would be
    // nothing to clear and the checks below would pass for the wrong reason.
    QTRY_VERIFY(dialog.hasPicture());
    QVERIFY(!dialog.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    dialog.setCaptureInfo(-1, 0, 1, broken);
    // There is no waiting from here on: the old facts have to be gone when setCaptureInfo returns,
    // before the broken file has been read. The channel is the exception, as it comes from the
    // window number (1 gives Channel2) and not from the file.
    QVERIFY(!dialog.isLoaded());
    QCOMPARE(dialog.channelLabel()->text(), QStringLiteral("Channel2:"));
    QCOMPARE(dialog.pictureBox()->title(), QString());
    QCOMPARE(dialog.timeLabel()->text(), QString());
    QCOMPARE(dialog.formatLabel()->text(), QString());
    QCOMPARE(dialog.sizeLabel()->text(), QString());
    QCOMPARE(dialog.savePathEdit()->text(), QString());
    QVERIFY(dialog.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
}

void CaptureDialogTest::pictureFillsTheLabelWidth()
{
    const QString path = m_dir.filePath("d1.png");
    QVERIFY(writePicture(path, QSize(704, 576), "PNG"));
    CCaptureDialog dialog;
    dialog.setCaptureInfo(-1, 0, 0, path);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(dialog.hasPicture());
    // The picture is scaled to the label's width with its ratio kept: 471 * 576 / 704 = 385.4, so
    // the label has to be 385 high. The sizes are compared only after the window is exposed, when
    // its layout has been applied.
    QCOMPARE(dialog.pictureLabel()->size(), QSize(471, 385));
    QCOMPARE(dialog.pictureLabel()->pixmap(Qt::ReturnByValue).size(), QSize(471, 385));
}

void CaptureDialogTest::badPictureFiles_data()
{
    // Fills the columns file, verdict and size that badPictureFiles fetches; the table is shared,
    // so its rows are not listed here.
    badpictures::addRows(m_dir.path());
}

void CaptureDialogTest::badPictureFiles()
{
    QFETCH(QString, file);
    QFETCH(int, verdict);
    QFETCH(QSize, size);
    // Declared ahead of the dialog, so it is destroyed after it, as locals go in reverse order.
    const specialfiles::FifoRelease release(file);
    const QString before = m_dir.filePath("before.png");
    QVERIFY(writePicture(before, QSize(64, 48), "PNG"));
    CCaptureDialog dialog;
    dialog.setCaptureInfo(-1, 0, 0, before);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(dialog.hasPicture());

    dialog.setCaptureInfo(-1, 0, 1, file);
    // A fine picture replaces the one before it. The expected 471 x 353 is the label's width at a
    // ratio of 4:3 (471 * 3 / 4 = 353.25), so a fine row of another shape would need its own
    // numbers here.
    if (picturefile::Verdict(verdict) == picturefile::Verdict::Fine) {
        QTRY_VERIFY(dialog.hasPicture());
        QCOMPARE(dialog.sizeLabel()->text(),
                 QStringLiteral("%1*%2").arg(size.width()).arg(size.height()));
        QCOMPARE(dialog.pictureLabel()->pixmap(Qt::ReturnByValue).size(), QSize(471, 353));
        return;
    }
    // Refused from its header, or when its pixels do not decode: nothing of the
    // previous picture stays, and the picture's place says why.
    QVERIFY(!dialog.isLoaded());
    // The refusal text is waited for because the file is read after the call, whereas isLoaded()
    // has to be false right away.
    QTRY_COMPARE(dialog.pictureLabel()->text(),
                 picturefile::refusalText(picturefile::Verdict(verdict), size));
    QVERIFY(dialog.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    // The wrapped text must not need more height than the label has at its present width, or its
    // last lines would be cut off.
    QVERIFY(dialog.pictureLabel()->heightForWidth(dialog.pictureLabel()->width()) <=
            dialog.pictureLabel()->height());
    QCOMPARE(dialog.pictureBox()->title(), QString());
    QCOMPARE(dialog.sizeLabel()->text(), QString());
    QCOMPARE(dialog.savePathEdit()->text(), QString());
}

void CaptureDialogTest::staysUsableWhileThePictureIsRead()
{
    const QString path = m_dir.filePath("held.png");
    QVERIFY(heldreads::writeTooLarge(path));
    CCaptureDialog dialog;
    // The gate has to stand before setCaptureInfo, or the reading could be over before the file is
    // swapped. The order is: a picture that is too large, the call, the fine picture in its place,
    // then the release. A dialog that read the header within the call would refuse the first file.
    heldreads::PoolGate gate;
    dialog.setCaptureInfo(-1, 0, 0, path);
    dialog.show();
    QVERIFY(heldreads::replaceByFine(path));
    // While the reading is held the event loop must keep turning and the dialog must stay
    // unloaded; a read on the main thread would block here.
    QVERIFY(heldreads::eventLoopRunsWhile([&dialog] { return !dialog.isLoaded(); }));
    gate.release();
    // Read after the call, header and pixels: the fine picture and its facts.
    QTRY_VERIFY(dialog.hasPicture());
    QCOMPARE(dialog.sizeLabel()->text(), QStringLiteral("80*60"));
    const QImage shown = dialog.pictureLabel()->pixmap(Qt::ReturnByValue).toImage();
    // The replacement is 80 x 60, so the height is 471 * 60 / 80 = 353.25, cut to 353. The pixel
    // checked next lies well inside that area, away from scaled edges.
    QCOMPARE(shown.size(), QSize(471, 353));
    QCOMPARE(shown.pixelColor(200, 150), heldreads::kColour);
}

void CaptureDialogTest::openerKeepsOrDeletes_data()
{
    QTest::addColumn<QString>("answer"); // "save", "cancel", "escape"
    QTest::addColumn<bool>("inCaptureFolder");
    QTest::addColumn<bool>("longName"); // a path the picture store refuses
    QTest::addColumn<bool>("playback"); // the playback dialog's snapshot
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("stayedOpen");
    QTest::addColumn<int>("storedKind");    // 0: no record
    QTest::addColumn<bool>("storeRefuses"); // the picture store takes no write (result 0)

    QTest::newRow("save") << "save" << true << false << false << true << false << 1 << false;
    QTest::newRow("save, playback snapshot")
        << "save" << true << false << true << true << false << 2 << false;
    QTest::newRow("cancel") << "cancel" << true << false << false << false << false << 0 << false;
    QTest::newRow("escape, playback snapshot")
        << "escape" << true << false << true << false << false << 0 << false;
    // Cancel deletes only inside the capture folder, so this is the one cancelled row whose file
    // is expected to stay.
    QTest::newRow("cancel outside the capture folder")
        << "cancel" << false << false << false << true << false << 0 << false;
    // The save click fails and leaves the dialog open, the step then cancels, and so the file is
    // deleted and no record exists. The next row ends the same way, but there the name is ordinary
    // and the store itself is blocked.
    QTest::newRow("save refused by the store, then cancel")
        << "save" << true << true << false << false << true << 0 << false;
    QTest::newRow("save: the store takes no write (0), then cancel")
        << "save" << true << false << false << false << true << 0 << true;
}

void CaptureDialogTest::openerKeepsOrDeletes()
{
    QFETCH(QString, answer);
    QFETCH(bool, inCaptureFolder);
    QFETCH(bool, longName);
    QFETCH(bool, playback);
    QFETCH(bool, kept);
    QFETCH(bool, stayedOpen);
    QFETCH(int, storedKind);
    QFETCH(bool, storeRefuses);

    // Numbers the files across the rows. Removing a file at the end does not take its record out
    // of the store, so a reused name could find the record of an earlier row. The long name has
    // 230 + 1 + 4 = 235 characters, which still fits the usual limit of 255 for a file name.
    static int n = 0;
    const QString folder = inCaptureFolder ? captureFolder() : m_dir.path();
    const QString name = longName ? QString(230, QLatin1Char('x')) + QString::number(++n) + ".png"
                                  : QStringLiteral("opener%1.png").arg(++n);
    const QString path = folder + "/" + name;
    QVERIFY(writePicture(path, QSize(64, 48), "PNG"));

    bool open = false;
    // Has to be in place before the opener is called, because the opener returns only once its
    // modal dialog has been answered.
    ModalAnswer step([&](QWidget* modal) {
        auto* dialog = qobject_cast<CCaptureDialog*>(modal);
        if (!dialog)
            return;
        if (answer == "escape") {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        (answer == "save" ? dialog->saveButton() : dialog->cancelButton())->click();
        // A dialog still visible after the click is one whose save was refused. It has to be
        // cancelled here, or the opener below would not return.
        open = dialog->isVisible();
        if (open)
            dialog->cancelButton()->click();
    });
    std::unique_ptr<StoreRefusal> refusal;
    if (storeRefuses) {
        // Set up as late as possible and lifted right after the opener, so that it covers just the
        // one save and not the query for the record or the rows that follow.
        refusal = std::make_unique<StoreRefusal>(QStringLiteral("TelvoPictures.db"),
                                                 QStringLiteral("pictures"));
        QVERIFY2(refusal->isActive(), qPrintable(refusal->errorString()));
    }
    QString toastAtSave;
    const QMetaObject::Connection toasts = QObject::connect(
        FancyMessageBox::instance(), &FancyMessageBox::messageShown, [&](const QString& text) {
            // Only the first message counts: after a refused save the step also presses Cancel,
            // and a later text must not replace the answer to the save.
            if (toastAtSave.isEmpty())
                toastAtSave = text;
        });
    CMainFrame* frame = m_fixture.mainFrame();
    if (playback)
        frame->onPlaybackSnapshot(path, 0);
    else
        frame->onPictureCaptured(Telvo_Client_GetDeviceIDByWnd(0), 0, 0, path);
    // The slot holds references to locals of this function and has no receiver object to end it,
    // so it must be disconnected before they go.
    QObject::disconnect(toasts);
    refusal.reset();
    QCOMPARE(step.count(), 1);
    QCOMPARE(open, stayedOpen);
    if (answer == "save")
        QCOMPARE(toastAtSave,
                 stayedOpen ? QStringLiteral("Save failed!") : QStringLiteral("Save success!"));
    QCOMPARE(QFile::exists(path), kept || !inCaptureFolder);
    QCOMPARE(::storedKind(path), storedKind);
    QFile::remove(path);
}

// A second capture reported while the first is being confirmed: each picture gets
// its own answer, and the first dialog still answers for the first picture.
void CaptureDialogTest::secondCaptureWhileOneIsOpen()
{
    const QString first = captureFolder() + "/while-open-first.png";
    const QString second = captureFolder() + "/while-open-second.png";
    QVERIFY(writePicture(first, QSize(64, 48), "PNG"));
    QVERIFY(writePicture(second, QSize(64, 48), "PNG"));
    const long device = Telvo_Client_GetDeviceIDByWnd(0);

    QStringList titles;
    // Declared outside the outer step, so the inner answer lives on until the test function ends.
    std::unique_ptr<ModalAnswer> inner;
    ModalAnswer outer([&](QWidget* modal) {
        auto* dialog = qobject_cast<CCaptureDialog*>(modal);
        // Within a lambda a failed QVERIFY records the failure but returns only from the lambda;
        // the test function itself goes on.
        QVERIFY(dialog);
        // The picture's facts show once it is read (not waited for in vain: the dialog
        // is answered either way, and the titles tell).
        (void)QTest::qWaitFor([dialog] { return dialog->isLoaded(); });
        titles << dialog->pictureBox()->title();
        // Armed only once the first dialog is up, so that it answers the second one and not the
        // first.
        inner = std::make_unique<ModalAnswer>([&](QWidget* over) {
            auto* again = qobject_cast<CCaptureDialog*>(over);
            QVERIFY(again);
            (void)QTest::qWaitFor([again] { return again->isLoaded(); });
            titles << again->pictureBox()->title();
            again->cancelButton()->click();
        });
        // Sent as the client's signal and not as a direct call, so the second report takes the
        // main window's own connection while the first opener is still waiting inside its dialog.
        emit CClient::Instance()->capturePicture(device, 0, 0, second);
        QCoreApplication::sendPostedEvents(); // the report, as the library queues it
        QTRY_COMPARE(inner->count(), 1);
        // Read again after the second dialog has closed: the first dialog must still show its own
        // picture, not the facts of the second.
        titles << dialog->pictureBox()->title();
        dialog->saveButton()->click();
    });
    m_fixture.mainFrame()->onPictureCaptured(device, 0, 0, first);

    QCOMPARE(outer.count(), 1);
    QCOMPARE(titles, (QStringList{"while-open-first.png", "while-open-second.png",
                                  "while-open-first.png"}));
    // The answers must not be mixed up: the saved first picture stays with a live record (1), the
    // cancelled second one is gone and has none.
    QVERIFY(QFile::exists(first));
    QCOMPARE(::storedKind(first), 1);
    QVERIFY(!QFile::exists(second));
    QCOMPARE(::storedKind(second), 0);
    QFile::remove(first);
}

void CaptureDialogTest::savedPictureIsListedUnderItsShownChannel_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("roundRobin");
    QTest::addColumn<int>("channel");
    QTest::newRow("window 2") << 2 << false << 3;
    QTest::newRow("round robin, window 37") << 37 << true << 2;
}

void CaptureDialogTest::savedPictureIsListedUnderItsShownChannel()
{
    // The image manager finds a saved picture under the channel the dialog showed.
    QFETCH(int, window);
    QFETCH(bool, roundRobin);
    QFETCH(int, channel);
    const QString path = captureFolder() + QStringLiteral("/channel-w%1.png").arg(window);
    QVERIFY(writePicture(path, QSize(64, 48), "PNG"));
    QString shown;
    ModalAnswer save([&](QWidget* modal) {
        auto* dialog = qobject_cast<CCaptureDialog*>(modal);
        QVERIFY(dialog);
        // The label is read before the click, while the dialog still stands for this picture.
        shown = dialog->channelLabel()->text();
        dialog->saveButton()->click();
    });
    g_roundRobinRunning = roundRobin;
    m_fixture.mainFrame()->onPictureCaptured(Telvo_Client_GetDeviceIDByWnd(0), 0, window, path);
    g_roundRobinRunning = false;

    QCOMPARE(shown, QStringLiteral("Channel%1:").arg(channel));
    std::vector<Telvo_PictureInfo> pictures(256);
    // Here the first argument is the channel, so a picture stored under window 37's plain number,
    // 38, would not be listed in the round robin row that asks for channel 2.
    const int n = Telvo_Client_QueryLocalPicInfoByKey(channel, 0, INT32_MAX, pictures.data(),
                                                      int(pictures.size()), 0);
    bool listed = false;
    for (int i = 0; i < n; ++i)
        listed = listed || QString::fromUtf8(pictures[size_t(i)].path) == path;
    QVERIFY2(listed, "the picture is not listed under the channel the dialog showed");
    QFile::remove(path);
}

void CaptureDialogTest::insideFolder_data()
{
    QTest::addColumn<QString>("file"); // relative to the test's folder
    QTest::addColumn<bool>("inside");
    QTest::newRow("in the folder") << "cap/a.png" << true;
    QTest::newRow("in a subfolder") << "cap/sub/b.png" << true;
    // "capture2" begins with "cap", so comparing the bare start of the paths would wrongly count
    // this file as inside.
    QTest::newRow("beside the folder, name sharing its start") << "capture2/c.png" << false;
    // The path starts with the folder, but resolves to d.png beside it, which does exist. The link
    // in the next row leads to the same file by another way.
    QTest::newRow("climbing out with ..") << "cap/../d.png" << false;
    QTest::newRow("link inside pointing out") << "cap/link.png" << false;
    // The path lies within the folder, yet a file that does not exist is expected to count as not
    // inside.
    QTest::newRow("missing file") << "cap/missing.png" << false;
}

void CaptureDialogTest::insideFolder()
{
    QFETCH(QString, file);
    QFETCH(bool, inside);
    // Each row gets a fresh tree, removed when the row ends. The file cap/missing.png is left out
    // of the list below on purpose.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("cap/sub");
    QDir(dir.path()).mkpath("capture2");
    for (const char* f : {"cap/a.png", "cap/sub/b.png", "capture2/c.png", "d.png"})
        QVERIFY(writePicture(dir.filePath(f), QSize(8, 8), "PNG"));
    QVERIFY(QFile::link(dir.filePath("d.png"), dir.filePath("cap/link.png")));
    QCOMPARE(captureinfo::isInsideFolder(dir.filePath(file), dir.filePath("cap")), inside);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included after it.
QTEST_MAIN(CaptureDialogTest)
#include "tst_capturedialog.moc"
