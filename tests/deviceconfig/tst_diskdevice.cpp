// "Disk" against the emulator through the real library: each storage command
// reaches the device as one save, the device's result comes back as the page's
// message and a re-read, or as a reboot where the device asks for one; a split
// shows once the device is back.
#include "../tools/ModalAnswer.h"
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/storage/CDiskConfig.h"
#include "deviceconfig/storage/CDiskPartitionWidget.h"
#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Indexes handed to CDiskConfig::button(); they must follow the page's own numbering. The data
// rows cast them to int because the column is declared as int.
enum DiskButton { ReadWriteButton = 0, FormatButton = 4, PartitionButton = 6 };

// Second disk, first partition: row 0 is "All", row 1 the first disk.
constexpr int kSecondDiskRow = 2;

} // namespace

// The emulator and login are shared by the run, while init() resets the disks, the request log and
// the message, and each test opens its own dialog through onDiskPage(). Steps report failure as
// text, since a QVERIFY inside a lambda would leave only the lambda, and one that returns a
// QString does not compile with it.
class TstDiskDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void results_data();
    void results();
    void splitAppliesAfterTheReboot();

private:
    // Opens "Disk" for the emulated device and runs `step` on its page once the
    // disks are listed; returns what failed (empty: nothing).
    QString onDiskPage(const std::function<QString(CDiskConfig*)>& step);
    // The emulator's running total, which is not reset between tests; compare it with a value
    // taken beforehand.
    int reboots() const;
    int diskFetches() const;
    bool waitBackAfterReboot(int rebootsBefore);

    // Destroyed after m_env, which holds a pointer to it.
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    long m_device = 0;
};

void TstDiskDevice::initTestCase()
{
    // Comes before any window is made, so the page classes are known when the dialog is built.
    registerAllConfigPages();
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(1, 1));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    m_device = loginEmulatedDevice(*m_sim);
    QVERIFY(m_device > 0);
}

void TstDiskDevice::init()
{
    // Gives each test two unsplit disks again, whatever a format or split did before. The second,
    // 1024000 MB, is 1000 GB, the figure splitAppliesAfterTheReboot() calculates with.
    QVERIFY(m_sim->control()
                .call({{"cmd", "disks"}, {"device", 0}, {"sizes", QJsonArray{2048000, 1024000}}})
                .value("ok")
                .toBool());
    // diskFetches() counts over this log, so requests of earlier tests are dropped.
    QVERIFY(m_sim->control().clearRequests(0));
    FancyMessageBox::showText(QString());
}

QString TstDiskDevice::onDiskPage(const std::function<QString(CDiskConfig*)>& step)
{
    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    window.onBindDeviceChannel(0, m_device, 0);
    // Stands unless the timer's function finds the dialog and replaces it.
    QString failure = QStringLiteral("the dialog did not open");
    // Has to be queued before onFunctionSelected(), which blocks until the dialog closes; the
    // function then runs inside the dialog's own event loop.
    QTimer::singleShot(0, &window, [&] {
        auto* host = qobject_cast<CConfigHostDialog*>(window.host(28));
        if (!host)
            return;
        auto* page = qobject_cast<CDiskConfig*>(host->tabs()->currentWidget());
        // Three rows are the least for "All" plus one for each of the two disks; a split disk adds
        // more.
        if (!page || !QTest::qWaitFor([page] { return page->model()->rowCount() >= 3; }, 30000))
            failure = QStringLiteral("the disks were not listed");
        else
            failure = step(page);
        // Done whether the step passed or failed, because onFunctionSelected() returns only once
        // the dialog is closed.
        host->reject();
    });
    window.onFunctionSelected(28); // returns when the dialog closes
    return failure;
}

int TstDiskDevice::reboots() const
{
    return m_sim->control().call({{"cmd", "reboots"}, {"device", 0}}).value("count").toInt();
}

int TstDiskDevice::diskFetches() const
{
    int fetches = 0;
    for (const QJsonValue& q : m_sim->control().requests(0)) {
        const QJsonObject o = q.toObject();
        // The condition counts as 1 or 0, so the sum is the number of disk reads; saves and reads
        // of other types add nothing.
        fetches += o.value("op").toString() == QLatin1String("config-get") &&
                   o.value("type").toInt() == kova::wire::code(ConfigType::Disk);
    }
    return fetches;
}

// Needs the count from before the command. It waits for three things in turn: the reboot, the loss
// of the old session and the new login.
bool TstDiskDevice::waitBackAfterReboot(int rebootsBefore)
{
    if (!QTest::qWaitFor([&] { return reboots() > rebootsBefore; }, 30000))
        return false;
    // The reboot drops the session (the library waits half a second or more before it
    // tries again); the library logs in again.
    (void)QTest::qWaitFor([this] { return !isLoggedIn(m_device); }, 30000);
    return waitLoggedIn(m_device, 20000);
}

// The same number means different things by command: 0 is a success after a format but a failure
// after a change of kind, and -100 asks for a reboot after both, with different messages.
void TstDiskDevice::results_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("reread");
    QTest::addColumn<bool>("reboot");
    QTest::newRow("format, the device's own result")
        << int(FormatButton) << false << 0 << "Save success" << true << false;
    QTest::newRow("0 after set kind: a failure, nothing re-read")
        << int(ReadWriteButton) << true << 0 << "Save config failed!" << false << false;
    QTest::newRow("-100 after format")
        << int(FormatButton) << true << -100 << "Format has finished!" << false << true;
    QTest::newRow("-100 after set kind")
        << int(ReadWriteButton) << true << -100 << "Save success!" << false << true;
    QTest::newRow("-15") << int(FormatButton) << true << -15 << "No power" << false << false;
    QTest::newRow("-4") << int(FormatButton) << true << -4 << "Timeout" << false << false;
    QTest::newRow("-7") << int(FormatButton) << true << -7 << "Save config failed!" << false
                        << false;
}

