// The PTZ panel against the emulated camera: every control of the panel reaches the
// device as the library command with its speed and parameters, the camera moves while a
// direction is held and stops when the panel is closed in the middle of a hold, and the
// device's tour start and stop reports switch the tour buttons.
#include "PtzCameraFixture.h"
#include "core/CClient.h"
#include "core/Settings.h"
#include "ptz/CCommandButton.h"
#include "ptz/CPTZButtons.h"
#include "ptz/CPtzCtrlPanel.h"
#include "ptz/CPtzPresetWidget.h"
#include "ptz/CPtzTourWidget.h"
#include "ptz/CSqlPtzManager.h"
#include "telvo/TelvoClient.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Presses the panel's controls and reads back what an emulated camera received, so a check covers
// the path from the widget through the library to the device. One camera and one panel serve the
// whole run. ptzRequests() turns the emulator's log into typed records, and perform() cuts out the
// part that one action caused. The command rows build on each other: presets added by early rows
// feed the tour rows, and the final tour test counts on the tour having been cleared. A test that
// holds a button waits for the camera to stop before it ends, so that the next one starts from
// rest.
struct PtzRequest
{
    int code = -1;
    int speed = -1;
    int param1 = -1;
    int param2 = -1;
};

// Keeps the log's order and drops entries of other operations, so a position in the result counts
// PTZ commands only. Callers rely on that when they remember a size and later take what follows
// it.
QList<PtzRequest> ptzRequests(const DevsimProcess& sim)
{
    QList<PtzRequest> out;
    for (const QJsonValue& v : sim.control().requests(0)) {
        const QJsonObject o = v.toObject();
        if (o.value("op").toString() != QLatin1String("ptz"))
            continue;
        out.append({o.value("code").toInt(), o.value("speed").toInt(), o.value("param1").toInt(),
                    o.value("param2").toInt()});
    }
    return out;
}

} // namespace

class tst_PtzCtrlPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleNamesTheChannel();
    void commandsReachTheCamera_data();
    void commandsReachTheCamera();
    void heldDirectionMovesTheCamera();
    void closingThePanelWhileHeldStops_data();
    void closingThePanelWhileHeldStops();
    void tourReportsOfTheDeviceSwitchTheButtons();

private:
    // Performs the control; *received: the requests the emulator received for it.
    void perform(const std::function<void()>& action, QList<PtzRequest>* received);
    // With release false the button stays down, and the caller has to let it go.
    void press(QWidget* button, bool release);
    // Asks the emulator anew on each call, which is what lets the QTRY macros poll it until the
    // state changes.
    QJsonObject camera() const { return m_camera.sim().control().ptz(0, 0); }

    PtzCameraFixture m_camera;
    // Has no parent widget, so cleanupTestCase() deletes it, while m_camera still exists.
    CPtzCtrlPanel* m_panel = nullptr;
    long m_device = 0;
};

void tst_PtzCtrlPanel::initTestCase()
{
    const QString error = m_camera.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_device = m_camera.device();
    Telvo_DeviceInfoRecord record = {};
    QCOMPARE(Telvo_Client_ReadAllData(4, 0), int(TELVO_OK));
    // Logging in takes time, and the tests need the device online before the first command is
    // sent.
    QTRY_VERIFY_WITH_TIMEOUT(
        Telvo_Client_GetDeviceInfo(m_device, &record) > 0 && record.onlineState > 0, 30000);
    // Commands are addressed by window, and perform() sends its marker to window 0, so that window
    // has to lead to the emulated camera.
    QCOMPARE(long(Telvo_Client_GetDeviceIDByWnd(0)), m_device);

    m_panel = new CPtzCtrlPanel;
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
}

void tst_PtzCtrlPanel::cleanupTestCase()
{
    delete m_panel;
    m_panel = nullptr;
}

