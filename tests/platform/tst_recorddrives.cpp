// Record drives: which mounted file systems may hold recordings, the write test with a
// folder of our own, and the free-space query.
#include "platform/RecordDrives.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kova::platform;

class RecordDrivesTest : public QObject
{
    Q_OBJECT

private slots:
    void candidates_data();
    void candidates();
    void writeTestUsesAFolderOfItsOwn();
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
