// "Disk Config" and "System Config" on a real X server (Xvfb) against the
// emulator: two disks listed and a format of the second disk's partition
// carried out, a page of the device log searched (the format on it); readable
// at every screen size; screenshots kept as artifacts/disk-config.png and
// artifacts/system-info.png.
// The partition dialog ("Partiton") over "Disk Config", readable at every size,
// kept as artifacts/disk-partition.png.
#include "../tools/ModalAnswer.h"
#include "ScreenFixture.h"
#include "core/CClient.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/storage/CDiskConfig.h"
#include "deviceconfig/storage/CDiskPartitionWidget.h"
#include "deviceconfig/system/CLogInfoDevice.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "ReadabilityCheck.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

// Drives the configuration pages through their real dialogs, once per screen size. Each test hands
// a step to inHost, which opens the dialog and runs the step inside the dialog's own event loop;
// the step returns a text, where empty means passed, and the test slot turns it into a verdict. Qt
// Test runs the slots in declaration order, and this order matters: diskConfig carries out the
// format that systemConfig then looks for in the device log, with m_formatted as the link between
// them.
class TstStorageScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void diskConfig_data();
    void diskConfig();
    void systemConfig_data();
    void systemConfig();
    void partitionDialog_data();
    void partitionDialog();

private:
    // Opens the host of function `id` for the emulated device and runs `step`
    // on it; returns what failed (empty: nothing).
    QString inHost(int id, const std::function<QString(CConfigHostDialog*)>& step);
    // Returns an empty string on success, so a caller can append the result to its problem list
    // and strip empty entries afterwards.
    QString keepScreenshot(QWidget* window, const QString& name);

    // Declared before m_screen, so it is constructed first and destroyed last.
    ProgramDirWithSkin m_programDir;
    ScreenFixture m_screen;
    // Set once the format has been confirmed in the request log. It keeps the format to one run
    // across all sizes, and lets systemConfig skip its log check when no format took place, for
    // instance when that test is run alone.
    bool m_formatted = false;
};

void TstStorageScreen::initTestCase()
{
    if (!m_screen.begin())
        return;
    registerAllConfigPages();
    QVERIFY2(m_screen.startEmulator(DevsimOptions(1, 1)), qPrintable(m_screen.errorString()));
    const DevsimProcess& sim = m_screen.sim();
    // A 128 TB array (six-digit sizes in GB) beside a small disk.
    QVERIFY(sim.control()
                .call({{"cmd", "disks"}, {"device", 0}, {"sizes", QJsonArray{134217728, 1024000}}})
                .value("ok")
                .toBool());
    // The newest entry of the log: a user with a long name added by another.
    QVERIFY(sim.control()
                .call({{"cmd", "log-add"},
                       {"device", 0},
                       {"type", 6},
                       {"subtype", 3},
                       {"user", "nightshiftoperatorwestgateyard"},
                       {"data", "nightshiftoperatorwestgateyard"}})
                .value("ok")
                .toBool());
    // A version and a NAT state as long as a device's own.
    QVERIFY(putTexts(
        sim, kova::wire::ConfigType::SystemVersion, 0,
        {{kova::layout::SystemInfo::version, "V4.02.R11.A6420187.10012.130300.0000000"},
         {kova::layout::SystemInfo::natText, "Connected to nat.securitycompany.example.com"}}));
    // The login comes last, after the disks, the log entry and the version texts are in the
    // emulator, so the session starts with them in place.
    QVERIFY2(m_screen.logInDevice(), qPrintable(m_screen.errorString()));
}

// The dialog blocks its caller until it closes, so the step can't simply follow the call that
// opens it. It is queued first and runs from the dialog's event loop.
QString TstStorageScreen::inHost(int id, const std::function<QString(CConfigHostDialog*)>& step)
{
    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    window.onBindDeviceChannel(0, m_screen.device(), 0);
    window.move(40, 720);
    window.show();
    // The function's button must be enabled before it is used; the wait keeps processing events
    // for up to 30 seconds so that it can become so.
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&] { return window.panel()->buttons()->button(id)->isEnabled(); }, 30000))
        return QStringLiteral("the configuration window did not come on");
    QString failure;
    // Queued before the blocking call below, this fires once an event loop runs again. Capturing
    // locals by reference works because this function stays on the stack until the dialog closes.
    QTimer::singleShot(0, &window, [&] {
        auto* host = qobject_cast<CConfigHostDialog*>(window.host(id));
        if (!host || !QTest::qWaitForWindowExposed(host)) {
            failure = QStringLiteral("the dialog did not open");
            return;
        }
        host->move(20, 40);
        failure = step(host);
        // Ends the dialog's loop, which lets onFunctionSelected return. The step's result is
        // already stored by then.
        host->reject();
    });
    window.onFunctionSelected(id); // returns when the dialog closes
    return failure;
}

