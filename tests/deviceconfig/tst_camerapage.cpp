// The camera parameters page: the device's shutters as exposure-mode items and
// the order they go back in, the exposure range between microseconds and the
// milliseconds shown, the controls that follow a combo, what each edit writes
// (and nothing else), and the record through library and emulator (stored
// sorted; values the device does not take are refused).
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/general/CCameraParamConfig.h"
#include "deviceconfig/general/CameraMath.h"
#include "telvo/wire/ImageRecordLayouts.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "GeneralPagesTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

#include <functional>
#include <limits>
#include <map>
#include <memory>

namespace Camera = kova::layout::CameraParam;
using kova::wire::RecordView;
using Values = std::map<int, qint64>; // offset -> expected value

// Lets the map travel in a QTest data column. The macro needs the alias, as the comma in
// std::map<int, qint64> would split its argument, and it has to stand at global scope before the
// type is first used in a column.
Q_DECLARE_METATYPE(Values)

namespace {

// A camera record: a pattern in every byte, valid values in the fields the
// page shows, `shutters` listed with `count` (default: their number).
QByteArray cameraRecord(const QList<uint32_t>& shutters = {40000, 20000},
                        int count = std::numeric_limits<int>::min())
{
    QByteArray r(Camera::size, '\0');
    // Neighbouring bytes differ by 29 (7, 36, 65, ...), so a byte that a save clears or shifts
    // shows up when the record is compared with what was received.
    for (int i = 0; i < r.size(); ++i)
        r[i] = char((i * 29 + 7) & 0xff);
    RecordView v(r.data(), size_t(r.size()));
    // Only the first entry spells out std::pair; the element type is deduced from it and the other
    // entries convert to it. The tests rely on several of these values, such as the exposure range
    // 1000 to 33333 and the 30 and 7 shown beside the sliders.
    for (const auto& [f, x] : {std::pair{Camera::wideDynamicUpper, 40},
                               {Camera::wideDynamic, 1},
                               {Camera::videoProfile, 2},
                               {Camera::scene, 1},
                               {Camera::dayNight, 2},
                               {Camera::aeReference, 50},
                               {Camera::autoIris, 0},
                               {Camera::backlight, 1},
                               {Camera::exposureMode, 0},
                               {Camera::exposureLower, 1000},
                               {Camera::exposureUpper, 33333},
                               {Camera::agcUpper, 70},
                               {Camera::agc, 0},
                               {Camera::flip, 1},
                               {Camera::mirror, 0},
                               {Camera::antiFlashing, 1},
                               {Camera::slowShutter, 4},
                               {Camera::irCut, 1},
                               {Camera::dncThreshold, 30},
                               {Camera::aeSensitivity, 7},
                               {Camera::dayNtLevel, 2},
                               {Camera::nightNtLevel, 4},
                               {Camera::irSwap, 0}})
        v.setInteger(f, x);
    // The smallest int stands for "no count given", because 0 and -1 are counts that tests pass on
    // purpose.
    v.setInteger(Camera::shutterCount,
                 count == std::numeric_limits<int>::min() ? shutters.size() : count);
    // Writes the whole list whatever the count says. A record with count 0 therefore still carries
    // shutter values, and a test can check that they go back untouched.
    for (int i = 0; i < shutters.size(); ++i)
        v.setInteger(Camera::shutter(i), shutters.at(i));
    return r;
}

// Puts `record` in the page as an answer for the bound channel.
void receive(CCameraParamConfig& page, const QByteArray& record)
{
    // The copy has to come first: the update call names only the record type, device and channel,
    // so the page takes the values from its own buffer. The record must not be longer than that
    // buffer.
    std::copy(record.constBegin(), record.constEnd(), page.buffer());
    page.onUpdateConfig(ConfigType::CameraParam, currentDevice().deviceId, currentDevice().channel);
}

// Has the page's binding write the controls into the page's buffer and returns a deep copy, so
// later edits and saves do not alter an earlier result. A failure is only logged here; the
// caller's comparisons have to expose it.
QByteArray savedRecord(CCameraParamConfig& page)
{
    const QString failure = page.binding().save(page.buffer(), page.recordSize());
    if (!failure.isEmpty())
        qWarning() << failure;
    return QByteArray(page.buffer(), page.recordSize());
}

// Reads the first n entries without looking at the record's own count. The cast to unsigned keeps
// values above 2^31 comparable with the expected list. The const_cast is there because the view
// takes a plain char pointer; nothing is written.
QList<uint32_t> listOf(const QByteArray& r, int n)
{
    const RecordView v(const_cast<char*>(r.constData()), size_t(r.size()));
    QList<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out << uint32_t(v.integer(Camera::shutter(i)));
    return out;
}

// Builds the field from a bare offset, so that data tables can hold plain integers instead of
// field objects.
qint64 valueAt(const QByteArray& r, int offset)
{
    return RecordView(const_cast<char*>(r.constData()), size_t(r.size()))
        .integer(kova::wire::i32(offset));
}

} // namespace

