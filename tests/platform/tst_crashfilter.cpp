/*
 * Makes a child program crash in a chosen way and checks what the crash filter leaves behind: the
 * dump file, the text on the error output and the signal the child dies of. The tests that crash a
 * child go through startCrash(), which runs platform_helper in a temporary folder; whatever lies
 * at the dump's place must be put there before that call, and the dump is read only after the
 * child has ended. Crashing in a separate process keeps the test program alive and its own signal
 * handlers untouched. The last test starts no child: it asks the dynamic loader which module
 * defines the signal functions.
 */
#include "platform/CrashFilter.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <dlfcn.h>
#include <sys/stat.h>

class tst_CrashFilter : public QObject
{
    Q_OBJECT
private slots:
    void faultLeavesDumpAndDiesBySignal_data();
    void faultLeavesDumpAndDiesBySignal();
    void pipeAtTheDumpsPlaceDoesNotHoldTheCrash();
    void dumpIsANewPrivateFile_data();
    void dumpIsANewPrivateFile();
    void libraryLeavesTheSignalFunctionsToTheCLibrary_data();
    void libraryLeavesTheSignalFunctionsToTheCLibrary();

private:
    // Starts the helper in `folder` to crash the way `fault` says, with the filter
    // locked and kept.
    static void startCrash(QProcess& child, const QString& folder, const QString& fault,
                           const QString& lock = QStringLiteral("lock"),
                           const QString& library = QStringLiteral("keep"));
};

// Only starts the child; the caller waits for it and judges how it ended. The three words go to
// the helper in the order it reads them: fault, lock, library. The helper accepts "crash" only
// with exactly three words after it, otherwise it prints its usage and exits with 2, which the
// tests see as a normal exit and not a crash.
void tst_CrashFilter::startCrash(QProcess& child, const QString& folder, const QString& fault,
                                 const QString& lock, const QString& library)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Let the program's filter, not the sanitizer's, handle the faults.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       QStringLiteral("detect_leaks=0:allow_user_segv_handler=1:handle_segv=0:"
                                      "handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:"
                                      "handle_abort=0"));
    child.setProcessEnvironment(environment);
    // The dump is expected in the child's working directory, which is why the tests build its path
    // from the same folder.
    child.setWorkingDirectory(folder);
    // The helper has to be built into the same folder as this test program.
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platform_helper"),
                {QStringLiteral("crash"), fault, lock, library});
}

void tst_CrashFilter::faultLeavesDumpAndDiesBySignal_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("lock");
    QTest::addColumn<QString>("library");
    // Used twice: as the signal that must end the child and as the number that must stand in the
    // dump.
    QTest::addColumn<int>("signalNumber");
    // False means that the filter must not have run, so the earlier file has to be found
    // unchanged.
    QTest::addColumn<bool>("dumpExpected");

    QTest::newRow("segmentation fault") << "segv"
                                        << "lock"
                                        << "keep" << SIGSEGV << true;
    // The helper's main thread is waiting in join() while the other one faults, so the filter has
    // to work on a thread that did not install it.
    QTest::newRow("segmentation fault on another thread") << "segv-thread"
                                                          << "lock"
                                                          << "keep" << SIGSEGV << true;
    QTest::newRow("abort") << "abort"
                           << "lock"
                           << "keep" << SIGABRT << true;
    // The helper raises this signal itself instead of doing faulty arithmetic, so no fault address
    // belongs to it.
    QTest::newRow("floating-point exception") << "fpe"
                                              << "lock"
                                              << "keep" << SIGFPE << true;
    // The helper uses __builtin_trap(), which is an illegal instruction on x86; other processors
    // may end with another signal.
    QTest::newRow("illegal instruction") << "ill"
                                         << "lock"
                                         << "keep" << SIGILL << true;
    // After locking, the helper sets the default action through both signal() and sigaction(). A
    // dump shows that neither call displaced the filter.
    QTest::newRow("locked filter outlives a library's replacement") << "segv"
                                                                    << "lock"
                                                                    << "replace" << SIGSEGV << true;
    // The counterpart of the row above: the same calls without the lock do take effect, so the
    // child dies of the same signal but writes no dump. It shows that the lock makes the
    // difference.
    QTest::newRow("unlocked filter is replaced by a library") << "segv"
                                                              << "nolock"
                                                              << "replace" << SIGSEGV << false;
}

