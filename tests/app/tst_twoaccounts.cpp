// Two accounts of one machine, each with KOVA in a program directory of its own: each
// starts KOVA and records, whatever the other account runs or left behind, and a second
// start by either raises its own main window, never the other's. Both use the same names
// for their system objects: only the user keeps them apart.
//
// The second account is made for the test and removed after it, which needs root; as
// another user the test says so and is skipped.

#include "RecordingProgramDir.h"

#include "platform/ProgramNames.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QSystemSemaphore>
#include <QThread>
#include <QUuid>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs one of the account tools; another program may hold the account files' lock for a
// moment (another test making an account), so a refused run is tried again a few times.
bool runAccountTool(const char* tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(
        QString::fromLatin1(tool), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    QByteArray said;
    for (int attempt = 0; attempt < 40; ++attempt) {
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(program, arguments);
        if (run.waitForFinished(60000) && run.exitStatus() == QProcess::NormalExit &&
            run.exitCode() == 0)
            return true;
        said = run.readAll();
        QThread::msleep(250);
    }
    qWarning().noquote() << tool << arguments.join(QLatin1Char(' ')) << "failed:" << said;
    return false;
}

// An account of this machine made for the test, removed when it goes (with whatever of
// it still runs).
class TestAccount
{
public:
    ~TestAccount() { remove(); }

    bool create()
    {
        m_name = QStringLiteral("kova-") + QUuid::createUuid().toString(QUuid::Id128).left(10);
        if (!runAccountTool("useradd",
                            {QStringLiteral("--system"), QStringLiteral("--user-group"),
                             QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"),
                             QStringLiteral("/nonexistent"), QStringLiteral("--shell"),
                             QStringLiteral("/usr/sbin/nologin"), m_name}))
            return false;
        m_created = true;
        const passwd* entry = ::getpwnam(m_name.toLocal8Bit().constData());
        if (!entry)
            return false;
        m_uid = entry->pw_uid;
        m_gid = entry->pw_gid;
        return true;
    }

    // False when the account is still there.
    bool remove()
    {
        if (m_created && runAccountTool("userdel", {QStringLiteral("--force"), m_name}))
            m_created = false;
        return !m_created;
    }

    uid_t uid() const { return m_uid; }

    // Everything under the folder (the folder too) becomes the account's.
    bool own(const QString& folder) const
    {
        bool ok = ::lchown(QFile::encodeName(folder).constData(), m_uid, m_gid) == 0;
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            ok = ::lchown(QFile::encodeName(it.next()).constData(), m_uid, m_gid) == 0 && ok;
        return ok;
    }

    // Starts the program as this account.
    void start(ProgramRun& run, const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment, const QString& workingDir) const
    {
        const QString id = QString::number(m_uid);
        run.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                  QStringList{QStringLiteral("--reuid=") + id,
                              QStringLiteral("--regid=") + QString::number(m_gid),
                              QStringLiteral("--clear-groups"), program} +
                      arguments,
                  environment, workingDir);
    }

private:
    QString m_name;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_created = false;
};

} // namespace

class tst_TwoAccounts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachRecordsAndRaisesItsOwn_data();
    void eachRecordsAndRaisesItsOwn();

private:
    // The other account's program directory, its own, with a runtime folder of its own.
    QProcessEnvironment otherEnvironment(const TestProgramDir& dir) const;
    QString helper() const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/platform_helper");
    }

    DevsimProcess m_sim{DevsimOptions(2, 1)};
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<TestAccount> m_other;
};

