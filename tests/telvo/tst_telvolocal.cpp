// Record plans, record storage settings and alarm reactions kept by the
// library: returned as stored, untouched when nothing is stored, kept
// across a restart of the library. Record files a run left in the library's
// own record folder are listed at the next start.
#include "TelvoTestHelpers.h"

#include <QtTest>

class TelvoLocalTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordPlans();
    void recordSettings();
    void alarmSettings();
    void mapPositions();
    void recordFilesLeftInTheOwnRecordFolderAreListed();

private:
    void restartLibrary();
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

void TelvoLocalTest::init()
{
    m_env = std::make_unique<TelvoTestEnvironment>();
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
}

void TelvoLocalTest::cleanup()
{
    Telvo_Client_UnInit();
    m_env.reset();
}

void TelvoLocalTest::restartLibrary()
{
    Telvo_Client_UnInit();
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
}

void TelvoLocalTest::recordPlans()
{
    // Nothing stored: the caller's defaults stay.
    Telvo_RecordPlan plan = {3, 0, 0, 1, 0, 86399};
    QVERIFY(Telvo_Client_GetRecordPlan(3, &plan) <= 0);
    QCOMPARE(plan.mode, uint16_t(1));
    QCOMPARE(plan.endSecond, 86399);

    const Telvo_RecordPlan night = {3, 1, 0, 0x82, 72000, 86399};
    QCOMPARE(Telvo_Client_SetRecordPlan(&night), int(TELVO_OK));
    // Channel -1 plans every channel but leaves nothing behind it.
    const Telvo_RecordPlan all = {-1, 1, 0, 255, 0, 86399};
    QCOMPARE(Telvo_Client_SetRecordPlan(&all), int(TELVO_OK));
    const Telvo_RecordPlan again = {3, 1, 0, 0x82, 72000, 86399};
    QCOMPARE(Telvo_Client_SetRecordPlan(&again), int(TELVO_OK));
    restartLibrary();
    Telvo_RecordPlan got = {};
    QCOMPARE(Telvo_Client_GetRecordPlan(3, &got), int(TELVO_OK));
    QCOMPARE(got.channel, 3);
    QCOMPARE(got.enable, uint8_t(1));
    QCOMPARE(got.mode, uint16_t(0x82));
    QCOMPARE(got.startSecond, 72000);
    QCOMPARE(Telvo_Client_GetRecordPlan(35, &got), int(TELVO_OK));
    QCOMPARE(got.mode, uint16_t(255));
    QCOMPARE(got.channel, 35);
    const Telvo_RecordPlan outside = {40, 1, 0, 1, 0, 1};
    QCOMPARE(Telvo_Client_SetRecordPlan(&outside), int(TELVO_ERR_INVALID_PARAM));
}

void TelvoLocalTest::recordSettings()
{
    Telvo_RecordSettings s = {};
    s.reserveMB = 5000;
    s.packMinutes = 10;
    QVERIFY(Telvo_Client_GetRecordSettings(&s) <= 0);
    QCOMPARE(s.reserveMB, 5000);

    s.reserveMB = 12000;
    s.packMinutes = 30;
    s.flag = 1;
    s.pathCount = 2;
    qstrncpy(s.paths[0], "/media/rec1/", TELVO_PATH_MAX);
    qstrncpy(s.paths[1], "/media/rec2/", TELVO_PATH_MAX);
    QCOMPARE(Telvo_Client_SetRecordSettings(&s), int(TELVO_OK));
    restartLibrary();
    Telvo_RecordSettings got = {};
    QCOMPARE(Telvo_Client_GetRecordSettings(&got), int(TELVO_OK));
    QCOMPARE(got.reserveMB, 12000);
    QCOMPARE(got.flag, uint8_t(1));
    QCOMPARE(got.pathCount, 2);
    QCOMPARE(QByteArray(got.paths[1]), QByteArray("/media/rec2/"));
    s.pathCount = TELVO_MAX_RECORD_PATHS + 1;
    QCOMPARE(Telvo_Client_SetRecordSettings(&s), int(TELVO_ERR_INVALID_PARAM));
}