QString TstStorageScreen::keepScreenshot(QWidget* window, const QString& name)
{
    FancyMessageBox::instance()->hide();
    settleScreen();
    QScreen* s = QGuiApplication::primaryScreen();
    // Grabs the whole screen and crops it to the window with its frame. frameGeometry is in global
    // coordinates, so the screen's origin is subtracted to get positions within the image; with an
    // origin of (0, 0) nothing shifts.
    const QImage shot = s->grabWindow(0).toImage().copy(
        window->frameGeometry().translated(-s->geometry().topLeft()));
    const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(artifacts);
    if (shot.isNull() || !shot.save(artifacts + QLatin1Char('/') + name))
        return QStringLiteral("the screenshot was not saved");
    return QString();
}

void TstStorageScreen::diskConfig_data()
{
    QTest::addColumn<QSize>("screen");
    // One row per size, named after it, so a failure shows which size it belongs to.
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

void TstStorageScreen::diskConfig()
{
    QFETCH(QSize, screen);
    const QString failure = inHost(28, [&](CConfigHostDialog* host) -> QString {
        if (host->windowTitle() != QStringLiteral("Disk Config"))
            return "title " + host->windowTitle();
        auto* page = qobject_cast<CDiskConfig*>(host->tabs()->currentWidget());
        // Waiting for exactly three rows also ensures that row 2, used below, exists.
        if (!page || !QTest::qWaitFor([page] { return page->model()->rowCount() == 3; }, 30000))
            return QStringLiteral("the disks were not listed");
        // Later sizes skip the format and check only readability.
        if (!m_formatted) {
            // The second disk's partition, Format, Yes: one type-32 save, action 3, slot 1.
            m_screen.sim().control().clearRequests(0);
            // The row is selected and the answer to the question arranged before the click that
            // raises the question.
            page->onClickedTableViewDisk(page->model()->index(2, 0));
            ModalAnswer::questionBox(QStringLiteral("Yes"), page);
            page->button(4)->click();
            // The expected text follows from the size given in initTestCase: 1024000 / 1024 =
            // 1000, so the whole disk is free again.
            if (!QTest::qWaitFor(
                    [page] { return page->model()->index(2, 4).data().toString() == "1000.00GB"; },
                    30000))
                return "free size after the format: " +
                       page->model()->index(2, 4).data().toString();
            QByteArray body;
            int saves = 0;
            // The log was cleared just before the format, so every config-set counted here came
            // after that. body keeps the last one.
            for (const QJsonValue& q : m_screen.sim().control().requests(0)) {
                const QJsonObject o = q.toObject();
                if (o.value("op").toString() == QLatin1String("config-set")) {
                    ++saves;
                    body = QByteArray::fromBase64(o.value("body").toString().toLatin1());
                }
            }
            kova::wire::RecordView v(body.data(), size_t(body.size()));
            using namespace kova::layout;
            // The order of the conditions matters: with no save, body is empty and the test stops
            // before any field is read from it. Slots count from zero, so 1 is the second disk.
            if (saves != 1 || body.size() != Disk::size ||
                v.integer(Disk::operation + StorageOperation::action) != 3 ||
                v.integer(Disk::operation + StorageOperation::diskSlot) != 1)
                return QStringLiteral("the request log does not hold the one format save");
            // Reached only when every check above passed; after a failure the next size tries the
            // format again.
            m_formatted = true;
        }
        QStringList problems = readabilityProblems(host, screen);
        // One size only, since every row would write to the same file name.
        if (screen == QSize(1920, 1080))
            problems << keepScreenshot(host, QStringLiteral("disk-config.png"));
        // Drops the empty string that a saved screenshot returns, leaving only real problems in
        // the joined text.
        problems.removeAll(QString());
        return problems.join('\n');
    });
    // The verdict is given here because QVERIFY2 returns from its function without a value, which
    // a step returning QString can't do.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TstStorageScreen::systemConfig_data()
{
    diskConfig_data();
}

void TstStorageScreen::systemConfig()
{
    QFETCH(QSize, screen);
    const QString failure = inHost(31, [&](CConfigHostDialog* host) -> QString {
        if (host->windowTitle() != QStringLiteral("System Config"))
            return "title " + host->windowTitle();
        QStringList tabs;
        for (int i = 0; i < host->tabs()->count(); ++i)
            tabs << host->tabs()->tabText(i);
        // Compares names and order together, so an added, missing or moved tab fails.
        if (tabs != QStringList{"Device Log", "System Version"})
            return "tabs " + tabs.join(',');
        auto* page = qobject_cast<CLogInfoDevice*>(host->tabs()->currentWidget());
        if (!page)
            return QStringLiteral("no log page");
        // From yesterday: the emulator's entries are from before it started, which may
        // have been just before midnight.
        page->beginEdit()->setDateTime(page->beginEdit()->dateTime().addDays(-1));
        page->searchButton()->click();
        // Ten rows make a full page, and an enabled next button shows that more entries follow it.
        if (!QTest::qWaitFor([page] { return page->model()->rowCount() == 10; }, 30000) ||
            !QTest::qWaitFor([page] { return page->nextButton()->isEnabled(); }, 30000))
            return QStringLiteral("no page of the device log");
        // Newest first: the format of the disk test is on the first page.
        bool formatListed = false;
        // Both columns must match in the same row; one such row is enough.
        for (int r = 0; r < page->model()->rowCount(); ++r)
            formatListed |=
                page->model()->index(r, 3).data().toString() == "StorageManager" &&
                page->model()->index(r, 4).data().toString().startsWith("[ClearDriver]");
        if (m_formatted && !formatListed)
            return QStringLiteral("the format is not on the first page of the log");
        QStringList problems = readabilityProblems(host, screen);
        if (screen == QSize(1920, 1080))
            problems << keepScreenshot(host, QStringLiteral("system-info.png"));
        problems.removeAll(QString());
        return problems.join('\n');
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TstStorageScreen::partitionDialog_data()
{
    diskConfig_data();
}

void TstStorageScreen::partitionDialog()
{
    QFETCH(QSize, screen);
    const QString failure = inHost(28, [&](CConfigHostDialog* host) -> QString {
        auto* page = qobject_cast<CDiskConfig*>(host->tabs()->currentWidget());
        if (!page || !QTest::qWaitFor([page] { return page->model()->rowCount() == 3; }, 30000))
            return QStringLiteral("the disks were not listed");
        // The dialog runs modally from "Partition": checked, then closed, from the
        // event loop it runs.
        QString result = QStringLiteral("the partition dialog did not open");
        // Polls because the dialog exists only after the click below, which then blocks. If no
        // tick ever finds it, result keeps its initial failure text.
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            // The cast gives null when no modal widget is active or when it is of another type,
            // such as the host dialog, and the next tick tries again.
            auto* dialog = qobject_cast<CDiskPartitionWidget*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before the checks, so that events processed during them can't enter this
            // handler a second time.
            poll.stop();
            dialog->move(60, 60);
            FancyMessageBox::instance()->hide();
            settleScreen();
            QStringList problems;
            if (dialog->windowTitle() != QStringLiteral("Partiton"))
                problems << "title " + dialog->windowTitle();
            problems << readabilityProblems(dialog, screen);
            if (screen == QSize(1920, 1080))
                problems << keepScreenshot(dialog, QStringLiteral("disk-partition.png"));
            problems.removeAll(QString());
            result = problems.join('\n');
            // Closing the dialog lets the click below return, with result already filled in.
            dialog->reject();
        });
        poll.start();
        page->onClickedTableViewDisk(page->model()->index(2, 0));
        page->button(6)->click(); // returns when the dialog closes
        // Covers the case where the click returned without the dialog having been found, with the
        // timer still running.
        poll.stop();
        return result;
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Supplies main with an application object and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TstStorageScreen)
#include "tst_storagescreen.moc"
