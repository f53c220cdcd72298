// The library when its program ends by exit() without Telvo_Client_UnInit while a
// thread of the program still calls in, as Qt ends KOVA when the display goes away (a
// log-out): the process ends with its own exit code, nothing is used after it was
// freed, and the file being recorded is in the local store at once, whole. A record
// disk that does not answer does not hold the end of the process.
#include "PausableDisk.h"
#include "StoredRecordFiles.h"
#include "TelvoTestHelpers.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TelvoProcessEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitWhileRecordingWithACallerLeft();
    void exitWhileTheRecordDiskDoesNotAnswer_data();
    void exitWhileTheRecordDiskDoesNotAnswer();

private:
    // The program's library: the camera in window 0 (added once), recording into the folder.
    void recordInto(const QString& folder);

    DevsimProcess m_sim{DevsimOptions(1, 1)};
    bool m_deviceAdded = false;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    QTemporaryDir m_records;
};

void TelvoProcessEndTest::initTestCase()
{
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim);
}

void TelvoProcessEndTest::recordInto(const QString& folder)
{
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    if (!m_deviceAdded) {
        QVERIFY(Telvo_Client_AddDeviceByID(m_sim.addressKey(0).toUtf8().constData(), "admin", "", 0,
                                           "", 0) > 0);
        m_deviceAdded = true;
    }
    const Telvo_RecordSettings settings = recordSettingsInto(folder);
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    const Telvo_RecordPlan plan = recordPlanFor(0, true);
    QCOMPARE(Telvo_Client_SetRecordPlan(&plan), int(TELVO_OK));
    Telvo_Client_UnInit();
}

void TelvoProcessEndTest::exitWhileRecordingWithACallerLeft()
{
    recordInto(m_records.path());
    if (QTest::currentTestFailed())
        return;
    for (const QString& file : recordFilesIn(m_records.path()))
        QVERIFY(QFile::remove(file)); // what this set-up may have recorded

    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/telvo_exit_helper"),
                  QStringList());
    const bool finished = program.waitForFinished(90000);
    const QString output = QString::fromLocal8Bit(program.readAll());
    QVERIFY2(finished, qPrintable(output));
    // Ended by its own exit(), not by a sanitizer or a fault on the way out.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(output));
    QVERIFY2(program.exitCode() == 3, qPrintable(output));
    QVERIFY2(!output.contains(QLatin1String("runtime error")), qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("recording 1")), qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("at the very end: recording 0")), qPrintable(output));

    // Entered at once, whole, as at a normal end: no later start had to find it.
    const QStringList files = recordFilesIn(m_records.path());
    QVERIFY(!files.isEmpty());
    const QMap<QString, StoredRecordFile> stored = storedRecordFiles(m_env->dataDir());
    for (const QString& file : files) {
        QVERIFY2(stored.contains(file), qPrintable(file));
        QCOMPARE(stored.value(file).bytes, QFileInfo(file).size());
        QVERIFY(stored.value(file).end > stored.value(file).begin);
    }
}

void TelvoProcessEndTest::exitWhileTheRecordDiskDoesNotAnswer_data()
{
    QTest::addColumn<bool>("unInitFirst"); // else the program ends by exit() alone
    QTest::newRow("the program exits") << false;
    QTest::newRow("the program ends the library and goes on") << true;
}

void TelvoProcessEndTest::exitWhileTheRecordDiskDoesNotAnswer()
{
    // The record folder is on a network share that stops answering while the program
    // records; then the program ends, or ends the library first and runs on while the
    // share answers again. The library's end does not wait for the share, and nothing
    // of the library is used after it was freed.
    QFETCH(bool, unInitFirst);
    PausableDisk disk;
    if (!disk.mount())
        QSKIP(qPrintable(disk.errorString()));
    recordInto(disk.path());
    if (QTest::currentTestFailed())
        return;

    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/telvo_exit_helper"),
        {unInitFirst ? QStringLiteral("--uninit-on-input") : QStringLiteral("--end-on-input")});
    const auto ended = qScopeGuard([&] {
        disk.resume();
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    });
    QByteArray output;
    QVERIFY(QTest::qWaitFor(
        [&] {
            program.waitForReadyRead(100);
            output += program.readAll();
            return output.contains("recording ") || program.state() == QProcess::NotRunning;
        },
        60000));
    QVERIFY2(output.contains("recording 1\n"), output.constData());

    disk.pause();
    QTest::qWait(1000); // the recorder's next write waits for the share
    program.write("\n");
    // The library's end is over (at exit, the program's last call comes after it). The
    // system may still hold the process for a call the share took but did not answer.
    const QByteArray endSaid =
        unInitFirst ? QByteArrayLiteral("library ended") : QByteArrayLiteral("at the very end");
    const bool libraryEnded = QTest::qWaitFor(
        [&] {
            program.waitForReadyRead(100);
            output += program.readAll();
            return output.contains(endSaid);
        },
        30000);
    QVERIFY2(libraryEnded, output.constData());
    disk.resume();
    if (unInitFirst) {
        QTest::qWait(1500); // the recorder's call comes back, and its thread ends
        program.write("\n");
    }
    program.closeWriteChannel();
    const bool finished = program.waitForFinished(30000);
    output += program.readAll();
    QVERIFY2(finished, output.constData());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, output.constData());
    QVERIFY2(program.exitCode() == 3, output.constData());
    QVERIFY2(!output.contains("runtime error"), output.constData());
    QVERIFY2(output.contains("at the very end: recording 0"), output.constData());
}

QTEST_GUILESS_MAIN(TelvoProcessEndTest)
#include "tst_telvoprocessend.moc"
