// The library's start over its data folder: a store that will not open stops the
// start, is named, and is left exactly as it was; the next good start names nothing.
// The record index, which grows with every day recorded, is checked whole after the
// start: damaged past its first page it is named then, and left as it was.
#include "TelvoTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstring>

class TelvoStartTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storeThatWillNotOpenStopsTheStart_data();
    void storeThatWillNotOpenStopsTheStart();
    void dataFolderThatCannotBeMadeStopsTheStart();
    void damagedRecordIndexIsNamedAfterTheStart();

private:
    static QString initFailure();
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

void TelvoStartTest::init()
{
    m_env = std::make_unique<TelvoTestEnvironment>();
    // A first start makes the stores; the test then damages one of them.
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    Telvo_Client_UnInit();
}

void TelvoStartTest::cleanup()
{
    Telvo_Client_UnInit();
    m_env.reset();
}

QString TelvoStartTest::initFailure()
{
    // The path the last start names; empty when it names none, and then the answer
    // must be 0 with an empty path.
    char path[1024];
    std::memset(path, 0x55, sizeof path);
    const int result = Telvo_Client_GetInitFailure(path, int(sizeof path));
    const QString text = QFile::decodeName(path);
    if (result == TELVO_OK || (result == 0 && text.isEmpty()))
        return text;
    return QStringLiteral("answer %1 with \"%2\"").arg(result).arg(text);
}

void TelvoStartTest::storeThatWillNotOpenStopsTheStart_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<int>("from");   // first byte overwritten
    QTest::addColumn<int>("length"); // -1: to the end of the file
    for (const char* store : {"TelvoDevices.db", "TelvoUsers.db", "TelvoLog.db", "TelvoLocal.db",
                              "TelvoPictures.db", "TelvoRecordIndex.db"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 is no database").arg(store)))
            << store << 0 << 4096;
        // The first page whole, so that the file opens: its tables' pages are damaged.
        if (QLatin1String(store) != QLatin1String("TelvoRecordIndex.db"))
            QTest::newRow(qPrintable(QStringLiteral("%1 damaged past its first page").arg(store)))
                << store << 4096 << -1;
    }
}

void TelvoStartTest::storeThatWillNotOpenStopsTheStart()
{
    QFETCH(QString, store);
    QFETCH(int, from);
    QFETCH(int, length);
    const QString path = m_env->dataDir() + QLatin1Char('/') + store;
    QByteArray bytes;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        bytes = file.readAll();
        if (length < 0)
            length = bytes.size() - from;
        QVERIFY2(length > 0, "the store has no page past the first");
        if (bytes.size() < from + length)
            bytes.resize(from + length);
        bytes.replace(from, length, QByteArray(length, char(0xA5)));
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_ERR_FAILED));
    QCOMPARE(initFailure(), path);
    // Nothing to work with: the calls refuse rather than answer from no store.
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_ERR_FAILED));
    // The damaged file stays for whoever can mend it.
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll() == bytes);

    // Once the store is whole again (here: gone, so made anew) the library starts,
    // and the failure is forgotten.
    after.close();
    QVERIFY(QFile::remove(path));
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    QCOMPARE(initFailure(), QString());
}

void TelvoStartTest::dataFolderThatCannotBeMadeStopsTheStart()
{
    // A file stands where the data folder has to be.
    const QString blocked = m_env->dataDir() + QStringLiteral("/blocked");
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = blocked + QStringLiteral("/Telvo");
    const QByteArray previous = qgetenv("TELVO_DATA_DIR");
    qputenv("TELVO_DATA_DIR", QFile::encodeName(folder));
    const int result = Telvo_Client_Init(0, nullptr, nullptr);
    const QString failure = initFailure();
    qputenv("TELVO_DATA_DIR", previous);
    QCOMPARE(result, int(TELVO_ERR_FAILED));
    QCOMPARE(failure, folder);
}

void TelvoStartTest::damagedRecordIndexIsNamedAfterTheStart()
{
    const QString path = m_env->dataDir() + QStringLiteral("/TelvoRecordIndex.db");
    QByteArray bytes;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        bytes = file.readAll();
        QVERIFY2(bytes.size() > 4096, "the index has no page past the first");
        bytes.replace(4096, bytes.size() - 4096, QByteArray(bytes.size() - 4096, char(0xA5)));
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    TelvoEventRecorder events;
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &events), int(TELVO_OK));
    QCOMPARE(initFailure(), QString());
    TelvoEvent told;
    QVERIFY(events.waitFor([](const TelvoEvent& e) { return e.is(telvo::MessageEvent::Text); },
                           30000, &told));
    QVERIFY2(QString::fromUtf8(told.data).contains(path), told.data.constData());
    // The rest of the library works; the index answers nothing.
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    QCOMPARE(Telvo_Client_CountRecordByDate(dateNumber(QDate::currentDate())), 0);
    Telvo_Client_UnInit();
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll() == bytes);
}

QTEST_GUILESS_MAIN(TelvoStartTest)
#include "tst_telvostart.moc"
