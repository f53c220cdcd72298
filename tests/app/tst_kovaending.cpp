// The real KOVA recording two emulated cameras, ended by the system at several moments:
// SIGTERM, SIGINT and SIGHUP take the normal way out (recording stopped, its files entered
// in the local store, settings written, exit code 0); when its display goes away, as at a
// log-out, Qt ends it from inside its event loop, and the files are entered all the same;
// after SIGKILL the next start enters what the killed run left. Either way every record
// file on disk is in the index and plays. And whatever the run wrote is private to the
// user.

#include "RecordingProgramDir.h"
#include "ScreenFixture.h"
#include "StoredRecordFiles.h"

#include "telvo/TelvoClient.h"

#include <QDate>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

int mode(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Packets read and pictures decoded by FFmpeg from a record file; -1 when it cannot open it.
QPair<int, int> playBack(const QString& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return {-1, -1};
    avformat_find_stream_info(format, nullptr);
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (video >= 0)
        avcodec_parameters_to_context(context, format->streams[video]->codecpar);
    context->thread_count = 1;
    avcodec_open2(context, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int packets = 0;
    int pictures = 0;
    const auto drain = [&] {
        while (avcodec_receive_frame(context, frame) == 0)
            ++pictures;
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == video) {
            ++packets;
            avcodec_send_packet(context, packet);
            drain();
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(context, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return {packets, pictures};
}

// An X server of the test's own, held by the script the screen tests run on
// (cmake/run-on-xvfb.sh) for a command that only says where the server is and waits.
// KOVA shows on it as on a user's display; ending the script stops the server, which
// ends the session as a log-out does. Only clients with the run's cookie may connect.
class OwnDisplay
{
public:
    ~OwnDisplay() { stop(); }

    static bool available()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
    }

    bool start()
    {
        m_holder.start(
            QString::fromUtf8(qgetenv("KOVA_SOURCE_DIR")) + QStringLiteral("/cmake/run-on-xvfb.sh"),
            {QStringLiteral("-screen 0 1024x768x24"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("echo \"$DISPLAY $XAUTHORITY\"; exec sleep 86400")});
        // The command's line comes once the server accepts clients.
        QElapsedTimer timer;
        timer.start();
        while (!m_holder.canReadLine() && timer.elapsed() < 60000) {
            if (m_holder.state() == QProcess::NotRunning)
                return false;
            m_holder.waitForReadyRead(500);
        }
        const QString line = QString::fromLocal8Bit(m_holder.readLine().trimmed());
        const int space = line.indexOf(QLatin1Char(' '));
        if (space <= 0)
            return false;
        m_display = line.left(space);
        m_authority = line.mid(space + 1);
        return true;
    }

    void addTo(QProcessEnvironment& environment) const
    {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("XAUTHORITY"), m_authority);
    }

    void stop()
    {
        if (m_holder.state() == QProcess::NotRunning)
            return;
        m_holder.terminate();
        if (!m_holder.waitForFinished(30000)) {
            m_holder.kill();
            m_holder.waitForFinished(10000);
        }
    }

private:
    QProcess m_holder;
    QString m_display;
    QString m_authority;
};

} // namespace

class tst_KovaEnding : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void endedWhileRecording_data();
    void endedWhileRecording();
    void endedAtTheLoginDialog();

private:
    // A program directory whose library knows both cameras (windows 0 and 1) and
    // records into <dir>/records; admin logs in by itself, the password remembered.
    bool prepare(TestProgramDir& dir, bool automaticLogin);
    QProcessEnvironment environment(const TestProgramDir& dir) const;
    bool startKova(TestProgramDir& dir, ProgramRun& run, const QString& waitFor,
                   const QProcessEnvironment& environment);

    DevsimProcess m_sim{DevsimOptions(2, 1)};
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

void tst_KovaEnding::initTestCase()
{
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim);
}

QProcessEnvironment tst_KovaEnding::environment(const TestProgramDir& dir) const
{
    return recordingEnvironment(dir);
}

bool tst_KovaEnding::prepare(TestProgramDir& dir, bool automaticLogin)
{
    return prepareRecordingProgramDir(dir, m_sim, automaticLogin);
}

bool tst_KovaEnding::startKova(TestProgramDir& dir, ProgramRun& run, const QString& waitFor,
                               const QProcessEnvironment& environment)
{
    run.start(dir.filePath(QStringLiteral("KOVA")), {}, environment, dir.path());
    QElapsedTimer timer;
    timer.start();
    while (!run.output().contains(waitFor) && timer.elapsed() < kMainProgramStartTimeoutMs) {
        if (run.process().state() == QProcess::NotRunning)
            return false;
        run.process().waitForReadyRead(500);
    }
    return run.output().contains(waitFor);
}

void tst_KovaEnding::endedWhileRecording_data()
{
    QTest::addColumn<int>("signalNumber"); // 0: the display goes away instead
    QTest::addColumn<int>("recordedKB");   // each file at least this large before the end

    QTest::newRow("SIGTERM as recording begins") << int(SIGTERM) << 0;
    QTest::newRow("SIGTERM after recording a while") << int(SIGTERM) << 400;
    QTest::newRow("SIGINT after recording a while") << int(SIGINT) << 400;
    QTest::newRow("SIGHUP after recording a while") << int(SIGHUP) << 400;
    QTest::newRow("display gone after recording a while") << 0 << 400;
    QTest::newRow("SIGKILL as recording begins") << int(SIGKILL) << 0;
    QTest::newRow("SIGKILL after recording a while") << int(SIGKILL) << 400;
}

void tst_KovaEnding::endedWhileRecording()
{
    QFETCH(int, signalNumber);
    QFETCH(int, recordedKB);

    const bool displayGoes = signalNumber == 0;
    OwnDisplay display;
    if (displayGoes) {
        if (!OwnDisplay::available()) {
            ScreenFixture::reportNoXServer(__FILE__, __LINE__);
            return;
        }
        QVERIFY(display.start());
    }

    TestProgramDir dir;
    QVERIFY(prepare(dir, true));
    QProcessEnvironment programEnvironment = environment(dir);
    if (displayGoes)
        display.addTo(programEnvironment);
    const QString records = dir.filePath(QStringLiteral("records"));
    const QDate firstDay = QDate::currentDate(); // the run may go on past midnight
    {
        ProgramRun run;
        QVERIFY2(startKova(dir, run, kMainWindowShownText, programEnvironment),
                 qPrintable(run.output()));
        // Both cameras record (the program starts recording on every start).
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                const QStringList files = recordFilesIn(records);
                if (files.size() < 2)
                    return false;
                for (const QString& file : files)
                    if (QFileInfo(file).size() <= qint64(recordedKB) * 1024)
                        return false;
                return true;
            }(),
            qPrintable(run.output()), 60000);
        if (displayGoes)
            display.stop();
        else
            QCOMPARE(::kill(pid_t(run.process().processId()), signalNumber), 0);
        QVERIFY(run.process().waitForFinished(60000));
        if (signalNumber == SIGKILL) {
            QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
        } else {
            QVERIFY2(run.process().exitStatus() == QProcess::NormalExit, qPrintable(run.output()));
            QVERIFY2(!run.output().contains(QLatin1String("runtime error")),
                     qPrintable(run.output()));
            if (displayGoes) {
                // Qt's own end, with its own exit code.
                QVERIFY2(run.process().exitCode() == 1, qPrintable(run.output()));
                QVERIFY2(run.output().contains(QLatin1String("The X11 connection broke")),
                         qPrintable(run.output()));
            } else {
                QCOMPARE(run.process().exitCode(), 0);
                QVERIFY2(
                    run.output().contains(QStringLiteral("Ending on signal %1").arg(signalNumber)),
                    qPrintable(run.output()));
                // The normal way out: settings written.
                QCOMPARE(dir.setting(QStringLiteral("Login/ClientStatus")).toInt(), 3);
            }
            // Either way the files are entered at once.
            QCOMPARE(QStringList(storedRecordFiles(dir.path()).keys()), recordFilesIn(records));
            // The system ended it: the computer stays on although the user asked to
            // power off at exit.
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("shutdown"))));
        }
    }
    const QStringList onDisk = recordFilesIn(records);
    QVERIFY(onDisk.size() >= 2);
    if (signalNumber == SIGKILL) // the killed run closed nothing
        QVERIFY(storedRecordFiles(dir.path()).size() < onDisk.size());

    // The next start of the library: it enters them on a thread of its own.
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    QTRY_COMPARE_WITH_TIMEOUT(QStringList(storedRecordFiles(dir.path()).keys()),
                              recordFilesIn(records), 30000);
    QSet<QString> listed;
    for (const Telvo_RecordInfo& record : localRecordsFrom(firstDay))
        listed.insert(QFile::decodeName(record.path));
    Telvo_Client_UnInit();

    const QMap<QString, StoredRecordFile> index = storedRecordFiles(dir.path());
    const QStringList afterStart = recordFilesIn(records);
    QCOMPARE(QStringList(index.keys()), afterStart);
    for (const QString& file : afterStart) {
        QVERIFY2(listed.contains(file), qPrintable(file));
        const StoredRecordFile entry = index.value(file);
        QCOMPARE(entry.bytes, QFileInfo(file).size());
        QVERIFY(entry.end > entry.begin);
        const QPair<int, int> played = playBack(file);
        QVERIFY2(played.first > 0, qPrintable(file));
        QCOMPARE(played.second, played.first); // every frame a picture
    }

    // What the run wrote is the user's alone: settings of the program and of the user,
    // the library's stores and log, the records, the key of the remembered password.
    QVERIFY(!dir.setting(QStringLiteral("Login/Password")).toString().isEmpty());
    const QStringList expected = {
        QStringLiteral("Config.ini"),      QStringLiteral("User"),
        QStringLiteral("User/admin"),      QStringLiteral("User/admin/Config.ini"),
        QStringLiteral("TelvoLocal.db"),   QStringLiteral("TelvoLog.db"),
        QStringLiteral("TelvoDevices.db"), QStringLiteral("TelvoUsers.db"),
        QStringLiteral("records"),         QStringLiteral("records/KovaRecord"),
        QStringLiteral("home/KOVA"),       QStringLiteral("home/KOVA/password.key"),
    };
    for (const QString& name : expected)
        QVERIFY2(QFileInfo::exists(dir.filePath(name)), qPrintable(name));
    int checked = 0;
    QDirIterator it(dir.path(),
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isSymLink() || info.fileName() == QLatin1String("KOVA"))
            continue; // the program and its data, linked in by the test
        QCOMPARE(QString::number(mode(path), 8) + QLatin1Char(' ') + path,
                 QString::number(info.isDir() ? 0700 : 0600, 8) + QLatin1Char(' ') + path);
        ++checked;
    }
    QVERIFY(checked >= expected.size() + onDisk.size());
}