// Most tests put a made-up record into a page with receive(), operate the widgets, and compare the
// bytes from savedRecord() with the record they started from. receive() has to come before the
// edits, because the exposure-mode combo is empty until a record arrives. The last two tests use
// the emulated recorder instead, where loading and saving are asynchronous, so they wait for the
// page and for the save answer.
class TstCameraPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exposureTimes_data();
    void exposureTimes();
    void shutterItems_data();
    void shutterItems();
    void controlsFollowTheRecord();
    void editsWriteTheirFields_data();
    void editsWriteTheirFields();
    void rangeShownAgainInAutoIsSaved();
    void throughTheEmulator();
    void emulatorRefuses_data();
    void emulatorRefuses();

private:
    ProgramDirWithSkin m_programDir;
};

void TstCameraPage::initTestCase()
{
    // saveConfig() passes its buffer as a char*. Qt can carry that argument in a queued call only
    // once the type is registered under this name.
    qRegisterMetaType<char*>("char*");
}

void TstCameraPage::exposureTimes_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<QString>("lowerText");
    QTest::addColumn<QString>("upperText");
    // Both bounds 0 is a case of its own, with its own texts: "0" and "80.0" rather than three
    // decimals.
    QTest::newRow("both 0: 0 to 80.0") << 0 << 0 << "0"
                                       << "80.0";
    QTest::newRow("1 ms to 33.333 ms") << 1000 << 33333 << "1.000"
                                       << "33.333";
    // One bound of 0 is not the special case: 0 and 40000 are divided by 1000 as usual and keep
    // three decimals.
    QTest::newRow("lower 0 only") << 0 << 40000 << "0.000"
                                  << "40.000";
}

// Microseconds -> texts shown, and the texts back to what they stood for
// (both bounds 0 come back as 0 and 80,000: what the page shows).
void TstCameraPage::exposureTimes()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(QString, lowerText);
    QFETCH(QString, upperText);
    QCOMPARE(cameramath::lowerBoundText(lower, upper), lowerText);
    QCOMPARE(cameramath::upperBoundText(lower, upper), upperText);
    QCOMPARE(cameramath::microsecondsFromText(lowerText), lower);
    // The upper bound is 0 only in the row where both are. Its text "80.0" reads back as 80.0 *
    // 1000 = 80000, so that row does not return to the value it began with.
    QCOMPARE(cameramath::microsecondsFromText(upperText), upper == 0 ? 80000 : upper);
    // A text with a trailing point, as it stands halfway through typing, still counts as a number.
    QCOMPARE(cameramath::microsecondsFromText(QStringLiteral("80.")), 80000);
    QCOMPARE(cameramath::microsecondsFromText(QStringLiteral("")), 0);
    // A text that is not a number as a whole gives 0; the leading 50 is not used.
    QCOMPARE(cameramath::microsecondsFromText(QStringLiteral("50d")), 0);
}