void tst_PtzCtrlPanel::titleNamesTheChannel()
{
    // A panel of its own, so that the shared one keeps its channel. The channel passed in counts
    // from zero while the title counts from one: 4 is shown as 5.
    CPtzCtrlPanel fresh;
    QCOMPARE(fresh.windowTitle(), QStringLiteral("PTZ Control--Channel 1"));
    QCOMPARE(fresh.speed(), 5);
    fresh.setChannel(4, m_device);
    QCOMPARE(fresh.windowTitle(), QStringLiteral("PTZ Control - Channel5"));
}

void tst_PtzCtrlPanel::press(QWidget* button, bool release)
{
    QVERIFY(button);
    QTest::mousePress(button, Qt::LeftButton);
    if (release)
        QTest::mouseRelease(button, Qt::LeftButton);
}

// Sends a marker command after the action and waits for it, which also proves the case where the
// action sends nothing. Commands arrive in the order sent, so whatever lies between the old end of
// the log and the marker belongs to the action. With 12 requests before and a press and release in
// the action, the log grows to 15, and mid(12, 2) returns the two without the marker.
void tst_PtzCtrlPanel::perform(const std::function<void()>& action, QList<PtzRequest>* out)
{
    const int before = ptzRequests(m_camera.sim()).size();
    action();
    // Nothing may have been sent: a known command behind it shows what arrived first.
    Telvo_Client_SendPTZCommand(0, 19, 1, 250, 5);
    QList<PtzRequest> received;
    // The size test matters as much as the marker test: after an earlier call the log already ends
    // with that call's marker, which would otherwise be taken for the new one. No row goes to
    // preset 250, so the marker can't be mistaken for a row's own request.
    QTRY_VERIFY_WITH_TIMEOUT((received = ptzRequests(m_camera.sim())).size() >= before + 1 &&
                                 received.last().code == 19 && received.last().param1 == 250,
                             30000);
    *out = received.mid(before, received.size() - before - 1);
}

// Each request takes three numbers in the expected list, and its speed is compared with the slider
// position instead. {5, 0, 5, 5, 1, 5} therefore means two requests with code 5: param1 is 0 when
// the button goes down and 1 when it is let go. The order of the rows matters, because later ones
// use presets and tour points that earlier ones made.
void tst_PtzCtrlPanel::commandsReachTheCamera_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("arg");             // pad sector, button command or box index
    QTest::addColumn<bool>("release");        // a held control also let go
    QTest::addColumn<int>("speed");           // slider position before
    QTest::addColumn<QList<int>>("expected"); // code, param1, param2 per request

    QTest::newRow("pad up pressed") << "pad" << 0 << false << 5 << QList<int>{0, 0, 5};
    QTest::newRow("pad up pressed and let go")
        << "pad" << 0 << true << 5 << QList<int>{0, 0, 5, 0, 1, 5};
    QTest::newRow("pad down-left at speed 8")
        << "pad" << 5 << true << 8 << QList<int>{5, 0, 5, 5, 1, 5};
    // The sector index is not the command code: sector 2 sends 3, and sector 7 below sends 4.
    QTest::newRow("pad right at speed 1")
        << "pad" << 2 << true << 1 << QList<int>{3, 0, 5, 3, 1, 5};
    QTest::newRow("pad up-left") << "pad" << 7 << true << 3 << QList<int>{4, 0, 5, 4, 1, 5};
    QTest::newRow("centre disc sends nothing") << "disc" << 0 << true << 5 << QList<int>{};
    QTest::newRow("zoom reduce") << "button" << 8 << true << 6 << QList<int>{8, 0, 5, 8, 1, 5};
    QTest::newRow("zoom add") << "button" << 9 << true << 6 << QList<int>{9, 0, 5, 9, 1, 5};
    QTest::newRow("focus reduce") << "button" << 10 << true << 4 << QList<int>{10, 0, 5, 10, 1, 5};
    QTest::newRow("focus add") << "button" << 11 << true << 4 << QList<int>{11, 0, 5, 11, 1, 5};
    // For the iris the lower code is the add command; for zoom and focus it is the reduce command.
    QTest::newRow("iris add") << "button" << 12 << true << 2 << QList<int>{12, 0, 5, 12, 1, 5};
    QTest::newRow("iris reduce") << "button" << 13 << true << 2 << QList<int>{13, 0, 5, 13, 1, 5};
    // The box index counts from zero and the number sent counts from one, so index 0 sends 1 and
    // index 254 sends 255.
    QTest::newRow("preset add at number 1")
        << "preset add" << 0 << true << 5 << QList<int>{17, 1, 5};
    QTest::newRow("preset add at number 255")
        << "preset add" << 254 << true << 7 << QList<int>{17, 255, 5};
    QTest::newRow("preset go to number 1") << "preset go" << 0 << true << 5 << QList<int>{19, 1, 5};
    // Needs the preset 1 that an earlier row added; the delete row that follows needs this point
    // in turn.
    QTest::newRow("tour add point of preset 1, 15 s")
        << "tour add" << 0 << true << 5 << QList<int>{26, 1, 15};
    QTest::newRow("tour delete point of preset 1")
        << "tour delete" << 0 << true << 5 << QList<int>{27, 1, 15};
    QTest::newRow("tour start") << "tour start" << 0 << true << 5 << QList<int>{28, 1, 5};
    QTest::newRow("tour stop") << "tour stop" << 0 << true << 5 << QList<int>{29, 0, 5};
    QTest::newRow("tour clear") << "tour clear" << 0 << true << 5 << QList<int>{30, 1, 5};
    // Comes after the tour rows and removes the preset 255 that was added above.
    QTest::newRow("preset delete number 255")
        << "preset delete" << 254 << true << 5 << QList<int>{18, 255, 5};
}