void tst_CrashFilter::faultLeavesDumpAndDiesBySignal()
{
    QFETCH(QString, fault);
    QFETCH(QString, lock);
    QFETCH(QString, library);
    QFETCH(int, signalNumber);
    QFETCH(bool, dumpExpected);

    QTemporaryDir workDir;
    QVERIFY(workDir.isValid());
    const QString dumpPath =
        workDir.filePath(QString::fromLatin1(kova::platform::CrashFilter::kDumpFileName));
    {
        // A dump of an earlier crash is overwritten.
        QFile earlier(dumpPath);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, so the text is on disk before the child
        // starts.
        earlier.write("earlier crash\n");
    }

    QProcess child;
    startCrash(child, workDir.path(), fault, lock, library);
    QVERIFY2(child.waitForFinished(60000), "the child did not end");
    const QByteArray errors = child.readAllStandardError();

    // The filter must let the signal end the program after the dump. An exit() from the handler
    // would show up as NormalExit.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // On Unix, QProcess gives the number of the signal as the exit code of a crashed child.
    QCOMPARE(child.exitCode(), signalNumber);

    QFile dump(dumpPath);
    // Opening succeeds even if the filter wrote nothing, because the test made the file itself;
    // only the text tells the cases apart.
    QVERIFY(dump.open(QIODevice::ReadOnly));
    const QByteArray text = dump.readAll();
    if (!dumpExpected) {
        QCOMPARE(text, QByteArray("earlier crash\n"));
        return;
    }
    QVERIFY2(!text.contains("earlier crash"), text.constData());
    // The name is the one the helper passes to CrashFilter::install().
    QVERIFY2(text.startsWith("platform_helper crash dump\n"), text.left(200).constData());
    QVERIFY(text.contains("signal: " + QByteArray::number(signalNumber) + " ("));
    QVERIFY(text.contains("\nthread: "));
    QVERIFY(text.contains("\nbacktrace:\n"));
    // The backtrace names the helper's frames; the map resolves them.
    QVERIFY(text.contains("platform_helper("));
    QVERIFY(text.contains("\nmemory map:\n"));
    // The kernel's label for the main thread's stack, which stands near the end of the map, so the
    // map was not cut off early.
    QVERIFY(text.contains("[stack]"));
    // 0x10 is the address the helper writes to, on the main thread or on the other one.
    if (signalNumber == SIGSEGV)
        QVERIFY(text.contains("fault address: 0x10\n"));
    QVERIFY2(errors.contains("Fatal Error"), errors.constData());
}

void tst_CrashFilter::pipeAtTheDumpsPlaceDoesNotHoldTheCrash()
{
    // A pipe no one reads where the dump goes: writing the dump would wait for ever,
    // and the crashed program would hang instead of ending.
    QTemporaryDir workDir;
    QVERIFY(workDir.isValid());
    const QByteArray dumpPath = QFile::encodeName(
        workDir.filePath(QString::fromLatin1(kova::platform::CrashFilter::kDumpFileName)));
    // Opening a pipe for writing normally blocks until someone opens it for reading, and here
    // nobody does.
    QCOMPARE(::mkfifo(dumpPath.constData(), 0600), 0);

    QProcess child;
    startCrash(child, workDir.path(), QStringLiteral("segv"));
    // The time limit is the real check: a filter stuck on the pipe would never let the child end.
    QVERIFY2(child.waitForFinished(60000), "the crashed child hangs");
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(child.exitCode(), SIGSEGV);
    // The dump file is not looked at here, since reading a pipe without a writer could hang the
    // test in turn. The report on the error output must still come.
    QVERIFY(child.readAllStandardError().contains("Fatal Error"));
}

