// The rights gate against the real device library: each protected command asks for its
// right, a refusal shows the right's text, and a refused command makes no library call.
#include "core/RecordControl.h"
#include "core/RightsGate.h"
#include "widgets/FancyMessageBox.h"

#include "DevsimProcess.h"
#include "telvo/TelvoClient.h"

#include <QtTest>

#include <memory>

// Needed for the command to be a test data column and to be fetched from it.
Q_DECLARE_METATYPE(ProtectedCommand)

class RightsGateTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandRights_data();
    void commandRights();
    void refusedCommandMakesNoCall_data();
    void refusedCommandMakesNoCall();
    void nobodyLoggedInHoldsNothing();
    void refusalShowsAsFadingMessage();

private:
    static QList<ProtectedCommand> allCommands();
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

// Kept by hand: a new command must be added here and to the table in commandRights_data(), or
// these tests pass without covering it.
QList<ProtectedCommand> RightsGateTest::allCommands()
{
    return {ProtectedCommand::OpenDeviceManager,   ProtectedCommand::Capture,
            ProtectedCommand::OpenPlayback,        ProtectedCommand::RecordAll,
            ProtectedCommand::AutoBuildNet,        ProtectedCommand::WindowRecord,
            ProtectedCommand::WindowSound,         ProtectedCommand::ChangeStream,
            ProtectedCommand::StreamSettings,      ProtectedCommand::PtzControl,
            ProtectedCommand::ColorSettings,       ProtectedCommand::RoundRobin,
            ProtectedCommand::RemoteConfiguration, ProtectedCommand::ModifyDeviceIp};
}

void RightsGateTest::init()
{
    m_env = std::make_unique<TelvoTestEnvironment>();
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    // Each test starts in the admin's session, in which the tests below add their restricted
    // users.
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
}

void RightsGateTest::cleanup()
{
    Telvo_Client_UnInit();
    m_env.reset();
}

void RightsGateTest::commandRights_data()
{
    QTest::addColumn<ProtectedCommand>("command");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("device manager")
        << ProtectedCommand::OpenDeviceManager << 3 << "No Power -- DeviceManger";
    QTest::newRow("capture") << ProtectedCommand::Capture << 8 << "No Power -- CatchPicture";
    QTest::newRow("playback") << ProtectedCommand::OpenPlayback << 1 << "No Power -- Playback";
    // Two commands may share a right: this one and the window record row both ask for 11, so a
    // user without it loses both.
    QTest::newRow("record all") << ProtectedCommand::RecordAll << 11 << "No Power -- Record";
    QTest::newRow("auto build net")
        << ProtectedCommand::AutoBuildNet << 5 << "No Power -- AutoBulidNet";
    QTest::newRow("window record") << ProtectedCommand::WindowRecord << 11 << "No Power -- Record";
    QTest::newRow("window sound") << ProtectedCommand::WindowSound << 12 << "No Power -- Audio";
    QTest::newRow("stream choice")
        << ProtectedCommand::ChangeStream << 0 << "No Power -- MonitorProj";
    QTest::newRow("stream settings")
        << ProtectedCommand::StreamSettings << 9 << "No Power -- StreamSetting";
    QTest::newRow("PTZ") << ProtectedCommand::PtzControl << 2 << "No Power -- PTZ";
    QTest::newRow("colour") << ProtectedCommand::ColorSettings << 10 << "No Power -- Color";
    QTest::newRow("round robin") << ProtectedCommand::RoundRobin << 13 << "No Power -- RoundRobin";
    QTest::newRow("remote configuration")
        << ProtectedCommand::RemoteConfiguration << 6 << "No Power -- DeviceConfig";
    QTest::newRow("modify device address")
        << ProtectedCommand::ModifyDeviceIp << 7 << "No Power -- ModifyIP";
}

void RightsGateTest::commandRights()
{
    QFETCH(ProtectedCommand, command);
    QFETCH(int, right);
    QCOMPARE(RightsGate::rightFor(command), right);
    QTEST(RightsGate::refusalText(right), "refusal");
}