void tst_PtzCtrlPanel::commandsReachTheCamera()
{
    QFETCH(QString, control);
    QFETCH(int, arg);
    QFETCH(bool, release);
    QFETCH(int, speed);
    QFETCH(QList<int>, expected);

    m_panel->setChannel(0, m_device);
    m_panel->speedSlider()->setValue(speed);
    QCOMPARE(m_panel->speedValueLabel()->text(), QString::number(speed));
    CPtzPresetWidget* presets = m_panel->presetTab();
    CPtzTourWidget* tour = m_panel->tourTab();

    // Filled in here but run inside perform(), which has to count the requests before anything is
    // sent. Selecting a box entry or a table row is done during this setup, outside the action.
    std::function<void()> action;
    if (control == QLatin1String("pad")) {
        action = [&] { press(m_panel->directionPad()->button(arg), release); };
    } else if (control == QLatin1String("disc")) {
        // Buttons 0 to 7 are the sectors; 8 is the centre disc.
        action = [&] { press(m_panel->directionPad()->button(8), release); };
    } else if (control == QLatin1String("button")) {
        action = [&] { press(m_panel->commandButton(arg), release); };
    } else if (control.startsWith(QLatin1String("preset"))) {
        presets->presetBox()->setCurrentIndex(arg);
        QToolButton* button = control.endsWith(QLatin1String("add"))  ? presets->addButton()
                              : control.endsWith(QLatin1String("go")) ? presets->goButton()
                                                                      : presets->deleteButton();
        // Captures by value because the pointer is local to this branch and is gone by the time
        // perform() runs the action.
        action = [=] { QTest::mouseClick(button, Qt::LeftButton); };
    } else {
        // The tour tab has to be showing before its table can be clicked at a cell's position.
        m_panel->tabs()->setCurrentIndex(1);
        tour->intervalEdit()->setText(QStringLiteral("15"));
        if (control == QLatin1String("tour add")) {
            QVERIFY(tour->presetBox()->count() > 0); // preset 1, added by an earlier row
            tour->presetBox()->setCurrentIndex(0);
            action = [=] { QTest::mouseClick(tour->addButton(), Qt::LeftButton); };
        } else if (control == QLatin1String("tour delete")) {
            QVERIFY(tour->model()->rowCount() > 0);
            // visualRect() answers in viewport coordinates, so the click goes to the viewport and
            // not to the table itself. It selects the point that Delete is to take.
            const QRect cell = tour->table()->visualRect(tour->model()->index(0, 0));
            QTest::mouseClick(tour->table()->viewport(), Qt::LeftButton, {}, cell.center());
            action = [=] { QTest::mouseClick(tour->deleteButton(), Qt::LeftButton); };
        } else if (control == QLatin1String("tour start")) {
            // Start and Stop follow the device's reports; the slots send regardless.
            action = [=] { tour->onbtnStart(); };
        } else if (control == QLatin1String("tour stop")) {
            action = [=] { tour->onbtnStop(); };
        } else {
            action = [=] { QTest::mouseClick(tour->clearButton(), Qt::LeftButton); };
        }
    }

    QList<PtzRequest> received;
    perform(action, &received);
    // Compared first, so that the loop below can't read past the end of the expected list.
    QCOMPARE(received.size(), expected.size() / 3);
    for (int i = 0; i < received.size(); ++i) {
        // Request i starts at 3 * i: the second one reads entries 3, 4 and 5.
        QCOMPARE(received[i].code, expected[3 * i]);
        QCOMPARE(received[i].speed, speed);
        QCOMPARE(received[i].param1, expected[3 * i + 1]);
        QCOMPARE(received[i].param2, expected[3 * i + 2]);
    }
    if (control == QLatin1String("pad") && !release) {
        // Let go, and wait until the stop has reached the camera, so it is not
        // taken for a request of the next row.
        const int sent = ptzRequests(m_camera.sim()).size();
        QTest::mouseRelease(m_panel->directionPad()->button(arg), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ptzRequests(m_camera.sim()).size() > sent, 30000);
    }
    // The next row may use the preset tab, so that tab is put back in front.
    m_panel->tabs()->setCurrentIndex(0);
}

