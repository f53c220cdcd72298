// Record drives: which mounted file systems may hold recordings, the write test with a
// folder of our own, and the free-space query. A share whose server is gone is a FUSE
// mount that never answers (made as root in a mount namespace of the test's own;
// skipped where it cannot be made).
#include "platform/RecordDrives.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <future>

using namespace kova::platform;

namespace {

// How long past the write test's own limit a call may take to come back.
constexpr std::chrono::seconds kDriveTestSlack{3};

// A mounted file system whose server never answers: a FUSE mount whose device nobody
// reads, so every call on it waits in the kernel, as on a network share whose server
// is gone. It lives in a mount namespace of the calling thread's own (the threads and
// programs that thread starts share it): no other program meets it, and it goes with
// the test program whatever becomes of the test.
class HangingShare
{
public:
    explicit HangingShare(const QString& mountPoint) : m_point(QFile::encodeName(mountPoint))
    {
        if (::geteuid() != 0) {
            m_missing = "mounting a file system needs root";
            return;
        }
        static const bool ownNamespace =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!ownNamespace) {
            m_missing = "no mount namespace of the test's own here";
            return;
        }
        m_device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (m_device < 0) {
            m_missing = "/dev/fuse is missing";
            return;
        }
        const QByteArray options =
            "fd=" + QByteArray::number(m_device) + ",rootmode=40000,user_id=0,group_id=0";
        if (::mount("kovahang", m_point.constData(), "fuse.kovahang", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            m_missing = "the kernel mounts no FUSE file system here";
            release();
        }
    }
    ~HangingShare() { release(); }
    HangingShare(const HangingShare&) = delete;
    HangingShare& operator=(const HangingShare&) = delete;

    // Why there is no hung share; empty when there is one.
    const QByteArray& missing() const { return m_missing; }

    // Ends the connection, so every waiting call fails, and unmounts: the mount point
    // is a plain folder again.
    void release()
    {
        if (m_device < 0)
            return;
        ::close(m_device);
        m_device = -1;
        if (m_missing.isEmpty())
            ::umount2(m_point.constData(), MNT_DETACH);
    }

private:
    QByteArray m_point;
    QByteArray m_missing;
    int m_device = -1;
};

QString writeMountTable(const QTemporaryDir& root, const QStringList& mountPoints)
{
    QByteArray table = "/dev/sda1 / ext4 rw 0 0\n";
    for (const QString& point : mountPoints)
        table += "share " + point.toUtf8() + " fuse.kovahang rw 0 0\n";
    const QString path = root.filePath("mounts");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size())
        return {};
    return path;
}

} // namespace

class RecordDrivesTest : public QObject
{
    Q_OBJECT

private slots:
    void candidates_data();
    void candidates();
    void writeTestUsesAFolderOfItsOwn();
    void hungShareIsLeftOutInTime();
    void programEndsWhileAShareHangs();
    void diskSpace_data();
    void diskSpace();
};

void RecordDrivesTest::candidates_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("drives");

    const QByteArray desktop = "sysfs /sys sysfs rw,nosuid 0 0\n"
                               "proc /proc proc rw 0 0\n"
                               "udev /dev devtmpfs rw 0 0\n"
                               "/dev/sda2 / ext4 rw,relatime 0 0\n"
                               "tmpfs /run tmpfs rw 0 0\n"
                               "/dev/sda1 /boot/efi vfat rw 0 0\n"
                               "/dev/sdb1 /media/archive xfs rw 0 0\n"
                               "/dev/sdc1 /media/cdrom iso9660 ro 0 0\n"
                               "/dev/sdd1 /media/usb\\040disk exfat rw 0 0\n";
    QTest::newRow("desktop: root, pseudo and read-only skipped; escapes undone")
        << desktop << QStringList{"/boot/efi", "/media/archive", "/media/usb disk"};

    QTest::newRow("only the system drive gives nothing")
        << QByteArray("/dev/sda1 / ext4 rw 0 0\nproc /proc proc rw 0 0\n") << QStringList();

    QTest::newRow("bind mount of the system device is the system drive")
        << QByteArray("/dev/sda1 / ext4 rw 0 0\n/dev/sda1 /srv/data ext4 rw 0 0\n"
                      "/dev/sdb1 /data ext4 rw 0 0\n")
        << QStringList{"/data"};

    QTest::newRow("container: layered root, bind mounts of the host's disk count")
        << QByteArray("overlay / overlay rw,lowerdir=/a 0 0\n"
                      "/dev/nvme0n1p2 /work ext4 rw 0 0\n"
                      "/dev/nvme0n1p2 /work ext4 rw 0 0\n"
                      "shm /dev/shm tmpfs rw 0 0\n")
        << QStringList{"/work"};

    QTest::newRow("trailing slash and comments")
        << QByteArray("# comment\n/dev/sdb1 /mnt/rec/ ext4 rw 0 0\n\n") << QStringList{"/mnt/rec"};
}

void RecordDrivesTest::candidates()
{
    QFETCH(QByteArray, table);
    QTEST(recordDriveCandidates(parseMountTable(table)), "drives");
}

