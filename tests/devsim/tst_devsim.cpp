// The emulator as a program: its command line, its records at their exact
// sizes with sensible defaults, its identities kept in the state folder, and
// a clean stop on SIGTERM.
#include "DevsimProcess.h"
#include "devsim/control/DevsimControl.h"
#include "telvo/wire/ConfigTypes.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>

// Runs the emulator program and checks it from outside: through its exit code and output, its
// control interface and a plain TCP connection. Each test that needs a running emulator starts its
// own DevsimProcess, so the tests share no state and can run in any order. The last test needs no
// process: it checks takeData() and lineWithData(), the two helpers that take a record's bytes out
// of a control line and put them back.
class DevsimTest : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void everyRecordHasItsExactSize();
    void defaultsDescribeTheDevice();
    void identitiesSurviveARestart();
    void peerThatNeverLogsInIsDropped();
    void controlLineDataField_data();
    void controlLineDataField();
};

// Exit code 2 goes with an option value that cannot be used at all, 1 with an address that is well
// formed but IPv6.
void DevsimTest::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--devices";
    QTest::newRow("no devices") << QStringList{"--devices", "0"} << 2 << "--devices must be";
    QTest::newRow("channels not a number")
        << QStringList{"--channels", "many"} << 2 << "--channels must be";
    QTest::newRow("address not IPv4")
        << QStringList{"--address", "::1", "--control-port", "0"} << 1 << "IPv4";
}

void DevsimTest::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QProcess p;
    p.start(DevsimProcess::executable(), args);
    // Also fails when the emulator accepts the arguments and keeps running instead of exiting.
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), exitCode);
    QVERIFY(
        QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).contains(output));
}

void DevsimTest::everyRecordHasItsExactSize()
{
    DevsimProcess sim(DevsimOptions(1, 2));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // Types and sizes come from the wire tables, so a type added there is covered without a change
    // here.
    for (ConfigType type : kova::wire::recordTypes()) {
        for (int channel = 0; channel < 2; ++channel)
            QCOMPARE(sim.control().record(0, channel, type).size(),
                     int(kova::wire::configType(type).size));
    }
    QVERIFY(sim.control().record(0, 2, ConfigType::NetTCPIP).isEmpty());         // no third channel
    QVERIFY(sim.control().record(0, 0, kova::wire::configTypeOf(12)).isEmpty()); // no record
    QVERIFY(sim.stop());
}

void DevsimTest::defaultsDescribeTheDevice()
{
    // Device 1 is examined rather than device 0, so that a record built with the first device's
    // identity would be noticed.
    DevsimProcess sim(DevsimOptions(2, 4));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // The byte order is mixed: the address at 68 and the mask at 72 are big-endian, the port at 84
    // is little-endian. The MAC at 113 is text ending in a zero byte, where the QByteArray
    // constructor stops reading.
    const QByteArray tcpip = sim.control().record(1, 0, ConfigType::NetTCPIP);
    QCOMPARE(QHostAddress(qFromBigEndian<quint32>(tcpip.constData() + 68)).toString(),
             sim.address(1));
    QCOMPARE(QHostAddress(qFromBigEndian<quint32>(tcpip.constData() + 72)).toString(),
             QString("255.0.0.0"));
    QCOMPARE(qFromLittleEndian<qint32>(tcpip.constData() + 84), int(sim.port()));
    QCOMPARE(QByteArray(tcpip.constData() + 113), sim.mac(1).toLatin1());
    const QByteArray info = sim.control().record(1, 0, ConfigType::SystemVersion);
    // The channel count given in DevsimOptions.
    QCOMPARE(qFromLittleEndian<quint32>(info.constData() + 64), 4u);
    QCOMPARE(QByteArray(info.constData() + 184), sim.serial(1).toLatin1());
    const QByteArray abilities = sim.control().record(1, 0, ConfigType::DeviceAbility);
    QCOMPARE(abilities[6], char(1));
    QCOMPARE(abilities[99], char(0));
    const QByteArray rtsp = sim.control().record(1, 0, ConfigType::NetRTSP);
    QCOMPARE(qFromLittleEndian<qint32>(rtsp.constData() + 72), 554);
    QVERIFY(sim.stop());
}

void DevsimTest::identitiesSurviveARestart()
{
    DevsimProcess sim(DevsimOptions(3, 1));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QStringList keys{sim.deviceKey(0), sim.deviceKey(1), sim.deviceKey(2)};
    // The keys must differ from one another; otherwise the comparison after the restart could pass
    // with three equal or empty keys.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 3);
    // SIGTERM: a clean stop with exit code 0.
    QVERIFY(sim.stop());
    QVERIFY(sim.output().contains("kova-devsim: stopped"));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // The inner parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE((QStringList{sim.deviceKey(0), sim.deviceKey(1), sim.deviceKey(2)}), keys);
    // Still three devices: the restart takes up the stored identities and adds none to them.
    QCOMPARE(sim.control().status().value("devices").toArray().size(), 3);
    QVERIFY(sim.stop());
}