void tst_CrashFilter::dumpIsANewPrivateFile_data()
{
    QTest::addColumn<bool>("link"); // else an earlier dump others may read
    QTest::newRow("an earlier dump others may read") << false;
    // Writing through the link would destroy the file it points to.
    QTest::newRow("a link to another file") << true;
}

void tst_CrashFilter::dumpIsANewPrivateFile()
{
    QFETCH(bool, link);
    QTemporaryDir workDir;
    QVERIFY(workDir.isValid());
    const QString dumpPath =
        workDir.filePath(QString::fromLatin1(kova::platform::CrashFilter::kDumpFileName));
    const QString other = workDir.filePath(QStringLiteral("other.txt"));
    {
        // Without a link this file is the earlier dump itself; with one it is the file the link
        // will point to.
        QFile file(link ? other : dumpPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
        // Mode 0644 on purpose: a filter that merely emptied and reused the file would keep this
        // mode and fail the check for 0600 below.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    if (link)
        QVERIFY(QFile::link(other, dumpPath));

    QProcess child;
    startCrash(child, workDir.path(), QStringLiteral("segv"));
    QVERIFY2(child.waitForFinished(60000), "the child did not end");
    QCOMPARE(child.exitCode(), SIGSEGV);

    struct stat status = {};
    // lstat() looks at the link itself. stat() would follow it, and a link still in place would
    // pass as a regular file.
    QCOMPARE(::lstat(QFile::encodeName(dumpPath).constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    QCOMPARE(status.st_mode & 0777, mode_t(0600));
    QFile written(dumpPath);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith("platform_helper crash dump\n"));
    // The link must have been replaced, not followed, so its target keeps its text.
    if (link) {
        QFile untouched(other);
        QVERIFY(untouched.open(QIODevice::ReadOnly));
        QCOMPARE(untouched.readAll(), QByteArray("kept\n"));
    }
}

void tst_CrashFilter::libraryLeavesTheSignalFunctionsToTheCLibrary_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("sigaction") << QByteArray("sigaction");
    QTest::newRow("signal") << QByteArray("signal");
}

void tst_CrashFilter::libraryLeavesTheSignalFunctionsToTheCLibrary()
{
    // Only the program that locks its filter stands in front of the C library's
    // functions; the filter's library, which every program and test loads, defines
    // neither. Looked up from the library (from this program where the library is
    // linked into it), a definition of its own would come first.
    QFETCH(QByteArray, name);
    Dl_info filter{};
    // dladdr() tells which loaded module an address lies in; dli_fbase, the module's load address,
    // serves as its identity in the comparisons below.
    QVERIFY(dladdr(reinterpret_cast<void*>(&kova::platform::CrashFilter::install), &filter));
    Dl_info program{};
    QVERIFY(dladdr(static_cast<const void*>(&tst_CrashFilter::staticMetaObject), &program));
    // Equal load addresses mean that the filter is linked into this program and there is no
    // separate library to open.
    const bool inProgram = filter.dli_fbase == program.dli_fbase;
    // RTLD_NOLOAD only returns a handle to a module that is already loaded and never loads a
    // second one. A null name stands for the program itself.
    void* library = dlopen(inProgram ? nullptr : filter.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    QVERIFY2(library, dlerror());
    // The search begins in the module of the handle and goes on to its dependencies, so the C
    // library's function is found only if the module has none of its own.
    void* function = dlsym(library, name.constData());
    QVERIFY(function);
    Dl_info definition{};
    QVERIFY(dladdr(function, &definition));
    QVERIFY2(definition.dli_fbase != filter.dli_fbase, definition.dli_fname);
    // Gives back only the reference taken by dlopen(); the module stays loaded.
    dlclose(library);
}

QTEST_GUILESS_MAIN(tst_CrashFilter)
#include "tst_crashfilter.moc"