void RecordDrivesTest::writeTestUsesAFolderOfItsOwn()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString diskA = root.filePath("diskA");
    const QString diskB = root.filePath("diskB");
    QVERIFY(QDir().mkpath(diskA));
    QVERIFY(QDir().mkpath(diskB));
    // A folder of the user's that happens to carry the old probe's name is neither in
    // the way nor removed.
    QVERIFY(QDir().mkpath(diskB + "/kovatest"));

    const QByteArray table = "/dev/sda1 / ext4 rw 0 0\n"
                             "/dev/sdb1 " +
                             diskA.toUtf8() +
                             " ext4 rw 0 0\n"
                             "/dev/sdc1 " +
                             root.filePath("unplugged").toUtf8() +
                             " ext4 rw 0 0\n"
                             "/dev/sdd1 " +
                             diskB.toUtf8() + " ext4 rw 0 0\n";
    const QString tableFile = root.filePath("mounts");
    QFile file(tableFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(table);
    file.close();

    SystemRecordDrives drives(tableFile);
    QCOMPARE(drives.writableDrives(), (QStringList{diskA, diskB}));
    QCOMPARE(QDir(diskA).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(diskB).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"kovatest"});

    QVERIFY(!isWritableDirectory(root.filePath("unplugged")));
    QVERIFY(!isWritableDirectory(tableFile)); // a file is no directory
    QVERIFY(drives.freeMegabytes(diskA).has_value());
    QVERIFY(!drives.freeMegabytes(root.filePath("unplugged")).has_value());
}

void RecordDrivesTest::hungShareIsLeftOutInTime()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString diskA = root.filePath("diskA");
    const QString share = root.filePath("share");
    const QString diskB = root.filePath("diskB");
    for (const QString& dir : {diskA, share, diskB})
        QVERIFY(QDir().mkpath(dir));
    HangingShare hanging(share);
    if (!hanging.missing().isEmpty())
        QSKIP(hanging.missing().constData());
    // The system's own table names it like any share.
    QFile system(QStringLiteral("/proc/thread-self/mounts"));
    QVERIFY(system.open(QIODevice::ReadOnly));
    QVERIFY(recordDriveCandidates(parseMountTable(system.readAll())).contains(share));

    const QString table = writeMountTable(root, {diskA, share, diskB});
    QVERIFY(!table.isEmpty());
    // Twice: the second time the first call's try still hangs.
    for (int call = 0; call < 2; ++call) {
        auto drives = std::async(std::launch::async,
                                 [table] { return SystemRecordDrives(table).writableDrives(); });
        if (drives.wait_for(kDriveTestWait + kDriveTestSlack) != std::future_status::ready) {
            hanging.release(); // lets the call return
            QFAIL("the write test waits for a share that does not answer");
        }
        QCOMPARE(drives.get(), (QStringList{diskA, diskB}));
    }

    // The hung tries return after their callers are gone; the share is a plain folder
    // again, tried afresh once the old try has ended.
    hanging.release();
    QTRY_COMPARE(writableDirectories({share}, kDriveTestWait), QStringList{share});
    QCOMPARE(QDir(share).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void RecordDrivesTest::programEndsWhileAShareHangs()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString disk = root.filePath("disk");
    const QString share = root.filePath("share");
    QVERIFY(QDir().mkpath(disk));
    QVERIFY(QDir().mkpath(share));
    HangingShare hanging(share);
    if (!hanging.missing().isEmpty())
        QSKIP(hanging.missing().constData());
    const QString table = writeMountTable(root, {share, disk});
    QVERIFY(!table.isEmpty());

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The leak check stops every thread at the end, and one blocked in the kernel
    // never stops.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platform_helper"),
                {QStringLiteral("drives"), table});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    const int limit = int(std::chrono::milliseconds(kDriveTestWait + kDriveTestSlack).count());
    if (!child.waitForFinished(limit)) {
        hanging.release();
        child.kill();
        child.waitForFinished();
        QFAIL("the program did not end while a share hung");
    }
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardOutput(), disk.toUtf8() + '\n');
}

void RecordDrivesTest::diskSpace_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("positive");

    QTest::newRow("free megabytes") << true << 1 << true << true;
    QTest::newRow("total gigabytes") << true << 0 << true << true;
    QTest::newRow("other unit leaves 0") << true << 7 << true << false;
    QTest::newRow("missing path fails with 0") << false << 1 << false << false;
}

void RecordDrivesTest::diskSpace()
{
    QFETCH(bool, existing);
    QFETCH(int, unit);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int value = -5;
    const QString path = existing ? dir.path() : dir.filePath("missing");
    QTEST(getDiskSpace(path, &value, unit), "result");
    QFETCH(bool, positive);
    if (positive)
        QVERIFY(value > 0 || unit == 0); // a small test disk may hold less than 1 GB
    else
        QCOMPARE(value, 0);
}

QTEST_GUILESS_MAIN(RecordDrivesTest)
#include "tst_recorddrives.moc"