// A user who lacks exactly the command's right: the gate refuses that command with its
// text, lets every command of another right through, and the refused command's library
// call (here: switching recording on) never happens.
void RightsGateTest::refusedCommandMakesNoCall_data()
{
    // Uses the same rows, so every command in the table is also tried by a user who lacks its
    // right.
    commandRights_data();
}

void RightsGateTest::refusedCommandMakesNoCall()
{
    QFETCH(ProtectedCommand, command);
    QFETCH(int, right);
    QFETCH(QString, refusal);

    // All rights set except one bit. For right 3 that clears the value 8 and leaves the other bits
    // alone.
    const int mask = ((1 << TELVO_RIGHT_COUNT) - 1) & ~(1 << right);
    QVERIFY(Telvo_Client_AddUser("guard", "Nacht-7", mask) > 0);
    // From here on the library answers for this user instead of the admin.
    QCOMPARE(Telvo_Client_UserLogin("guard", "Nacht-7", 0), int(TELVO_OK));

    QStringList shown;
    // The gate gets two functions, one that asks for a right and one that shows the refusal. The
    // second writes to the list by reference, so the list is declared before the gate and outlives
    // it.
    const RightsGate gate([](int r) { return Telvo_Client_GetUserRightByType(r) > 0; },
                          [&shown](const QString& text) { shown << text; });

    // Written the way a caller uses the gate: the library call sits behind permit(). If the gate
    // let the command through, the plan would be switched on and the checks below would fail.
    if (gate.permit(command)) {
        const Telvo_RecordPlan plan = makeRecordPlan(0, true);
        Telvo_Client_SetRecordPlan(&plan);
    }
    // Exactly one message: a refusal must be neither silent nor shown twice.
    QCOMPARE(shown, QStringList{refusal});
    Telvo_RecordPlan stored = makeRecordPlan(0, false);
    Telvo_Client_GetRecordPlan(0, &stored);
    QCOMPARE(int(stored.enable), 0);
    QCOMPARE(Telvo_Client_isRecording(0), 0);

    shown.clear();
    // Compares by right, not by command. With right 11 missing, both record commands must be
    // refused and the other twelve permitted.
    for (ProtectedCommand other : allCommands())
        QCOMPARE(gate.permit(other), RightsGate::rightFor(other) != right);
    // Only the commands of the missing right were refused, each with the same text.
    for (const QString& text : shown)
        QCOMPARE(text, refusal);
}

void RightsGateTest::nobodyLoggedInHoldsNothing()
{
    // Restarting the library drops the admin login made in init().
    Telvo_Client_UnInit();
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    int refusals = 0;
    const RightsGate gate([](int r) { return Telvo_Client_GetUserRightByType(r) > 0; },
                          [&refusals](const QString&) { ++refusals; });
    for (ProtectedCommand command : allCommands())
        QVERIFY(!gate.permit(command));
    // One message for each refused command, even when two commands share a right and therefore a
    // text.
    QCOMPARE(refusals, allCommands().size());
}

void RightsGateTest::refusalShowsAsFadingMessage()
{
    // The mask holds a single right, the one that choosing a stream asks for, so playback has to
    // be refused.
    QVERIFY(Telvo_Client_AddUser("viewer", "x", 1 << TELVO_RIGHT_MONITOR) > 0);
    QCOMPARE(Telvo_Client_UserLogin("viewer", "x", 0), int(TELVO_OK));
    const RightsGate gate; // the library and the program's toast
    QVERIFY(gate.permit(ProtectedCommand::ChangeStream));
    QVERIFY(!gate.permit(ProtectedCommand::OpenPlayback));
    // The text is read from the shared message box, which shows that a gate built without
    // functions of its own reports there.
    QCOMPARE(FancyMessageBox::instance()->text(), QStringLiteral("No Power -- Playback"));
}

// Not the GUI-less main of the other tests: the message box is a widget and needs a QApplication.
QTEST_MAIN(RightsGateTest)
#include "tst_rightsgate.moc"
