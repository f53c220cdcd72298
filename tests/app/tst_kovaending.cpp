// The real KOVA recording two emulated cameras, ended by the system at several moments:
// SIGTERM, SIGINT and SIGHUP take the normal way out (recording stopped, its files entered
// in the local store, settings written, exit code 0); after SIGKILL the next start enters
// what the killed run left. Either way every record file on disk is in the index and
// plays. And whatever the run wrote is private to the user.

#include "DevsimProcess.h"
#include "RecordDays.h"
#include "tests/common/TestProgramDir.h"

#include "telvo/TelvoClient.h"

#include <QDate>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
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

struct IndexedFile
{
    qint64 begin = 0;
    qint64 end = 0;
    qint64 bytes = 0;
};

// The files recorded on this PC that the library's local store holds, read straight
// from it while no program has it open.
QMap<QString, IndexedFile> indexedFiles(const QString& dataDir)
{
    QMap<QString, IndexedFile> files;
    const QString connection = QStringLiteral("index-%1").arg(QDateTime::currentMSecsSinceEpoch());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dataDir + QStringLiteral("/TelvoLocal.db"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT path, begin_time, end_time, bytes FROM record_files"));
            while (q.next())
                files.insert(
                    q.value(0).toString(),
                    {q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong()});
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return files;
}

QStringList recordFiles(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.h264")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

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
    bool startKova(TestProgramDir& dir, ProgramRun& run, const QString& waitFor);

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
    QProcessEnvironment environment = dir.environment();
    environment.insert(QStringLiteral("TELVO_DATA_DIR"), dir.path());
    // The user's key of the remembered password goes to <dir>/home (TestProgramDir).
    return environment;
}

bool tst_KovaEnding::prepare(TestProgramDir& dir, bool automaticLogin)
{
    if (!dir.isValid() || !dir.linkProgramData() ||
        !dir.addProgram(TestProgramDir::builtProgramDir() + QStringLiteral("/KOVA"),
                        QStringLiteral("KOVA")))
        return false;
    dir.writeSetting(QStringLiteral("Mode/TestMode"), 1024);
    dir.writeSetting(QStringLiteral("Login/AutoLogin"), automaticLogin);
    dir.writeSetting(QStringLiteral("Login/Save"), true);
    dir.writeSetting(QStringLiteral("Login/User"), QStringLiteral("admin"));
    // Ending by a signal never powers the computer off; should it, only a marker is made.
    dir.writeSetting(
        QStringLiteral("System/ShutdownCommand"),
        QStringList{QStringLiteral("touch"), dir.filePath(QStringLiteral("shutdown"))});
    QFile::setPermissions(dir.filePath(QStringLiteral("Config.ini")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                              QFile::ReadOther);
    {
        QSettings user(dir.filePath(QStringLiteral("User/admin/Config.ini")), QSettings::IniFormat);
        user.setValue(QStringLiteral("Local/shutdown"), true);
    }

    // The library of the program directory: both cameras, recording into <dir>/records.
    qputenv("TELVO_DATA_DIR", QFile::encodeName(dir.path()));
    if (Telvo_Client_Init(0, nullptr, nullptr) != TELVO_OK)
        return false;
    bool ok = Telvo_Client_UserLogin("admin", "", 0) == TELVO_OK;
    for (int i = 0; i < 2 && ok; ++i)
        ok = Telvo_Client_AddDeviceByID(m_sim.addressKey(i).toUtf8().constData(), "admin", "", 0,
                                        "", 0) > 0;
    Telvo_RecordSettings settings = {};
    settings.reserveMB = 1;
    settings.packMinutes = 10;
    settings.pathCount = 1;
    qstrncpy(settings.paths[0], QFile::encodeName(dir.filePath(QStringLiteral("records"))),
             sizeof settings.paths[0]);
    ok = ok && Telvo_Client_SetRecordSettings(&settings) == TELVO_OK;
    ok = ok && Telvo_Client_GetDeviceIDByWnd(0) > 0 && Telvo_Client_GetDeviceIDByWnd(1) > 0;
    Telvo_Client_UnInit();
    return ok;
}

bool tst_KovaEnding::startKova(TestProgramDir& dir, ProgramRun& run, const QString& waitFor)
{
    run.start(dir.filePath(QStringLiteral("KOVA")), {}, environment(dir), dir.path());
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
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("recordedKB"); // each file at least this large before the signal

    QTest::newRow("SIGTERM as recording begins") << int(SIGTERM) << 0;
    QTest::newRow("SIGTERM after recording a while") << int(SIGTERM) << 400;
    QTest::newRow("SIGINT after recording a while") << int(SIGINT) << 400;
    QTest::newRow("SIGHUP after recording a while") << int(SIGHUP) << 400;
    QTest::newRow("SIGKILL as recording begins") << int(SIGKILL) << 0;
    QTest::newRow("SIGKILL after recording a while") << int(SIGKILL) << 400;
}

void tst_KovaEnding::endedWhileRecording()
{
    QFETCH(int, signalNumber);
    QFETCH(int, recordedKB);

    TestProgramDir dir;
    QVERIFY(prepare(dir, true));
    const QString records = dir.filePath(QStringLiteral("records"));
    const QDate firstDay = QDate::currentDate(); // the run may go on past midnight
    {
        ProgramRun run;
        QVERIFY2(startKova(dir, run, kMainWindowShownText), qPrintable(run.output()));
        // Both cameras record (the program starts recording on every start).
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                const QStringList files = recordFiles(records);
                if (files.size() < 2)
                    return false;
                for (const QString& file : files)
                    if (QFileInfo(file).size() <= qint64(recordedKB) * 1024)
                        return false;
                return true;
            }(),
            qPrintable(run.output()), 60000);
        QCOMPARE(::kill(pid_t(run.process().processId()), signalNumber), 0);
        QVERIFY(run.process().waitForFinished(60000));
        if (signalNumber == SIGKILL) {
            QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
        } else {
            QVERIFY2(run.process().exitStatus() == QProcess::NormalExit, qPrintable(run.output()));
            QCOMPARE(run.process().exitCode(), 0);
            QVERIFY2(run.output().contains(QStringLiteral("Ending on signal %1").arg(signalNumber)),
                     qPrintable(run.output()));
            // The normal way out: settings written, files entered at once.
            QCOMPARE(dir.setting(QStringLiteral("Login/ClientStatus")).toInt(), 3);
            QCOMPARE(QStringList(indexedFiles(dir.path()).keys()), recordFiles(records));
            // The system ended it: the computer stays on although the user asked to
            // power off at exit.
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("shutdown"))));
        }
    }
    const QStringList onDisk = recordFiles(records);
    QVERIFY(onDisk.size() >= 2);
    if (signalNumber == SIGKILL) // the killed run closed nothing
        QVERIFY(indexedFiles(dir.path()).size() < onDisk.size());

    // The next start of the library.
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    QSet<QString> listed;
    for (const Telvo_RecordInfo& record : localRecordsFrom(firstDay))
        listed.insert(QFile::decodeName(record.path));
    Telvo_Client_UnInit();

    const QMap<QString, IndexedFile> index = indexedFiles(dir.path());
    QCOMPARE(QStringList(index.keys()), recordFiles(records));
    for (const QString& file : recordFiles(records)) {
        QVERIFY2(listed.contains(file), qPrintable(file));
        const IndexedFile entry = index.value(file);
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
    QVERIFY(recordFiles(dir.filePath(QStringLiteral("records"))).isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("shutdown"))));
}

QTEST_GUILESS_MAIN(tst_KovaEnding)
#include "tst_kovaending.moc"
