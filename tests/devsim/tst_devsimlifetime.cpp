// An emulator started by a test, benchmark or harness (DevsimProcess) ends
// when that process ends, however it ends, and does not keep its output open:
// a test runner reads a test's output until every holder has closed it.
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Whether the process exists and is not a zombie.
bool alive(pid_t pid)
{
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

// devsim_parent, its standard output and error going into one pipe, as a
// test runner starts a test. It dies without cleaning up, so its temporary
// folder (TMPDIR) is one of this test's own, removed when the test is done.
struct Parent
{
    pid_t pid = -1;
    int output = -1;
    QByteArray read;
    QTemporaryDir temporary;

    bool start()
    {
        if (!temporary.isValid())
            return false;
        QByteArrayList environment;
        for (const QString& entry : QProcessEnvironment::systemEnvironment().toStringList()) {
            if (!entry.startsWith(QLatin1String("TMPDIR=")))
                environment << QFile::encodeName(entry);
        }
        environment << "TMPDIR=" + QFile::encodeName(temporary.path());
        std::vector<char*> envp;
        for (QByteArray& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        QByteArray exe = QFile::encodeName(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/devsim_parent"));
        char* argv[] = {exe.data(), nullptr};
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execve(exe.constData(), argv, envp.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        output = fds[0];
        return pid > 0;
    }

    // Reads until the pipe closes or the time is up; true at end of file.
    bool readUntilClosed(int timeoutMs, const QByteArray& stopAt = QByteArray())
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (!stopAt.isEmpty() && read.contains(stopAt) && read.endsWith('\n'))
                return false;
            pollfd p{output, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(output, buffer, sizeof(buffer));
            if (n == 0)
                return true;
            if (n > 0)
                read.append(buffer, int(n));
        }
        return false;
    }

    ~Parent()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (output >= 0)
            ::close(output);
    }
};

} // namespace

class TestDevsimLifetime : public QObject
{
    Q_OBJECT
private slots:
    void emulatorEndsWithItsParent_data();
    void emulatorEndsWithItsParent();
};

void TestDevsimLifetime::emulatorEndsWithItsParent_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("parent killed (SIGKILL)") << int(SIGKILL);
    QTest::newRow("parent terminated without clean-up (SIGTERM)") << int(SIGTERM);
    QTest::newRow("parent crashed (SIGSEGV)") << int(SIGSEGV);
}

void TestDevsimLifetime::emulatorEndsWithItsParent()
{
    QFETCH(int, signal);
    Parent parent;
    QVERIFY(parent.start());
    parent.readUntilClosed(60000, "emulator ");
    const int at = parent.read.indexOf("emulator ");
    QVERIFY2(at >= 0, parent.read.constData());
    const pid_t emulator = pid_t(parent.read.mid(at + 9).trimmed().toLongLong());
    QVERIFY(emulator > 0);
    QVERIFY(alive(emulator));

    QCOMPARE(::kill(parent.pid, signal), 0);
    int status = 0;
    QCOMPARE(::waitpid(parent.pid, &status, 0), parent.pid);
    parent.pid = -1;
    QVERIFY(WIFSIGNALED(status));

    // Nothing holds the parent's output any more, and the emulator is gone.
    QVERIFY2(parent.readUntilClosed(10000), "the parent's output stays open");
    QTRY_VERIFY_WITH_TIMEOUT(!alive(emulator), 30000);
}

QTEST_GUILESS_MAIN(TestDevsimLifetime)
#include "tst_devsimlifetime.moc"