void tst_PtzCtrlPanel::heldDirectionMovesTheCamera()
{
    m_panel->setChannel(0, m_device);
    m_panel->speedSlider()->setValue(8);
    // The camera keeps its position from earlier rows, so movement is measured from where it
    // stands now.
    const double panBefore = camera().value("pan").toDouble();
    CCommandButton* right = m_panel->directionPad()->button(2);
    QTest::mousePress(right, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(camera().value("pan").toDouble() > panBefore + 0.1, 30000);
    QTest::mouseRelease(right, Qt::LeftButton);
    // An empty list of moves shows that the release reached the camera and ended the movement.
    QTRY_VERIFY_WITH_TIMEOUT(camera().value("moves").toArray().isEmpty(), 30000);
}

void tst_PtzCtrlPanel::closingThePanelWhileHeldStops_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("arg"); // pad sector or button command
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("pointerLeaves");

    // The pad takes a sector and the log shows a code, so both are given: sector 2 sends code 3.
    // For the zoom button the two are the same.
    QTest::newRow("pad right") << "pad" << 2 << 3 << false;
    QTest::newRow("zoom add") << "button" << 9 << 9 << false;
    QTest::newRow("pad right, pointer off the pad") << "pad" << 2 << 3 << true;
    QTest::newRow("zoom add, pointer off the button") << "button" << 9 << 9 << true;
}