void TstCameraPage::shutterItems_data()
{
    QTest::addColumn<QList<uint32_t>>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("items"); // after "Auto"; empty: not compared
    QTest::addColumn<QList<uint32_t>>("saved");
    // The denominator is 1000000 divided by the microseconds: 40000 gives 1/25 and 10000 gives
    // 1/100. Largest first therefore means smallest denominator first.
    QTest::newRow("10000, 40000, 20000: largest first")
        << QList<uint32_t>{10000, 40000, 20000} << 3
        << QStringList{"HandOper_1/25", "HandOper_1/50", "HandOper_1/100"}
        << QList<uint32_t>{40000, 20000, 10000};
    // With nothing counted there is nothing to sort, so the two values go back in the order
    // received, smaller one first.
    QTest::newRow("count 0: Auto only")
        << QList<uint32_t>{10000, 40000} << 0 << QStringList{} << QList<uint32_t>{10000, 40000};
    QTest::newRow("count -1: Auto only")
        << QList<uint32_t>{10000, 40000} << -1 << QStringList{} << QList<uint32_t>{10000, 40000};
    // 1000000 / 3000 is 333.3, shown as 333. A value of 0 cannot be divided by and gets a text
    // without a fraction.
    QTest::newRow("a 0 value: HandOper_0, last")
        << QList<uint32_t>{0, 3000} << 2 << QStringList{"HandOper_1/333", "HandOper_0"}
        << QList<uint32_t>{3000, 0};
    // 0x90000000 is 2415919104, so 1000000 divided by it gives the 0 in "HandOper_1/0". Compared
    // as a signed number it would be negative and sort after 100.
    QTest::newRow("above 2^31: compared unsigned")
        << QList<uint32_t>{100, 0x90000000u} << 2 << QStringList{"HandOper_1/0", "HandOper_1/10000"}
        << QList<uint32_t>{0x90000000u, 100};
    QList<uint32_t> many;
    // Builds 100, 200, ... 4300 in ascending order; reversed, this is the order expected back. The
    // count of 50 is more than the list holds, so it must be cut down and nothing read beyond the
    // list.
    for (uint32_t i = 1; i <= 43; ++i)
        many << i * 100;
    QList<uint32_t> manySorted(many.rbegin(), many.rend());
    QTest::newRow("count 50: the record's 43") << many << 50 << QStringList{} << manySorted;
}

// The items after "Auto" and the order the save sends; every byte besides the
// list goes back as received.
void TstCameraPage::shutterItems()
{
    QFETCH(QList<uint32_t>, list);
    QFETCH(int, count);
    QFETCH(QStringList, items);
    QFETCH(QList<uint32_t>, saved);
    CCameraParamConfig page;
    const QByteArray record = cameraRecord(list, count);
    receive(page, record);
    auto* mode = child<QComboBox>(page, "comboBoxExposureMode");
    QCOMPARE(mode->itemText(0), QString("Auto"));
    // Counts outside the range are clamped: -1 gives 0 items and 50 gives shutterRoom. "Auto" is
    // always added on top.
    const int shown = qBound(0, count, Camera::shutterRoom);
    QCOMPARE(mode->count(), 1 + shown);
    if (!items.isEmpty())
        QCOMPARE(itemTexts(mode).mid(1), items);
    QCOMPARE(mode->currentIndex(), 0);

    const QByteArray out = savedRecord(page);
    // Reads as many entries as the row expects, not as many as the count says, so rows with count
    // 0 or -1 still check that both stored values survived.
    QCOMPARE(listOf(out, saved.size()), saved);
    for (int i : changedBytes(record, out))
        QVERIFY2(i >= Camera::shutters, qPrintable(QString::number(i)));
}

// Combos that the page follows: a manual shutter hides the time range, AGC and
// wide dynamic "OFF" disable their upper edits, the slider labels show the
// record's values; a received slow shutter of 5 selects "Middle".
void TstCameraPage::controlsFollowTheRecord()
{
    CCameraParamConfig page;
    // isVisible() is false for every child of a window that is not shown, so without this the
    // visibility checks below would mean nothing.
    page.show();
    auto* lower = child<QLineEdit>(page, "lineEditExposureModeTimeLower");
    // Before the first record the combo has no items, not even "Auto", and the time range is
    // already visible.
    QCOMPARE(itemTexts(child<QComboBox>(page, "comboBoxExposureMode")), QStringList());
    QVERIFY(lower->isVisible());
    QByteArray record = cameraRecord({40000, 20000});
    RecordView v(record.data(), size_t(record.size()));
    // Mode 2 is the combo index, with "Auto" at 0. It selects the second shutter, 20000
    // microseconds, which reads 1/50.
    v.setInteger(Camera::exposureMode, 2);
    v.setInteger(Camera::slowShutter, 5);
    receive(page, record);
    auto* mode = child<QComboBox>(page, "comboBoxExposureMode");
    QCOMPARE(mode->currentText(), QString("HandOper_1/50"));
    QVERIFY(!lower->isVisible());
    // The record has AGC 0 and wide dynamic 1, so one upper edit starts disabled and the other
    // enabled; the steps below flip both.
    QVERIFY(!child<QLineEdit>(page, "lineEditAGCUpper")->isEnabled());
    QVERIFY(child<QLineEdit>(page, "lineEditWideDynamicUpper")->isEnabled());
    QCOMPARE(child<QComboBox>(page, "comboBoxSlowShutter")->currentText(), QString("Middle"));
    QVERIFY(labelShowing(&page, "30") && labelShowing(&page, "7"));

    mode->setCurrentIndex(0);
    QVERIFY(lower->isVisible());
    child<QComboBox>(page, "comboBoxAGC")->setCurrentIndex(1);
    QVERIFY(child<QLineEdit>(page, "lineEditAGCUpper")->isEnabled());
    child<QComboBox>(page, "comboBoxWideDynamic")->setCurrentIndex(0);
    QVERIFY(!child<QLineEdit>(page, "lineEditWideDynamicUpper")->isEnabled());
    child<QSlider>(page, "horizontalSliderDNCThreshold")->setValue(44);
    QVERIFY(labelShowing(&page, "44"));
}

