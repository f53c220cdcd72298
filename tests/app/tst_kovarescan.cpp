// The real KOVA over 100,000 record files that earlier runs left out of its record
// list (its store was lost, or it was killed again and again): the login dialog
// shows while the files are found again, and every one of them is entered.
#include "StoredRecordFiles.h"
#include "tests/common/TestProgramDir.h"
#include "video/FrameMarks.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class tst_KovaRescan : public QObject
{
    Q_OBJECT
private slots:
    void loginDialogShowsWhileLeftFilesAreEntered();
};

namespace {

constexpr int kFiles = 100000;
constexpr int kDays = 20;
constexpr int kWindows = 40;

// Three frames as the recorder writes them, a key frame first.
QByteArray recording()
{
    QByteArray bytes;
    for (int i = 0; i < 3; ++i) {
        const QByteArray unit =
            QByteArray::fromHex(i == 0 ? "0000000165880000aa" : "00000001419a") +
            QByteArray(40, char(0x11 + i));
        const telvo::FrameMark mark = telvo::frameMark(uint32_t(unit.size()));
        bytes += QByteArray(reinterpret_cast<const char*>(mark.data()), int(mark.size())) + unit;
    }
    return bytes;
}

// kFiles record files under `records`, in kDays day folders, each window's files a
// second apart; false when one cannot be written.
bool writeLeftFiles(const QString& records)
{
    const QByteArray bytes = recording();
    const int perDay = kFiles / kDays;
    for (int day = 0; day < kDays; ++day) {
        const QString folder =
            records + QStringLiteral("/202403%1").arg(day + 1, 2, 10, QChar('0'));
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
            return false;
        for (int i = 0; i < perDay; ++i) {
            const int second = i / kWindows;
            const QString name = QStringLiteral("/W%1_%2%3%4.h264")
                                     .arg(i % kWindows + 1, 2, 10, QChar('0'))
                                     .arg(second / 3600, 2, 10, QChar('0'))
                                     .arg(second / 60 % 60, 2, 10, QChar('0'))
                                     .arg(second % 60, 2, 10, QChar('0'));
            const int fd = ::open(QFile::encodeName(folder + name).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) ==
                                                ssize_t(bytes.size());
            if (fd >= 0)
                ::close(fd);
            if (!written)
                return false;
        }
    }
    return true;
}

} // namespace

void tst_KovaRescan::loginDialogShowsWhileLeftFilesAreEntered()
{
    TestProgramDir dir;
    QVERIFY(dir.isValid() && dir.linkProgramData());
    QVERIFY(dir.addProgram(TestProgramDir::builtProgramDir() + QStringLiteral("/KOVA"),
                           QStringLiteral("KOVA")));
    dir.writeSetting(QStringLiteral("Mode/TestMode"), 1024);
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString records = data + QStringLiteral("/Record/KovaRecord");
    for (const QString& folder : {data, data + QStringLiteral("/Record"), records})
        QCOMPARE(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
    QVERIFY(writeLeftFiles(records));

    QProcessEnvironment environment = dir.environment();
    environment.insert(QStringLiteral("TELVO_DATA_DIR"), data);
    ProgramRun run;
    run.start(dir.filePath(QStringLiteral("KOVA")), {}, environment, dir.path());
    QTRY_VERIFY2_WITH_TIMEOUT(run.output().contains(QStringLiteral("Login dialog shown")),
                              qPrintable(run.output()), kMainProgramStartTimeoutMs);
    // The dialog did not wait for the files.
    QVERIFY2(!run.output().contains(QStringLiteral("Record files found again")),
             qPrintable(run.output()));
    QTRY_VERIFY2_WITH_TIMEOUT(
        run.output().contains(QStringLiteral("Record files found again: %1 entered").arg(kFiles)),
        qPrintable(run.output().right(2000)), 500000);
    run.process().terminate();
    QVERIFY(run.process().waitForFinished(30000));
    QCOMPARE(storedRecordFiles(data).size(), kFiles);
}

QTEST_GUILESS_MAIN(tst_KovaRescan)
#include "tst_kovarescan.moc"