void tst_PtzCtrlPanel::closingThePanelWhileHeldStops()
{
    QFETCH(QString, control);
    QFETCH(int, arg);
    QFETCH(int, code);
    QFETCH(bool, pointerLeaves);

    m_panel->setChannel(0, m_device);
    m_panel->activateWindow();
    CCommandButton* held = control == QLatin1String("pad") ? m_panel->directionPad()->button(arg)
                                                           : m_panel->commandButton(arg);
    QVERIFY(held);
    // Counts over the whole log, in which param1 equal to 1 marks a stop. Earlier rows have left
    // stops with the same code, so only the difference from stopsBefore tells anything.
    const auto stopsReceived = [&] {
        int stops = 0;
        for (const PtzRequest& r : ptzRequests(m_camera.sim()))
            stops += r.code == code && r.param1 == 1;
        return stops;
    };
    const int stopsBefore = stopsReceived();
    QTest::mousePress(held, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ptzRequests(m_camera.sim()).size() > 0 &&
                                 ptzRequests(m_camera.sim()).last().code == code,
                             30000);
    if (pointerLeaves) {
        // Still held: the button no longer looks pressed, the camera still moves.
        QMouseEvent move(QEvent::MouseMove, QPointF(held->width() + 20, held->height() + 20),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent() delivers the event before it returns, so the button's state can be checked
        // at once.
        QApplication::sendEvent(held, &move);
        QVERIFY(!held->isDown());
    }

    // Esc closes the panel in the middle of the hold: the release goes elsewhere.
    QTest::keyClick(m_panel, Qt::Key_Escape);
    QVERIFY(!m_panel->isVisible());
    // The stop has to come from closing the panel, since this test never sends the button a
    // release.
    QTRY_COMPARE_WITH_TIMEOUT(stopsReceived(), stopsBefore + 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(camera().value("moves").toArray().isEmpty(), 30000);

    // The panel is shared, so it has to be visible again for the next row.
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
}

void tst_PtzCtrlPanel::tourReportsOfTheDeviceSwitchTheButtons()
{
    m_panel->setChannel(0, m_device);
    m_panel->speedSlider()->setValue(5);
    CPtzPresetWidget* presets = m_panel->presetTab();
    // Index 1 is preset 2, the number that the tour tab shows before the name.
    presets->presetBox()->setCurrentIndex(1);
    presets->nameEdit()->setText(QStringLiteral("Gate"));
    QTest::mouseClick(presets->addButton(), Qt::LeftButton); // preset 2 on the camera
    QTRY_VERIFY_WITH_TIMEOUT(camera().value("presets").toArray().size() > 0, 30000);

    m_panel->tabs()->setCurrentIndex(1);
    CPtzTourWidget* tour = m_panel->tourTab();
    QCOMPARE(tour->presetBox()->itemText(tour->presetBox()->count() - 1), QStringLiteral("2:Gate"));
    tour->presetBox()->setCurrentIndex(tour->presetBox()->count() - 1);
    tour->intervalEdit()->clear(); // raised to the shortest dwell time
    QTest::mouseClick(tour->addButton(), Qt::LeftButton);
    QCOMPARE(tour->intervalEdit()->text(), QStringLiteral("3"));
    // Exactly one point, which holds because the "tour clear" row emptied the tour before this
    // test.
    QTRY_VERIFY_WITH_TIMEOUT(camera().value("tour").toArray().size() == 1, 30000);
    QCOMPARE(tour->startButton()->isEnabled(), true);
    QCOMPARE(tour->stopButton()->isEnabled(), false);

    QTest::mouseClick(tour->startButton(), Qt::LeftButton);
    // The click alone doesn't switch the buttons. Stop becomes enabled once the device has
    // reported the start, so the camera's own state is read only after this wait.
    QTRY_VERIFY_WITH_TIMEOUT(tour->stopButton()->isEnabled(), 30000);
    QVERIFY(camera().value("tourRunning").toBool());
    QVERIFY(!tour->startButton()->isEnabled());
    QVERIFY(!tour->addButton()->isEnabled());

    QTest::mouseClick(tour->stopButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(tour->startButton()->isEnabled(), 30000);
    QVERIFY(!camera().value("tourRunning").toBool());
    QVERIFY(!tour->stopButton()->isEnabled());
    m_panel->tabs()->setCurrentIndex(0);
}

QTEST_MAIN(tst_PtzCtrlPanel)
#include "tst_ptzctrlpanel.moc"