void TstCameraPage::editsWriteTheirFields_data()
{
    QTest::addColumn<QByteArray>("setup"); // "zero-range", "manual" or empty
    QTest::addColumn<PageAction>("edit");
    QTest::addColumn<Values>("values");
    // The lambdas keep the bare pointers and run later, in the test function, so the names and key
    // texts passed in must be string literals. Each lambda has a type of its own; wrapping it in
    // PageAction gives the column a single type.
    auto combo = [](const char* name, int index) {
        return PageAction(
            [name, index](QWidget& p) { child<QComboBox>(p, name)->setCurrentIndex(index); });
    };
    // Types key by key after clearing, so the edit's limits act on each character as they do for a
    // user. setText() would go past a validator.
    auto type = [](const char* name, const char* keys) {
        return PageAction([name, keys](QWidget& p) {
            auto* e = child<QLineEdit>(p, name);
            e->clear();
            QTest::keyClicks(e, QLatin1String(keys));
        });
    };
    // An empty action is skipped, and with no expected values any changed byte fails the row.
    QTest::newRow("untouched: nothing changes") << QByteArray() << PageAction() << Values{};
    // A received 5 is shown as "Middle". Saving without touching the combo has to return the
    // received number, not one derived from the item on display.
    QTest::newRow("untouched slow shutter 5 stays 5")
        << QByteArray("slow5") << PageAction() << Values{{Camera::slowShutter.offset, 5}};
    // Item 3 is stored as 6, so for this combo the index is not the stored value.
    QTest::newRow("slow shutter Strong: 6") << QByteArray() << combo("comboBoxSlowShutter", 3)
                                            << Values{{Camera::slowShutter.offset, 6}};
    QTest::newRow("exposure: second shutter") << QByteArray() << combo("comboBoxExposureMode", 2)
                                              << Values{{Camera::exposureMode.offset, 2}};
    // 33.333 ms becomes 33333 microseconds. The lower bound moves there from 1000 and meets the
    // upper one, which already holds 33333; equal bounds are accepted.
    QTest::newRow("Auto, lower typed 33.333: both bounds written")
        << QByteArray() << type("lineEditExposureModeTimeLower", "33.333")
        << Values{{Camera::exposureLower.offset, 33333}, {Camera::exposureUpper.offset, 33333}};
    // Before the typing the page shows 0 and 80.0 for this record. The typed 40.5 is stored as
    // 40500, and the untouched lower text goes back as 0.
    QTest::newRow("both bounds 0, upper typed 40.5: 0 and 40500")
        << QByteArray("zero-range") << type("lineEditExposureModeTimeUpper", "40.5")
        << Values{{Camera::exposureLower.offset, 0}, {Camera::exposureUpper.offset, 40500}};
    // The typed 5.5 would be 5500, but with a manual shutter selected the save leaves both bounds
    // as they came.
    QTest::newRow("manual shutter: typed bounds kept as received")
        << QByteArray("manual") << type("lineEditExposureModeTimeLower", "5.5")
        << Values{{Camera::exposureLower.offset, 1000}, {Camera::exposureUpper.offset, 33333}};
    // AGC has to be switched on first: the record has it off, its upper edit is then disabled, and
    // a disabled edit takes no keys. The letter d is rejected, which leaves 50.
    QTest::newRow("AGC on, upper: 50d types as 50")
        << QByteArray() << PageAction([combo, type](QWidget& p) {
               combo("comboBoxAGC", 1)(p);
               type("lineEditAGCUpper", "50d")(p);
           })
        << Values{{Camera::agc.offset, 1}, {Camera::agcUpper.offset, 50}};
    // 1 and 15 are accepted, but the 0 that would make 150 is refused, so 15 remains.
    QTest::newRow("AE reference: 150 types as 15")
        << QByteArray() << type("lineEditAEReference", "150")
        << Values{{Camera::aeReference.offset, 15}};
    QTest::newRow("wide dynamic upper 100")
        << QByteArray() << type("lineEditWideDynamicUpper", "100")
        << Values{{Camera::wideDynamicUpper.offset, 100}};
    QTest::newRow("AE sensitivity slider 10") << QByteArray() << PageAction([](QWidget& p) {
        child<QSlider>(p, "horizontalSliderAESensitivity")->setValue(10);
    }) << Values{{Camera::aeSensitivity.offset, 10}};
    QTest::newRow("IR swap ON") << QByteArray() << combo("comboBoxIRSwap", 1)
                                << Values{{Camera::irSwap.offset, 1}};
    QTest::newRow("night NT level 5") << QByteArray() << combo("comboBoxNightNTLevel", 5)
                                      << Values{{Camera::nightNtLevel.offset, 5}};
}

