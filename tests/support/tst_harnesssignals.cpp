// The harnesses ended by SIGTERM or SIGINT (Ctrl+C) clean up as on a normal end: the
// emulator's state folder and the device library's data folder they made in the
// temporary directory are gone, and they end normally.
#include <QDir>
#include <QProcess>
#include <QtTest>

#include <csignal>

class TstHarnessSignals : public QObject
{
    Q_OBJECT
private slots:
    void signalEndsLikeANormalEnd_data();
    void signalEndsLikeANormalEnd();
};

namespace {

QStringList entriesOf(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

} // namespace

void TstHarnessSignals::signalEndsLikeANormalEnd_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("signal");

    const struct
    {
        const char* name;
        QStringList arguments;
    } harnesses[] = {
        {"kova-pageharness", {QStringLiteral("2")}},
        {"kova-gridharness", {QStringLiteral("1")}},
        {"kova-timelineharness", {}},
    };
    for (const auto& h : harnesses) {
        QTest::addRow("%s, SIGTERM", h.name)
            << QString::fromLatin1(h.name) << h.arguments << int(SIGTERM);
        QTest::addRow("%s, SIGINT", h.name)
            << QString::fromLatin1(h.name) << h.arguments << int(SIGINT);
    }
}

void TstHarnessSignals::signalEndsLikeANormalEnd()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, signal);

    // The harness's temporary directory: one of this test's own, empty. (Qt's runtime
    // directory, which Qt would otherwise make there, is another.)
    QTemporaryDir temporary;
    QTemporaryDir runtime;
    QVERIFY(temporary.isValid() && runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess harness;
    harness.setProcessEnvironment(environment);
    harness.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    harness.start(qEnvironmentVariable("KOVA_PROGRAM_DIR") + QLatin1Char('/') + program, arguments);
    QVERIFY2(harness.waitForStarted(30000), qPrintable(harness.errorString()));
    QByteArray output;
    const QByteArray ready = program.toUtf8() + ": ready";
    const auto readyOrEnded = [&] {
        output += harness.readAllStandardOutput();
        return output.contains(ready) || harness.state() == QProcess::NotRunning;
    };
    QTRY_VERIFY_WITH_TIMEOUT(readyOrEnded(), 120000);
    QVERIFY2(output.contains(ready), output.constData());
    QVERIFY2(!entriesOf(temporary.path()).isEmpty(), "the harness made nothing to clean up");

    QCOMPARE(::kill(pid_t(harness.processId()), signal), 0);
    QVERIFY(harness.waitForFinished(60000));
    QCOMPARE(harness.exitStatus(), QProcess::NormalExit);
    QCOMPARE(harness.exitCode(), 0);
    QCOMPARE(entriesOf(temporary.path()), QStringList());
}

QTEST_GUILESS_MAIN(TstHarnessSignals)
#include "tst_harnesssignals.moc"
