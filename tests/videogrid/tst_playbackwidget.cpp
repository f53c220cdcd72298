/*
 * Tests a playback window through the messages it receives and the signals it sends. The controls
 * don't exist until setupControls and setupBars have been called, and one test leaves both out to
 * check that the window copes without them. Positions arrive as messages and move the slider,
 * except while the user is holding it. Button slots report numeric codes through the signal shared
 * with other video windows, and a reset signal returns the controls to their idle state.
 */
#include "videogrid/CPlaybackWidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

class TestPlaybackWidget : public QObject
{
    Q_OBJECT
private slots:
    void speedText_data();
    void speedText();
    void absentControlsAreHarmless();
    void heldSliderIgnoresPositions();
    void buttonsReportPlaybackCodes();
    void resetClearsTheControls();
};

void TestPlaybackWidget::speedText_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("text");
    // Speeds are relative to 1024 as normal: 128 is 1024 / 8, hence "1/8X", and 8192 is 8 * 1024.
    QTest::newRow("eighth") << 128 << "1/8X";
    QTest::newRow("quarter") << 256 << "1/4X";
    QTest::newRow("half") << 512 << "1/2X";
    QTest::newRow("normal") << 1024 << "1X";
    QTest::newRow("double") << 2048 << "2X";
    QTest::newRow("four times") << 4096 << "4X";
    QTest::newRow("eight times") << 8192 << "8X";
    // The listed speeds are matched exactly, so 1000 isn't rounded to 1X but gives an empty label.
    QTest::newRow("between the steps") << 1000 << "";
    QTest::newRow("sixteen times is not offered") << 16384 << "";
    QTest::newRow("zero") << 0 << "";
}

void TestPlaybackWidget::speedText()
{
    QFETCH(int, speed);
    QFETCH(QString, text);
    CPlaybackWidget window(nullptr, 0);
    window.setupControls();
    window.setupBars();
    // Normal speed is set first so that the label holds "1X". An unsupported value must then clear
    // it and not just leave it alone.
    window.emitWndMessage(Msg_PlaySpeed, 1024, QString());
    window.emitWndMessage(Msg_PlaySpeed, speed, QString());
    QCOMPARE(window.speedLabel()->text(), text);
}

void TestPlaybackWidget::absentControlsAreHarmless()
{
    CPlaybackWidget window(nullptr, 1);
    // The null slider confirms that the controls were not created, which is the state the
    // following calls have to cope with.
    QVERIFY(!window.positionSlider());
    QSignalSpy moved(&window, &CPlaybackWidget::sig_sliderMoved);
    window.emitWndMessage(Msg_PlayPos, 300, QString());
    window.emitWndMessage(Msg_PlaySpeed, 2048, QString());
    window.setBtnCheck(Btn_Play, true);
    window.setBtnCheck(Btn_Record, true);
    emit window.sig_resetWnd();
    // Press and release of a slider that doesn't exist must not report a move.
    window.slot_sliderPresed();
    window.slot_sliderReleased();
    window.resize(300, 200);
    QCOMPARE(moved.count(), 0);
    QVERIFY(window.captionBar()->isHidden());
}

void TestPlaybackWidget::heldSliderIgnoresPositions()
{
    CPlaybackWidget window(nullptr, 0);
    window.setupControls();
    window.setupBars();
    QSignalSpy moved(&window, &CPlaybackWidget::sig_sliderMoved);
    window.emitWndMessage(Msg_PlayPos, 250, QString());
    QCOMPARE(window.positionSlider()->value(), 250);
    // Emitting the slider's own signal stands in for the user taking hold of it, without
    // simulating the mouse.
    emit window.positionSlider()->sliderPressed();
    // While the slider is held, a position from playback would pull it out of the user's hand, so
    // 600 is dropped.
    window.emitWndMessage(Msg_PlayPos, 600, QString());
    QCOMPARE(window.positionSlider()->value(), 250);
    window.positionSlider()->setValue(700);
    emit window.positionSlider()->sliderReleased();
    // One report for the whole sequence: neither the message with 250 nor the change to 700
    // counts, just the release, which sends the final value.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 700);
    // After the release, positions from playback are followed again.
    window.emitWndMessage(Msg_PlayPos, 800, QString());
    QCOMPARE(window.positionSlider()->value(), 800);
}

void TestPlaybackWidget::buttonsReportPlaybackCodes()
{
    CPlaybackWidget window(nullptr, 0);
    window.setupControls();
    QSignalSpy clicks(&window, &CVideoWidget::sig_OnBtnClick);
    QSignalSpy active(&window, &CVideoWidget::sig_activWnd);
    window.slot_playClicked();
    window.slot_stopClicked();
    window.slot_quickClicked();
    window.slot_slowClicked();
    window.slot_saveClicked();
    window.slot_captureClicked();
    window.slot_openClicked();
    window.slot_configClicked();
    QList<int> codes;
    // The button type is the second argument of the signal. It is turned into an int because the
    // expected list is written in plain numbers.
    for (const auto& args : clicks)
        codes << int(args.at(1).value<Btn_Type_EX>());
    // The codes follow the order of the calls above: play 6, stop 0, quick 7, slow 8, save 1,
    // capture 2, open 5 and settings 9.
    QCOMPARE(codes, (QList<int>{6, 0, 7, 8, 1, 2, 5, 9}));
    QCOMPARE(active.count(), 1); // only the settings button activates the window
}

void TestPlaybackWidget::resetClearsTheControls()
{
    CPlaybackWidget window(nullptr, 0);
    window.setupControls();
    window.setupBars();
    window.setBtnCheck(Btn_Play, true);
    // In this window the record state is shown on the save button, as the check below confirms.
    window.setBtnCheck(Btn_Record, true);
    window.setBtnCheck(Btn_Audio, true); // no such control: nothing
    // The slider is moved away from 0 so that the reset has a position to clear.
    window.emitWndMessage(Msg_PlayPos, 400, QString());
    QVERIFY(window.playButton()->isChecked());
    QVERIFY(window.saveButton()->isChecked());
    emit window.sig_resetWnd();
    QVERIFY(!window.playButton()->isChecked());
    QVERIFY(!window.saveButton()->isChecked());
    QCOMPARE(window.positionSlider()->value(), 0);
    QVERIFY(window.speedLabel()->text().isEmpty());
}

QTEST_MAIN(TestPlaybackWidget)
#include "tst_playbackwidget.moc"