// One edit: the fields listed hold the values listed and no other byte changes.
void TstCameraPage::editsWriteTheirFields()
{
    QFETCH(QByteArray, setup);
    QFETCH(PageAction, edit);
    QFETCH(Values, values);
    CCameraParamConfig page;
    // The default shutters, 40000 and 20000, are already in descending order, so the sorting done
    // by a save changes no bytes here.
    QByteArray record = cameraRecord();
    RecordView v(record.data(), size_t(record.size()));
    // The setup changes the record before the page receives it, so it belongs to the baseline and
    // does not count as a change later.
    if (setup == "zero-range") {
        v.setInteger(Camera::exposureLower, 0);
        v.setInteger(Camera::exposureUpper, 0);
    } else if (setup == "manual") {
        v.setInteger(Camera::exposureMode, 1);
    } else if (setup == "slow5") {
        v.setInteger(Camera::slowShutter, 5);
    }
    receive(page, record);
    if (edit)
        edit(page);
    const QByteArray out = savedRecord(page);
    for (const auto& [offset, value] : values)
        QCOMPARE(valueAt(out, offset), value);
    // Each listed field covers four bytes: an offset of 100 would permit changes in bytes 100 to
    // 103. A change anywhere else fails and reports its position.
    for (int i : changedBytes(record, out)) {
        const bool named = std::any_of(values.begin(), values.end(), [i](const auto& e) {
            return i >= e.first && i < e.first + 4;
        });
        QVERIFY2(named, qPrintable(QString::number(i)));
    }
}

// A range typed in "Auto", kept through a save with a manual shutter, is written
// by the save after "Auto" is chosen again.
void TstCameraPage::rangeShownAgainInAutoIsSaved()
{
    CCameraParamConfig page;
    receive(page, cameraRecord());
    auto* upper = child<QLineEdit>(page, "lineEditExposureModeTimeUpper");
    upper->clear();
    QTest::keyClicks(upper, QLatin1String("40"));
    auto* mode = child<QComboBox>(page, "comboBoxExposureMode");
    mode->setCurrentIndex(1);
    QByteArray out = savedRecord(page);
    QCOMPARE(valueAt(out, Camera::exposureMode.offset), 1);
    // The edit says 40 at this point, but the manual shutter makes the save keep the received
    // 33333.
    QCOMPARE(valueAt(out, Camera::exposureUpper.offset), 33333);

    mode->setCurrentIndex(0);
    QCOMPARE(upper->text(), QStringLiteral("40"));
    // The same buffer is saved a second time. Now the texts count again: 40 becomes 40000, and the
    // untouched lower text 1.000 gives back 1000.
    out = savedRecord(page);
    QCOMPARE(valueAt(out, Camera::exposureMode.offset), 0);
    QCOMPARE(valueAt(out, Camera::exposureLower.offset), 1000);
    QCOMPARE(valueAt(out, Camera::exposureUpper.offset), 40000);
}