void tst_KovaEnding::endedAtTheLoginDialog()
{
    TestProgramDir dir;
    QVERIFY(prepare(dir, false));
    ProgramRun run;
    run.start(dir.filePath(QStringLiteral("KOVA")), {}, environment(dir), dir.path());
    // Status 1: the library is open and the login dialog comes (or is there).
    QTRY_VERIFY_WITH_TIMEOUT(dir.setting(QStringLiteral("Login/ClientStatus")).toInt() == 1 ||
                                 run.process().state() == QProcess::NotRunning,
                             kMainProgramStartTimeoutMs);
    QVERIFY2(run.process().state() == QProcess::Running, qPrintable(run.output()));
    run.process().terminate();
    QVERIFY(run.process().waitForFinished(60000));
    QVERIFY2(run.process().exitStatus() == QProcess::NormalExit, qPrintable(run.output()));
    QCOMPARE(run.process().exitCode(), 0);
    QVERIFY2(run.output().contains(QStringLiteral("Ending on signal %1").arg(SIGTERM)),
             qPrintable(run.output()));
    // As a cancelled login: nobody logged in, nothing recorded, the computer left on.
    QVERIFY(!run.output().contains(QStringLiteral("Logged in as")));
    QCOMPARE(dir.setting(QStringLiteral("Login/ClientStatus")).toInt(), 1);
    QVERIFY(recordFilesIn(dir.filePath(QStringLiteral("records"))).isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("shutdown"))));
}

QTEST_GUILESS_MAIN(tst_KovaEnding)
#include "tst_kovaending.moc"