void DevsimTest::peerThatNeverLogsInIsDropped()
{
    DevsimProcess sim(DevsimOptions(1, 1));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    QTcpSocket idle;
    idle.connectToHost(sim.address(0), sim.port());
    QVERIFY(idle.waitForConnected(5000));
    // The greeting proves that the device itself has taken the connection, not merely the system's
    // listen queue.
    QVERIFY(idle.waitForReadyRead(5000)); // the greeting
    idle.readAll();
    QElapsedTimer clock;
    // Started after the greeting, so it may read slightly less than the device's own timer; this
    // is why the lower bound is 8 s and not 10. The state is tested first because
    // waitForDisconnected() returns false on a socket that is already closed.
    clock.start();
    // Connected, greeted, never logged in: the device gives up after 10 s.
    QVERIFY(idle.state() == QAbstractSocket::UnconnectedState || idle.waitForDisconnected(20000));
    QVERIFY2(clock.elapsed() >= 8000, qPrintable(QString::number(clock.elapsed())));
    // The device must have dropped the session on its side as well, not only closed the socket.
    QCOMPARE(sim.control()
                 .status()
                 .value("devices")
                 .toArray()
                 .at(0)
                 .toObject()
                 .value("sessions")
                 .toInt(),
             0);
}

void DevsimTest::controlLineDataField_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("rest");
    QTest::addColumn<QByteArray>("data"); // null: no data field taken
    // Holds a zero byte, 0xff, a quote and a backslash, which could not stand unescaped in a JSON
    // string. The zero byte is added separately because a literal beginning with it would convert
    // to an empty array.
    const QByteArray bytes = QByteArray(1, '\0') + "\xff record \"\\ bytes";
    const QByteArray encoded = bytes.toBase64();
    // With the field last, the comma before it has to go too; in the next row, with the field
    // first, it is the comma after it.
    QTest::newRow("last field") << QByteArray(R"({"cmd":"put-record","type":3,"data":")" + encoded +
                                              R"("})")
                                << QByteArray(R"({"cmd":"put-record","type":3})") << bytes;
    QTest::newRow("first field") << QByteArray(R"({"data":")" + encoded + R"(","ok":true})")
                                 << QByteArray(R"({"ok":true})") << bytes;
    // An empty but non-null array: the field was there and held no bytes, unlike the rows that
    // expect null.
    QTest::newRow("empty record") << QByteArray(R"({"ok":true,"data":""})")
                                  << QByteArray(R"({"ok":true})") << QByteArray("");
    QTest::newRow("no data field") << QByteArray(R"({"ok":true,"size":3})")
                                   << QByteArray(R"({"ok":true,"size":3})") << QByteArray();
    // A backslash does not occur in base64, so the line must come back unchanged with no data
    // taken.
    QTest::newRow("escaped text is left to JSON")
        << QByteArray(R"({"ok":false,"data":"a\"b"})")
        << QByteArray(R"({"ok":false,"data":"a\"b"})") << QByteArray();
    QTest::newRow("unterminated") << QByteArray(R"({"ok":true,"data":"QUJD)")
                                  << QByteArray(R"({"ok":true,"data":"QUJD)") << QByteArray();
}

// A record's bytes travel as the base64 "data" field of a line that is otherwise plain
// JSON; taking the field out leaves valid JSON and the bytes unchanged.
void DevsimTest::controlLineDataField()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, rest);
    QFETCH(QByteArray, data);
    // Preset so that the null check proves takeData() resets the output when it finds no field.
    QByteArray taken("not touched");
    QCOMPARE(devsim::takeData(line, &taken), rest);
    // Compared separately because operator== treats a null and an empty QByteArray as equal.
    QCOMPARE(taken.isNull(), data.isNull());
    QCOMPARE(taken, data);
    if (!data.isNull()) {
        const QJsonObject json = QJsonDocument::fromJson(rest).object();
        QVERIFY(!json.isEmpty());
        // Put together again, the line gives back the same bytes.
        QByteArray again;
        // Compares parsed objects, not text, since the order and spacing of the fields may differ
        // after the round trip.
        QCOMPARE(QJsonDocument::fromJson(devsim::takeData(devsim::lineWithData(json, data), &again))
                     .object(),
                 json);
        QCOMPARE(again, data);
    }
}

QTEST_GUILESS_MAIN(DevsimTest)
#include "tst_devsim.moc"
