// The colour dialog over the real device library: what a slider move, "Apply" and
// "Reset" store as the window's colour record, and that a refused record is reported
// as a failure, not as success.
#include "DevsimProcess.h"
#include "ptz/CColorControlDlg.h"
#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Drives one colour dialog against the real library and compares the record kept for a window with
// what the controls were set to. The first slot initialises the library before the dialog is
// built, and the last one destroys the dialog before shutting the library down. Before each row
// init() blanks the message text and unticks the all-channels box, so a message seen later belongs
// to that row. Window records carry over from test to test, so a test either uses a window of its
// own or writes the record it starts from.
QList<int> storedColor(int window)
{
    Telvo_ColorInfo c = {};
    // A refused window gives an empty list, which can't equal the four values a test expects, so a
    // failed read shows up as a failed comparison.
    if (Telvo_Client_GetColorInfo(window, &c) <= 0)
        return {};
    return {c.brightness, c.contrast, c.saturation, c.hue};
}

} // namespace

class tst_ColorControlDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void valuesReachTheWindowsRecord_data();
    void valuesReachTheWindowsRecord();
    void applyReportsTheLibrarysAnswer_data();
    void applyReportsTheLibrarysAnswer();
    void loadSetsTheSlidersWithoutApplying();
    void neverAdjustedWindowStartsAtTheDefault();
    void applyToAllReachesEveryChannel();

private:
    // Declared before m_dlg because members are destroyed in reverse order: the dialog goes before
    // the environment.
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CColorControlDlg> m_dlg;
};

void tst_ColorControlDlg::initTestCase()
{
    m_env = std::make_unique<TelvoTestEnvironment>();
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    FancyMessageBox::instance();
    m_dlg = std::make_unique<CColorControlDlg>();
}

void tst_ColorControlDlg::cleanupTestCase()
{
    m_dlg.reset();
    Telvo_Client_UnInit();
}

void tst_ColorControlDlg::init()
{
    FancyMessageBox::instance()->setText(QString());
    m_dlg->applyAllBox()->setChecked(false);
}

void tst_ColorControlDlg::valuesReachTheWindowsRecord_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QList<int>>("sliders"); // brightness, contrast, saturation, hue
    QTest::addColumn<QString>("button");     // "" a slider move only, "apply", "reset"
    QTest::addColumn<QList<int>>("record");
    QTest::addColumn<QString>("message");

    QTest::newRow("slider move") << 3 << QList<int>{10, 20, 30, 40} << ""
                                 << QList<int>{10, 20, 30, 40} << "";
    QTest::newRow("apply") << 5 << QList<int>{128, 1, 64, 100} << "apply"
                           << QList<int>{128, 1, 64, 100} << "Save Success!";
    // The moves first store 90 to 93, then Reset has to bring all four values back to 64.
    QTest::newRow("reset") << 7 << QList<int>{90, 91, 92, 93} << "reset"
                           << QList<int>{64, 64, 64, 64} << "Save Success!";
    QTest::newRow("last grid window")
        << 35 << QList<int>{2, 3, 4, 5} << "apply" << QList<int>{2, 3, 4, 5} << "Save Success!";
}

void tst_ColorControlDlg::valuesReachTheWindowsRecord()
{
    QFETCH(int, window);
    QFETCH(QList<int>, sliders);
    QFETCH(QString, button);
    QFETCH(QList<int>, record);
    QFETCH(QString, message);

    m_dlg->setWindow(window);
    m_dlg->loadColor();
    m_dlg->brightnessSlider()->setValue(sliders[0]);
    m_dlg->contrastSlider()->setValue(sliders[1]);
    m_dlg->saturationSlider()->setValue(sliders[2]);
    m_dlg->hueSlider()->setValue(sliders[3]);
    // Checked before a button is clicked, to keep the effect of the moves apart from that of the
    // button. In the "apply" rows the record is already right here, so the message is what shows
    // that the click did something.
    QCOMPARE(storedColor(window), sliders); // each move applied at once
    QCOMPARE(FancyMessageBox::instance()->text(), QString());

    if (button == QLatin1String("apply"))
        QTest::mouseClick(m_dlg->applyButton(), Qt::LeftButton);
    else if (button == QLatin1String("reset"))
        QTest::mouseClick(m_dlg->resetButton(), Qt::LeftButton);

    QCOMPARE(storedColor(window), record);
    QCOMPARE(FancyMessageBox::instance()->text(), message);
    // The slider has to follow the record: after Reset it must have gone from 90 back to 64.
    QCOMPARE(m_dlg->brightnessSlider()->value(), record[0]);
}