void TstDiskDevice::results()
{
    QFETCH(int, button);
    QFETCH(bool, scripted);
    QFETCH(int, result);
    QFETCH(QString, message);
    QFETCH(bool, reread);
    QFETCH(bool, reboot);
    // Unscripted, the emulator carries out the command itself, so the new free size can be checked
    // as well.
    if (scripted) {
        devsim::ScriptedAnswer answer;
        answer.op = QStringLiteral("config-set");
        answer.type = 32;
        answer.hasResult = true;
        answer.result = result;
        QVERIFY(m_sim->control().script(0, answer));
    }
    // Taken before the dialog opens, since the reboot may come while the step is still running.
    const int rebootsBefore = reboots();
    const QString failure = onDiskPage([&](CDiskConfig* page) -> QString {
        // Opening the page has already read the disks once; counting from here leaves that read
        // out.
        const int fetchesBefore = diskFetches();
        page->onClickedTableViewDisk(page->model()->index(kSecondDiskRow, 0));
        // Set up before the click, because the question is modal and the click does not return
        // until it is answered.
        ModalAnswer::questionBox(QStringLiteral("Yes"), page);
        page->button(button)->click();
        if (!QTest::qWaitFor([] { return !toast().isEmpty(); }, 30000))
            return QStringLiteral("no message");
        if (toast() != message)
            return "message " + toast();
        // A re-read the result asked for has reached the device.
        if (!waitForEarlierRequests(m_device))
            return QStringLiteral("the library did not answer");
        // One read or several count alike as a re-read; the number appears only in the failure
        // text.
        if ((diskFetches() > fetchesBefore) != reread)
            return QStringLiteral("re-read %1 times").arg(diskFetches() - fetchesBefore);
        // Column 3 is the total and column 4 the free size. They are waited for because the
        // message can come before the re-read list is shown.
        if (reread && button == FormatButton &&
            !QTest::qWaitFor(
                [page] {
                    return page->model()->index(kSecondDiskRow, 4).data() ==
                           page->model()->index(kSecondDiskRow, 3).data();
                },
                30000))
            return QStringLiteral("the free size is not the total after the format");
        return QString();
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    if (reboot)
        QVERIFY(waitBackAfterReboot(rebootsBefore));
    else
        QCOMPARE(reboots(), rebootsBefore);
}

void TstDiskDevice::splitAppliesAfterTheReboot()
{
    const int rebootsBefore = reboots();
    QString failure = onDiskPage([&](CDiskConfig* page) -> QString {
        page->onClickedTableViewDisk(page->model()->index(kSecondDiskRow, 0));
        QStringList dialogToasts;
        ModalAnswer* confirmation = nullptr;
        // Called for a modal window; one that is not the partition dialog, such as the
        // confirmation, is left alone.
        auto* answer = new ModalAnswer([&](QWidget* modal) {
            auto* d = qobject_cast<CDiskPartitionWidget*>(modal);
            if (!d)
                return;
            // 1000 MB is less than 1024 MB, so the dialog must refuse it and stay open. If it
            // closed, "closed" is recorded and the comparison below fails.
            d->pictureEdit()->setText(QStringLiteral("1000"));
            d->onBtnOK();
            dialogToasts << (d->isVisible() ? toast() : QStringLiteral("closed"));
            d->pictureEdit()->setText(QStringLiteral("2048"));
            // Prepared before the second onBtnOK(), which brings up the question.
            confirmation = ModalAnswer::questionBox(QStringLiteral("Yes"), page);
            d->onBtnOK();
        });
        answer->setParent(page);
        page->button(PartitionButton)->click();
        // Comparing the whole list also fails if the dialog never appeared or was handled twice.
        if (dialogToasts != QStringList{"Snap partition size can not be less than 1G"})
            return "picture size 1000: " + dialogToasts.join(',');
        if (!confirmation || confirmation->count() != 1)
            return QStringLiteral("the split was not confirmed");
        if (!QTest::qWaitFor([] { return toast() == "Partition success,Need to reboot!"; }, 30000))
            return "message " + toast();
        // The device asked for the reboot: no question about it.
        if (openMessageBox())
            return QStringLiteral("a question came up");
        return QString();
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(waitBackAfterReboot(rebootsBefore));
    // waitBackAfterReboot() accepts any higher count; this makes sure it was a single reboot.
    QCOMPARE(reboots(), rebootsBefore + 1);

    // A new window and dialog, so the partitions are read from the device after its restart.
    failure = onDiskPage([](CDiskConfig* page) -> QString {
        QStringList second;
        // Partitions of the second disk have names starting with "2-"; for each, kind and total
        // size are joined into one text, in the order of the rows.
        for (int r = 0; r < page->model()->rowCount(); ++r)
            if (page->model()->index(r, 0).data().toString().startsWith(QLatin1String("2-")))
                second << page->model()->index(r, 1).data().toString() + QLatin1Char(' ') +
                              page->model()->index(r, 3).data().toString();
        // 1024000 / 1024 is 1000 GB; the 2048 MB for pictures take 2 GB and leave 998 GB. The
        // texts are compared exactly as the page spells them.
        const QStringList expected{QStringLiteral("Read/Wirte 998.00GB"),
                                   QStringLiteral("Snapshot 2.00GB")};
        return second == expected ? QString() : "second disk: " + second.join(',');
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TstDiskDevice)
#include "tst_diskdevice.moc"