void TelvoLocalTest::alarmSettings()
{
    Telvo_AlarmSettings s = {};
    s.entries[2].playSound = 1;
    QCOMPARE(Telvo_Client_GetAlarmSettings(5, &s), -1);
    QCOMPARE(s.entries[2].playSound, uint8_t(1));

    for (int k = 0; k < TELVO_ALARM_KINDS; ++k) {
        s.entries[k].kind = k;
        s.entries[k].playSound = 1;
        s.entries[k].value12 = 1;
    }
    s.entries[TELVO_ALARM_MOTION].enable = 1;
    s.entries[TELVO_ALARM_MOTION].maximize = 1;
    qstrncpy(s.entries[TELVO_ALARM_MOTION].soundFile, "/opt/kova/sound/ding.wav", TELVO_PATH_MAX);
    QCOMPARE(Telvo_Client_SetAlarmSettings(5, &s), int(TELVO_OK));
    restartLibrary();
    Telvo_AlarmSettings got = {};
    QCOMPARE(Telvo_Client_GetAlarmSettings(5, &got), int(TELVO_OK));
    QCOMPARE(got.channel, 5);
    QCOMPARE(got.entries[TELVO_ALARM_MOTION].enable, uint8_t(1));
    QCOMPARE(got.entries[TELVO_ALARM_MOTION].maximize, uint8_t(1));
    QCOMPARE(QByteArray(got.entries[TELVO_ALARM_MOTION].soundFile),
             QByteArray("/opt/kova/sound/ding.wav"));
    QCOMPARE(got.entries[TELVO_ALARM_SENSOR].enable, uint8_t(0));
    QCOMPARE(Telvo_Client_GetAlarmSettings(6, &got), -1);
    QCOMPARE(Telvo_Client_SetAlarmSettings(-1, &s), int(TELVO_ERR_INVALID_PARAM));
}

void TelvoLocalTest::mapPositions()
{
    Telvo_DeviceMapPosition got = {-1, 7, 7};
    QVERIFY(Telvo_Client_GetDevicePosInMapByWndID(4, &got) != TELVO_OK);
    QCOMPARE(got.x, 7); // untouched without a stored place
    QCOMPARE(Telvo_Client_SetDevicePosInMap({4, 4096, 8191}), int(TELVO_OK));
    QCOMPARE(Telvo_Client_SetDevicePosInMap({35, 9000, -5}), int(TELVO_OK)); // kept as given
    QCOMPARE(Telvo_Client_SetDevicePosInMap({36, 1, 1}), int(TELVO_ERR_INVALID_PARAM));
    QCOMPARE(Telvo_Client_SetDevicePosInMap({-1, 1, 1}), int(TELVO_ERR_INVALID_PARAM));
    restartLibrary();
    QCOMPARE(Telvo_Client_GetDevicePosInMapByWndID(4, &got), int(TELVO_OK));
    QCOMPARE(got.window, 4);
    QCOMPARE(got.x, 4096);
    QCOMPARE(got.y, 8191);
    QCOMPARE(Telvo_Client_GetDevicePosInMapByWndID(35, &got), int(TELVO_OK));
    QCOMPARE(got.x, 9000);
    QCOMPARE(got.y, -5);
    QVERIFY(Telvo_Client_GetDevicePosInMapByWndID(5, &got) != TELVO_OK);
    QVERIFY(Telvo_Client_GetDevicePosInMapByWndID(36, &got) != TELVO_OK);
    QVERIFY(Telvo_Client_GetDevicePosInMapByWndID(4, nullptr) != TELVO_OK);
}

void TelvoLocalTest::recordFilesLeftInTheOwnRecordFolderAreListed()
{
    // A run that ended without closing its file, recording where no record path was
    // set: the library's own record folder. Entered at the next start without the
    // device's key, the file is listed under the window it was recorded in.
    const QDate day = QDate::currentDate().addDays(-4);
    const QDateTime begin(day, QTime(10, 0, 0));
    const QString path = recordFilePath(m_env->dataDir() + QStringLiteral("/Record"), 2, begin);
    QVERIFY(placeRecordFile(path, QByteArray::fromHex("0000000165880000aa") + QByteArray(500, 0x11),
                            begin.addSecs(300)));
    QCOMPARE(Telvo_Client_CountRecordByDate(dateNumber(day)), 0);
    restartLibrary();

    // Found on a thread of its own, after the start.
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_CountRecordByDate(dateNumber(day)), 1, 10000);
    const Telvo_RecordInfo* records = nullptr;
    QCOMPARE(Telvo_Client_QureyRecordByDate(dateNumber(day), &records), 1);
    QCOMPARE(records[0].source, 0);
    QCOMPARE(records[0].channel, 2);
    QCOMPARE(QString::fromLocal8Bit(records[0].path), path);
    QCOMPARE(records[0].begin, begin.toSecsSinceEpoch());
    // It ends with its one frame, whenever it was last written.
    QCOMPARE(records[0].end, begin.addSecs(1).toSecsSinceEpoch());
}

QTEST_GUILESS_MAIN(TelvoLocalTest)
#include "tst_telvolocal.moc"