void tst_TwoAccounts::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("needs root: the test makes a second account of the machine for itself");
    for (const char* tool : {"useradd", "userdel", "setpriv"})
        if (QStandardPaths::findExecutable(
                QString::fromLatin1(tool),
                {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")})
                .isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is missing").arg(QString::fromLatin1(tool))));
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim);
}

void tst_TwoAccounts::init()
{
    m_other = std::make_unique<TestAccount>();
    QVERIFY(m_other->create());
}

void tst_TwoAccounts::cleanup()
{
    QVERIFY(m_other->remove());
    m_other.reset();
}

QProcessEnvironment tst_TwoAccounts::otherEnvironment(const TestProgramDir& dir) const
{
    QProcessEnvironment environment = recordingEnvironment(dir);
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    environment.remove(QStringLiteral("XDG_CACHE_HOME"));
    return environment;
}

void tst_TwoAccounts::eachRecordsAndRaisesItsOwn_data()
{
    QTest::addColumn<QString>("other"); // what the other account does first

    // Its KOVA runs and records.
    QTest::newRow("the other account's KOVA runs") << "runs";
    // Objects with the names KOVA once kept machine-wide: a shared memory segment and a
    // semaphore held at 0 (an instance could wait for it for ever), and a socket in the
    // temporary folder that answers a second start; then the account is removed.
    QTest::newRow("what a removed account left in shared places") << "left";
}

void tst_TwoAccounts::eachRecordsAndRaisesItsOwn()
{
    QFETCH(QString, other);
    using namespace kova::platform;

    // The other account's installation, its own, as its KOVA leaves it.
    TestProgramDir theirs;
    QVERIFY(prepareRecordingProgramDir(theirs, m_sim, true));
    QVERIFY(QDir().mkpath(theirs.filePath(QStringLiteral("home"))));
    QVERIFY(QDir().mkpath(theirs.filePath(QStringLiteral("runtime"))));
    QVERIFY(QFile::setPermissions(theirs.filePath(QStringLiteral("runtime")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(::chmod(QFile::encodeName(theirs.path()).constData(), 0700) == 0);
    QVERIFY(m_other->own(theirs.path()));
    // This user's, with the same names for its system objects.
    TestProgramDir ours;
    QVERIFY(prepareRecordingProgramDir(ours, m_sim, true));
    QProcessEnvironment ourEnvironment = recordingEnvironment(ours);
    QProcessEnvironment theirEnvironment = otherEnvironment(theirs);
    theirEnvironment.insert(QStringLiteral("KOVA_SYSTEM_OBJECT_SUFFIX"), ours.suffix());

    ProgramRun theirKova;
    ProgramRun sysv;
    ProgramRun answering;
    const QString socketInTemporaryFolder = QDir::tempPath() + QLatin1Char('/') +
                                            QString::fromLatin1(kMainInstanceSocketName) +
                                            ours.suffix();
    const QString segment = QString::fromLatin1(kMainGuardName) + ours.suffix();
    const QString semaphore = QString::fromLatin1(kMainApplicationName) + ours.suffix();
    if (other == QLatin1String("runs")) {
        m_other->start(theirKova, theirs.filePath(QStringLiteral("KOVA")), {}, theirEnvironment,
                       theirs.path());
        QVERIFY2(theirKova.waitForOutput(kMainWindowShownText, kMainProgramStartTimeoutMs),
                 qPrintable(theirKova.output()));
    } else {
        m_other->start(sysv, helper(), {QStringLiteral("sysv"), segment, semaphore},
                       theirEnvironment, theirs.path());
        m_other->start(answering, helper(), {QStringLiteral("answer"), socketInTemporaryFolder},
                       theirEnvironment, theirs.path());
        QVERIFY2(sysv.waitForOutput(QStringLiteral("ready"), 30000), qPrintable(sysv.output()));
        QVERIFY2(answering.waitForOutput(QStringLiteral("ready"), 30000),
                 qPrintable(answering.output()));
        sysv.process().kill();
        QVERIFY(sysv.process().waitForFinished(30000));
        QVERIFY(m_other->remove());
    }

    ProgramRun ourKova;
    ourKova.start(ours.filePath(QStringLiteral("KOVA")), {}, ourEnvironment, ours.path());
    QVERIFY2(ourKova.waitForOutput(kMainWindowShownText, kMainProgramStartTimeoutMs),
             qPrintable(ourKova.output()));
    QVERIFY(!ourKova.output().contains(QStringLiteral("is runnig")));

    // Both record.
    for (TestProgramDir* dir : {&ours, &theirs}) {
        if (dir == &theirs && other != QLatin1String("runs"))
            continue;
        const QString records = dir->filePath(QStringLiteral("records"));
        QTRY_VERIFY2_WITH_TIMEOUT(recordFilesIn(records).size() >= 2,
                                  qPrintable(ourKova.output() + theirKova.output()), 120000);
    }

    // A second start of each raises its own main window.
    ProgramRun ourSecond;
    ourSecond.start(ours.filePath(QStringLiteral("KOVA")), {}, ourEnvironment, ours.path());
    QVERIFY2(ourSecond.process().waitForFinished(kMainProgramStartTimeoutMs),
             qPrintable(ourSecond.output()));
    QVERIFY2(ourKova.waitForOutput(kMainWindowRaisedText, 30000), qPrintable(ourSecond.output()));
    if (other == QLatin1String("runs")) {
        QVERIFY(!theirKova.output().contains(kMainWindowRaisedText));
        ProgramRun theirSecond;
        m_other->start(theirSecond, theirs.filePath(QStringLiteral("KOVA")), {}, theirEnvironment,
                       theirs.path());
        QVERIFY2(theirSecond.process().waitForFinished(kMainProgramStartTimeoutMs),
                 qPrintable(theirSecond.output()));
        QVERIFY2(theirKova.waitForOutput(kMainWindowRaisedText, 30000),
                 qPrintable(theirSecond.output()));
        QCOMPARE(ourKova.output().count(kMainWindowRaisedText), 1);
    } else {
        // The socket that answers from the temporary folder was never asked.
        answering.process().closeWriteChannel();
        QVERIFY(answering.process().waitForFinished(30000));
        QVERIFY2(!answering.output().contains(QStringLiteral("asked")),
                 qPrintable(answering.output()));
    }

    // Both end normally, each by itself.
    for (ProgramRun* run : {&ourKova, &theirKova}) {
        if (run->process().state() == QProcess::NotRunning)
            continue;
        run->process().terminate();
        QVERIFY(run->process().waitForFinished(60000));
        QCOMPARE(run->process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run->process().exitCode(), 0);
    }
    QCOMPARE(ours.setting(QStringLiteral("Login/ClientStatus")).toInt(), 3);

    // What the killed holder left in the shared places goes with the test.
    QSharedMemory leftSegment(segment);
    if (leftSegment.attach())
        leftSegment.detach();
    // Create mode takes a semaphore over, so that it goes with the object: the one planted,
    // and the one the shared memory keeps under its own key.
    for (const QString& key : {semaphore, segment})
        QSystemSemaphore(key, 1, QSystemSemaphore::Create);
    QFile::remove(socketInTemporaryFolder);
}

QTEST_GUILESS_MAIN(tst_TwoAccounts)
#include "tst_twoaccounts.moc"