void tst_ColorControlDlg::applyReportsTheLibrarysAnswer_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("allChannels");
    QTest::addColumn<QString>("message");
    QTest::newRow("grid window taken") << 1 << false << "Save Success!";
    // A window number beyond those the library takes has to come out as a failure message.
    QTest::newRow("window the library refuses") << 40 << false << "Save Failed!";
    QTest::newRow("all channels, none exists") << 1 << true << "Save Success!";
}

void tst_ColorControlDlg::applyReportsTheLibrarysAnswer()
{
    QFETCH(int, window);
    QFETCH(bool, allChannels);
    QFETCH(QString, message);

    m_dlg->setWindow(window);
    // This test needs a library with no channel. Qt Test runs the slots in the order they are
    // declared, so it has to stay ahead of applyToAllReachesEveryChannel(), which adds two
    // devices.
    QCOMPARE(m_dlg->channelCount(), 0);
    m_dlg->setColorValues(50, 51, 52, 53);
    m_dlg->applyAllBox()->setChecked(allChannels);
    QTest::mouseClick(m_dlg->applyButton(), Qt::LeftButton);
    QCOMPARE(FancyMessageBox::instance()->text(), message);
}

void tst_ColorControlDlg::loadSetsTheSlidersWithoutApplying()
{
    const Telvo_ColorInfo stored = {100, 0, 0, 0};
    // Written straight to the library, since the sliders can't produce a zero.
    QCOMPARE(Telvo_Client_SetColorInfo(9, &stored), int(TELVO_OK));
    m_dlg->setWindow(9);
    m_dlg->loadColor();
    // Zero is below the sliders' range: they show their minimum, and nothing was applied.
    QCOMPARE(m_dlg->brightnessSlider()->value(), 100);
    QCOMPARE(m_dlg->contrastSlider()->value(), 1);
    // If loading applied the slider positions, the three zeros would have come back as the
    // sliders' minimum and the record would read 100, 1, 1, 1.
    QCOMPARE(storedColor(9), (QList<int>{100, 0, 0, 0}));
}

void tst_ColorControlDlg::neverAdjustedWindowStartsAtTheDefault()
{
    // No other test here touches window 20, so its record is still the one the library starts
    // with.
    m_dlg->setWindow(20);
    m_dlg->loadColor();
    QCOMPARE(m_dlg->brightnessSlider()->value(), 64);
    QCOMPARE(m_dlg->contrastSlider()->value(), 64);
    QCOMPARE(m_dlg->saturationSlider()->value(), 64);
    QCOMPARE(m_dlg->hueSlider()->value(), 64);
    // The first move changes only what was moved.
    m_dlg->brightnessSlider()->setValue(70);
    QCOMPARE(storedColor(20), (QList<int>{70, 64, 64, 64}));
}

void tst_ColorControlDlg::applyToAllReachesEveryChannel()
{
    // Two devices (they need not be online): the channel count is taken at setWindow.
    QVERIFY(Telvo_Client_AddDeviceByID("127.0.0.1:9", "admin", "", 0, "", 0) > 0);
    QVERIFY(Telvo_Client_AddDeviceByID("127.0.0.1:10", "admin", "", 0, "", 0) > 0);
    const Telvo_ColorInfo neutral = {64, 64, 64, 64};
    // Earlier rows have changed window 1, so all three windows get a known start. The untouched
    // 64s of window 2 then mean something.
    for (int window = 0; window < 3; ++window)
        QCOMPARE(Telvo_Client_SetColorInfo(window, &neutral), int(TELVO_OK));

    m_dlg->setWindow(1);
    // Two channels mean that windows 0 and 1 are to be written and window 2 is not. The dialog is
    // bound to window 1, so a change in window 0 can only come from the ticked box.
    QCOMPARE(m_dlg->channelCount(), 2);
    m_dlg->setColorValues(11, 22, 33, 44);
    m_dlg->applyAllBox()->setChecked(true);
    QTest::mouseClick(m_dlg->applyButton(), Qt::LeftButton);

    QCOMPARE(storedColor(0), (QList<int>{11, 22, 33, 44}));
    QCOMPARE(storedColor(1), (QList<int>{11, 22, 33, 44}));
    QCOMPARE(storedColor(2), (QList<int>{64, 64, 64, 64}));
    QCOMPARE(FancyMessageBox::instance()->text(), QStringLiteral("Save Success!"));
}

QTEST_MAIN(tst_ColorControlDlg)
#include "tst_colorcontroldlg.moc"