// Through library and emulator: the device's six shutters shown largest first;
// an untouched Apply stores the list sorted and nothing else changed.
void TstCameraPage::throughTheEmulator()
{
    EmulatedRecorder& e = emulatedRecorder();
    QVERIFY(e.device > 0);
    // Taken from the emulator itself rather than from the page, so the comparison at the end
    // covers what is really stored.
    const QByteArray before = e.sim->control().record(0, 0, ConfigType::CameraParam);
    CCameraParamConfig page;
    page.show();
    // Nothing is put into the buffer by hand here. The record arrives asynchronously, so the items
    // may be read only after the page is both enabled and loaded.
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled() && page.isLoaded(), 30000);
    QCOMPARE(itemTexts(child<QComboBox>(page, "comboBoxExposureMode")),
             (QStringList{"Auto", "HandOper_1/25", "HandOper_1/50", "HandOper_1/100",
                          "HandOper_1/500", "HandOper_1/1000", "HandOper_1/10000"}));
    // Has to exist before the save starts, or the answer could come before anything is there to
    // record it.
    ConfigSaveAnswers saved;
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    // Argument 3 of the answer is the result: 1 for a stored record, -1 for a refused one.
    QCOMPARE(saved.at(0).at(3).toInt(), 1);
    const QByteArray after = e.sim->control().record(0, 0, ConfigType::CameraParam);
    QCOMPARE(listOf(after, 6), (QList<uint32_t>{40000, 20000, 10000, 2000, 1000, 100}));
    // The device lists six shutters of four bytes each, so a change is allowed only in the first
    // 24 bytes of the list.
    for (int i : changedBytes(before, after))
        QVERIFY2(i >= Camera::shutters && i < Camera::shutters + 24,
                 qPrintable(QString::number(i)));
}

void TstCameraPage::emulatorRefuses_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("result");
    // The one accepted row. It shows that a value set this way does reach the store, so the -1 in
    // the other rows is due to their values.
    QTest::newRow("DNC 50: stored") << Camera::dncThreshold.offset << 50 << 1;
    QTest::newRow("slow shutter 3") << Camera::slowShutter.offset << 3 << -1;
    QTest::newRow("DNC 9") << Camera::dncThreshold.offset << 9 << -1;
    QTest::newRow("AE sensitivity 11") << Camera::aeSensitivity.offset << 11 << -1;
    QTest::newRow("day NT level 6") << Camera::dayNtLevel.offset << 6 << -1;
    // The device has six shutters, so a count of 5 contradicts its list.
    QTest::newRow("shutter count 5") << Camera::shutterCount.offset << 5 << -1;
    // This offset is the first list entry, and 30000 is not one of the six shutters the device
    // offers.
    QTest::newRow("a shutter value changed") << Camera::shutters << 30000 << -1;
}

// A set carrying a value the device does not take is refused and nothing is
// stored.
void TstCameraPage::emulatorRefuses()
{
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(int, result);
    EmulatedRecorder& e = emulatedRecorder();
    QVERIFY(e.device > 0);
    // Read anew for each row, so that anything an earlier row stored, such as the DNC value 50, is
    // part of the baseline.
    const QByteArray stored = e.sim->control().record(0, 0, ConfigType::CameraParam);
    CCameraParamConfig page;
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled() && page.isLoaded(), 30000);
    // Goes into the buffer directly, as several of these values cannot be trusted to come through
    // the widgets unchanged. The signal is then emitted by hand, because a normal save writes the
    // controls back into the buffer and could overwrite the value under test.
    RecordView(page.buffer(), size_t(page.recordSize())).setInteger(kova::wire::i32(offset), value);
    ConfigSaveAnswers saved;
    emit page.saveConfig(ConfigType::CameraParam, page.buffer(), page.recordSize());
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), result);
    // A refusal must leave the whole record as it was, not just the field that was sent; for the
    // accepted row only that field is compared.
    if (result != 1)
        QCOMPARE(e.sim->control().record(0, 0, ConfigType::CameraParam), stored);
    else
        QCOMPARE(valueAt(e.sim->control().record(0, 0, ConfigType::CameraParam), offset),
                 qint64(value));
}

QTEST_MAIN(TstCameraPage)
#include "tst_camerapage.moc"
