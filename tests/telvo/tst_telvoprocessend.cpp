// The library when its program ends by exit() without Telvo_Client_UnInit while a
// thread of the program still calls in, as Qt ends KOVA when the display goes away (a
// log-out): the process ends with its own exit code, nothing is used after it was
// freed, and the file being recorded is in the local store at once, whole.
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

private:
    DevsimProcess m_sim{DevsimOptions(1, 1)};
    std::unique_ptr<TelvoTestEnvironment> m_env;
    QTemporaryDir m_records;
};

void TelvoProcessEndTest::initTestCase()
{
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim);
}

void TelvoProcessEndTest::exitWhileRecordingWithACallerLeft()
{
    // The program's library: the camera in window 0, recording into the folder.
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    QVERIFY(Telvo_Client_AddDeviceByID(m_sim.addressKey(0).toUtf8().constData(), "admin", "", 0, "",
                                       0) > 0);
    const Telvo_RecordSettings settings = recordSettingsInto(m_records.path());
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    const Telvo_RecordPlan plan = recordPlanFor(0, true);
    QCOMPARE(Telvo_Client_SetRecordPlan(&plan), int(TELVO_OK));
    Telvo_Client_UnInit();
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

QTEST_GUILESS_MAIN(TelvoProcessEndTest)
#include "tst_telvoprocessend.moc"
