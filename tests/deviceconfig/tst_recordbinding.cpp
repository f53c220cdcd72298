// The record-binding kit over every row kind: (received bytes, user action) ->
// bytes written. Every byte no row names carries a pattern and guard bytes
// follow the record, so a stray write anywhere shows.
#include "PageControls.h"
#include "deviceconfig/AlarmLinkageRows.h"
#include "deviceconfig/BoundRecord.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/RecordBinding.h"
#include "telvo/wire/RecordLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTranslator>

#include <cstring>
#include <memory>

using namespace kova::wire;
using namespace binding;

namespace {

// The test table's layout.
constexpr Field kFlag = u8(0);
// Bytes 1 to 3 in front of this field belong to no row. Such gaps keep their pattern, so a write
// wider than its field shows up in the comparison.
constexpr Field kDelay = i32(4);
// Bound with a factor of 1/8192: a stored 8192 is shown as 1, and a typed 2.5 is stored as 20480.
constexpr Field kScaled = i32(8);
constexpr Field kLevel = u8(12);
// Holds the combo's index plus one, so the stored 1 is the first item.
constexpr Field kIndexed = u8(13);
constexpr Field kMode = u8(14);
// Eight bytes take at most seven bytes of UTF-8 text, as the last one is for the terminator.
constexpr Field kName = text(16, 8);
constexpr Field kAddress = ipv4(24);
constexpr Field kMask = u32(28);
// Has no control of its own. It is written along with kMask, as 1 while the mask has a bit set and
// as 0 once it has none.
constexpr Field kMaskEnable = u8(32);
// A link is two i32 words, kind then number, so channel index c has its kind at 36 + 8 * c and its
// number four bytes later. For index 1 these are 44 and 48.
constexpr int32_t kPtz = 36; // 32 PtzLinks, up to 292
// The channel count is the sum of this field and the next, which lets the tests check a sum that
// does not fit in 32 bits.
constexpr Field kChannelsA = i32(296);
constexpr Field kChannelsB = i32(300);
constexpr Field kEntryCount = u8(304);
// While this is 0 the row of kHidden is hidden, and then neither checked nor written.
constexpr Field kShowHidden = u8(305);
constexpr Field kHidden = i32(308);
constexpr int32_t kEntries = 320; // entries of 12 bytes: flag u8 @0, number i32 @4
constexpr int32_t kEntrySize = 12;
// Offsets inside an entry. They must be shifted by kEntries + i * kEntrySize before use on the
// record: the number of entry 1 is at 320 + 12 + 4 = 336.
constexpr Field kEntryFlag = u8(0);
constexpr Field kEntryNumber = i32(4);
constexpr Field kGrid = u8(720); // three columns of one byte
constexpr Field kCustom = u16(724);
// No control shows this byte. The table sets it to 1 in a save that writes something and leaves it
// alone in a save without changes.
constexpr Field kConstant = u8(726);
constexpr Field kPort = i32(728);
constexpr Field kMtu = i32(732);
constexpr Field kRecipient = text(736, 8);
// The last field ends at 744, so the remaining 56 bytes are pattern that no row may touch.
constexpr int kRecordSize = 800;
// Added behind the record in the tests' buffers, so that a write past the record's end changes a
// known byte instead of foreign memory.
constexpr int kGuard = 16;
constexpr char kGuardByte = char(0xA5);

// The combo lists these in table order, so item 2 writes the value 3. A stored value missing here
// leaves the combo without a current item.
const ValueTable kLevels = {{1, "Lowest"}, {2, "Middle"}, {3, "Highest"}};

// The object name is what counts: the table's rows and the tests both find a control by it. The
// parent form deletes the control.
template <typename W> W* make(QWidget* form, const char* name)
{
    auto* w = new W(form);
    w->setObjectName(QLatin1String(name));
    return w;
}

struct Form
{
    // Creates the controls first and then declares the rows, since rows refer to controls by name
    // and a name without a control is reported as a problem. Each kind of row the kit offers for
    // plain fields appears here with values the tests can tell apart.
    Form()
    {
        make<QCheckBox>(&widget, "checkBoxFlag");
        make<QLineEdit>(&widget, "lineEditDelay");
        make<QLineEdit>(&widget, "lineEditScaled");
        make<QComboBox>(&widget, "comboBoxLevel");
        auto* indexed = make<QComboBox>(&widget, "comboBoxIndexed");
        // An index row takes the items the form already has. The combo of a choice row, in
        // contrast, is left empty here and gets its items from the value table.
        indexed->addItems({"one", "two", "three"});
        for (const char* n : {"radioA", "radioB", "radioC"})
            make<QRadioButton>(&widget, n);
        make<QLineEdit>(&widget, "lineEditName");
        make<QLineEdit>(&widget, "lineEditAddress");
        make<QComboBox>(&widget, "comboBoxRecordChannel");
        make<QCheckBox>(&widget, "checkBoxEnableRecord");
        make<QComboBox>(&widget, "comboBoxPTZActivitionChannel");
        make<QComboBox>(&widget, "comboBoxPTZActionOpr");
        make<QLineEdit>(&widget, "lineEditPTZActivitionParam");
        make<QComboBox>(&widget, "comboBoxEntry");
        make<QCheckBox>(&widget, "checkBoxEntryFlag");
        make<QLineEdit>(&widget, "lineEditEntryNumber");
        make<QLineEdit>(&widget, "lineEditHidden");
        make<QLabel>(&widget, "labelHidden");
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r)
                make<QRadioButton>(&widget, qPrintable(QStringLiteral("radio%1_%2").arg(c).arg(r)));
        // A spin box stops at 99 by default and would clamp the stored 300, so its range is opened
        // to that of the 16-bit field.
        make<QSpinBox>(&widget, "spinBoxCustom")->setRange(0, 65535);
        make<QLineEdit>(&widget, "lineEditPort");
        make<QLineEdit>(&widget, "lineEditMtu");
        make<QLineEdit>(&widget, "lineEditRecipient");

        RecordBinding& f = *table;
        f.flag("checkBoxFlag", kFlag);
        f.number("lineEditDelay", kDelay).range(10, 300, "too low", "too high");
        f.number("lineEditScaled", kScaled, 1.0 / 8192);
        f.choice("comboBoxLevel", kLevel, kLevels);
        // The last argument is the stored value of the first item.
        f.index("comboBoxIndexed", kIndexed, 1);
        f.radio({"radioA", "radioB", "radioC"}, kMode, {0, 1, 2});
        f.text("lineEditName", kName);
        f.ipv4("lineEditAddress", kAddress);
        // One check box serves the whole list: the combo picks the channel whose mask bit the box
        // shows and sets. The list has as many items as the two count fields add up to.
        f.channelList("comboBoxRecordChannel", "checkBoxEnableRecord", kMask,
                      countOf(kChannelsA, kChannelsB))
            .alsoWrite(kMaskEnable, nonZeroFlag());
        f.ptzList("comboBoxPTZActivitionChannel", "comboBoxPTZActionOpr",
                  "lineEditPTZActivitionParam", kPtz, countOf(kChannelsA, kChannelsB));
        // The nested table's fields count from the start of the chosen entry, and the combo
        // decides which entry that is. By default its rows are reloaded at a switch and unsaved
        // edits are dropped.
        RecordBinding& entry =
            f.entries("comboBoxEntry", kEntries, kEntrySize, countOf(kEntryCount));
        entry.flag("checkBoxEntryFlag", kEntryFlag);
        entry.number("lineEditEntryNumber", kEntryNumber)
            .range(0, 100, "entry too low", "entry too high");
        // The stored 999 lies outside this range, so a check that ran on the hidden row would
        // refuse each save of the test record.
        f.number("lineEditHidden", kHidden)
            .labels({"labelHidden"})
            .shownWhen(nonZero(kShowHidden))
            .range(1, 2, "hidden low", "hidden high");
        QList<QStringList> grid;
        // A list per column, its buttons in the order of the values given below: radio1_0 stands
        // for 2 and radio1_1 for 1.
        for (int c = 0; c < 3; ++c)
            grid << QStringList{QStringLiteral("radio%1_0").arg(c),
                                QStringLiteral("radio%1_1").arg(c)};
        // Column c has its byte at kGrid + c. The count of 2 leaves the third column hidden,
        // although the form has buttons for it.
        f.radioGrid(grid, kGrid, 1, {2, 1}, fixedCount(2));
        auto* spin = widget.findChild<QSpinBox*>("spinBoxCustom");
        // A custom row brings its own functions to show the field, to tell the current value and
        // to write it. It also lists the field it writes, because namedFields and boundControls
        // have no other way to know.
        f.custom({[spin](const Scope& s) { spin->setValue(int(s.record.integer(kCustom))); },
                  [spin] { return QVariant(spin->value()); },
                  {},
                  [spin](RecordView& r, const Scope&) { r.setInteger(kCustom, spin->value()); },
                  {kCustom}})
            .editedWith({spin});
        f.constant(kConstant, 1);
        f.port("lineEditPort", kPort, PortClamp::OnTextChange);
        // The range is checked just after an edit, so the stored 50, which is below 100, does not
        // block a save of other rows.
        f.number("lineEditMtu", kMtu).range(100, 1400, "mtu", "mtu").whenEdited();
        // A stored "none" is shown as an empty field, and comes back unchanged when the user
        // leaves it so.
        f.text("lineEditRecipient", kRecipient, "none");
        // lineEditMtu stands under two boxes: checkBoxFlag must be ticked and, because of the
        // false below, checkBoxEntryFlag must be unticked before it can be edited.
        f.enables("checkBoxFlag", {"lineEditPort", "lineEditMtu"});
        f.enables("checkBoxEntryFlag", {"lineEditMtu"}, false);
    }
    template <typename W> W* get(const char* name) { return widget.findChild<W*>(name); }

    // Declared before the table, so it is built first and destroyed last; the table works on its
    // controls.
    QWidget widget;
    std::unique_ptr<RecordBinding> table = std::make_unique<RecordBinding>(&widget, "TestPage");
};

// A record patterned in every byte, with valid values in the fields the checks read.
QByteArray received()
{
    QByteArray r(kRecordSize, 0);
    // The pattern runs from 0x30 to 0x6C and holds neither 0 nor the guard byte. Its period of 61
    // does not divide evenly into the entry or link sizes, so bytes copied from a neighbouring
    // entry do not pass for the right ones.
    for (int i = 0; i < kRecordSize; ++i)
        r[i] = char(0x30 + i % 61);
    RecordView v(r.data(), size_t(r.size()));
    v.setInteger(kFlag, 7); // not 1: an untouched box sends it back
    v.setInteger(kDelay, 20);
    v.setInteger(kScaled, 8192);
    v.setInteger(kLevel, 9); // no such level: no current item
    v.setInteger(kIndexed, 77);
    v.setInteger(kMode, 5); // no such mode: no radio button
    const char name[8] = {'a', char(0xff), 'b', 0, 'x', 'y', 'z', 'w'};
    v.setBytes(kName, name, 8); // not UTF-8, bytes after the terminator
    const uint8_t address[4] = {192, 168, 1, 10};
    v.setBytes(kAddress, address, 4);
    // Bit 1 makes channel 2 the one that is on. Bits 16 to 31 lie past the three listed channels
    // and have to survive a change of a listed one.
    v.setInteger(kMask, 0xFFFF0002u);
    v.setInteger(kMaskEnable, 1);
    v.setInteger(kChannelsA, 1);
    v.setInteger(kChannelsB, 2); // 3 channels
    for (int i = 0; i < 32; ++i) {
        v.setInteger(i32(kPtz + 8 * i), i == 0 ? 9 : 1);         // kind 9: no such kind
        v.setInteger(i32(kPtz + 8 * i + 4), i == 0 ? 70000 : i); // beyond 16 bits
    }
    v.setInteger(kEntryCount, 3);
    v.setInteger(kShowHidden, 0);
    // Outside the row's range of 1 to 2 on purpose: it must do no harm while the row is hidden.
    v.setInteger(kHidden, 999);
    v.setInteger(kEntryFlag.shifted(kEntries), 0);
    v.setInteger(kEntryNumber.shifted(kEntries), 5);
    // Entries 0 and 2 hold the same number and entry 1 a different one, all within the range from
    // 0 to 100, so an entry switch does not fail the check by itself.
    v.setInteger(kEntryNumber.shifted(kEntries + 2 * kEntrySize), 5);
    v.setInteger(kEntryNumber.shifted(kEntries + kEntrySize), 50);
    v.setInteger(kGrid, 1);
    v.setInteger(kGrid.shifted(1), 7); // no such value
    v.setInteger(kCustom, 300);
    // Differs from the 1 the table writes, so the comparison shows whether a save wrote the
    // constant.
    v.setInteger(kConstant, 0x55);
    // Beyond the highest port. The form shows 65535, and an untouched save must still give back
    // 70000.
    v.setInteger(kPort, 70000);
    v.setInteger(kMtu, 50);
    v.setBytes(kRecipient, "none\0\0\0\0", 8);
    return r;
}

// Marks every text with the context it is translated in.
class ContextMarkingTranslator : public QTranslator
{
public:
    // No translation file is loaded, so the base class would report this translator as empty.
    bool isEmpty() const override { return false; }
    // Puts the context in front of the source text, so a result such as "TestPage:too low" tells
    // which context the lookup used. Disambiguation and plural count play no part.
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override
    {
        return QStringLiteral("%1:%2").arg(QLatin1String(context), QString::fromUtf8(source));
    }
};

using Edit = std::function<void(Form&)>;
using Expect = RecordSetup; // what the save must change

} // namespace

// Makes the two types usable as data columns. Edit is a std::function alias from the anonymous
// namespace, but the macro itself has to stand at global scope.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Field)

class TstRecordBinding : public QObject
{
    Q_OBJECT
private slots:
    void save_data();
    void save();
    void secondSaveWritesWhatTheFormShowsNow_data();
    void secondSaveWritesWhatTheFormShowsNow();
    void listLengthsAreClamped_data();
    void listLengthsAreClamped();
    void entriesKeepEditsAcrossSwitches();
    void offeredEntriesFollowTheRecord();
    void namedEntriesList_data();
    void namedEntriesList();
    void namedEntriesKeepEditsUntilTheNextRecord();
    void shortRecordIsNeverWrittenPastItsEnd();
    void fillBlocksSignalsAndSelectsFirstItem();
    void controlsWithoutConditionKeepTheirVisibility();
    void missingControlsAreReported();
    void boundRecordWithoutAPage();
    void weekSectionsRow();
    void weekSectionsOpenOnTheRealToday();
    void enableBoxesGovernTheirControls();
    void alarmLinkageGroup_data();
    void alarmLinkageGroup();
    void kitTextsInTheKitsContext();
    void channelBlockAddressesTheBoundChannel_data();
    void channelBlockAddressesTheBoundChannel();
    void channelBlockRebindsAtEveryFill();
    void offeredItemsFollowTheRecord_data();
    void offeredItemsFollowTheRecord();
    void sliderNumbers_data();
    void sliderNumbers();
    void boundControlsNameWhatTheyWrite_data();
    void boundControlsNameWhatTheyWrite();
};

// Each row holds the received record, the user's edit, the changes the save must make and the
// message it must return. A row with a message expects no change at all, so a refused save is also
// checked for partial writes.
void TstRecordBinding::save_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Expect>("expect");
    QTest::addColumn<QString>("failure");

    const QByteArray r = received();
    const Expect nothing = [](RecordView&) {};
    // Wraps the expectation of a save that writes something: the constant byte then goes from 0x55
    // to 1 as well. Rows that use plain "nothing" thereby check that an untouched or refused save
    // leaves the constant alone.
    auto withConstant = [](Expect e) {
        return Expect([e](RecordView& v) {
            e(v);
            v.setInteger(kConstant, 1);
        });
    };

    // The record holds values the form cannot show, such as flag 7, level 9, mode 5 and port
    // 70000. Rewriting each row from its control would change them, so this row checks that
    // untouched rows are skipped.
    QTest::newRow("untouched: identical") << r << Edit([](Form&) {}) << nothing << QString();
    QTest::newRow("flag unticked")
        << r << Edit([](Form& f) { f.get<QCheckBox>("checkBoxFlag")->setChecked(false); })
        << withConstant([](RecordView& v) { v.setInteger(kFlag, 0); }) << QString();
    QTest::newRow("number edited")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditDelay")->setText("123"); })
        << withConstant([](RecordView& v) { v.setInteger(kDelay, 123); }) << QString();
    // The flag's edit is valid and its row comes first in the table. It must still not be written,
    // so the checks have to be finished before the first write.
    QTest::newRow("number below range: nothing written") << r << Edit([](Form& f) {
        f.get<QCheckBox>("checkBoxFlag")->setChecked(false);
        f.get<QLineEdit>("lineEditDelay")->setText("9");
    }) << nothing << QString("too low");
    QTest::newRow("number above range")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditDelay")->setText("301"); }) << nothing
        << QString("too high");
    QTest::newRow("number at the bottom of its range")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditDelay")->setText("10"); })
        << withConstant([](RecordView& v) { v.setInteger(kDelay, 10); }) << QString();
    QTest::newRow("number at the top of its range")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditDelay")->setText("300"); })
        << withConstant([](RecordView& v) { v.setInteger(kDelay, 300); }) << QString();
    // Text that is no number counts as 0, and 0 lies below the range from 10 to 300.
    QTest::newRow("not a number reads 0")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditDelay")->setText("abc"); }) << nothing
        << QString("too low");
    QTest::newRow("scaled number")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditScaled")->setText("2.5"); })
        << withConstant([](RecordView& v) { v.setInteger(kScaled, 20480); }) << QString();
    QTest::newRow("choice by value table")
        << r << Edit([](Form& f) { f.get<QComboBox>("comboBoxLevel")->setCurrentIndex(2); })
        << withConstant([](RecordView& v) { v.setInteger(kLevel, 3); }) << QString();
    QTest::newRow("choice by index + 1")
        << r << Edit([](Form& f) { f.get<QComboBox>("comboBoxIndexed")->setCurrentIndex(0); })
        << withConstant([](RecordView& v) { v.setInteger(kIndexed, 1); }) << QString();
    // The record is built by a lambda called on the spot. The shared one stores 77, for which the
    // combo has no item.
    QTest::newRow("index combo shows its first value") << [] {
        QByteArray x = received();
        RecordView(x.data(), size_t(x.size())).setInteger(kIndexed, 1);
        return x;
    }() << Edit([](Form& f) {
        QCOMPARE(f.get<QComboBox>("comboBoxIndexed")->currentIndex(), 0);
    }) << nothing << QString();
    QTest::newRow("radio button") << r
                                  << Edit([](Form& f) { f.get<QRadioButton>("radioB")->click(); })
                                  << withConstant([](RecordView& v) { v.setInteger(kMode, 1); })
                                  << QString();
    QTest::newRow("text cut on a character boundary") << r << Edit([](Form& f) {
        f.get<QLineEdit>("lineEditName")->setText(QString::fromUtf8("héllo wörld"));
    }) << withConstant([](RecordView& v) {
        // The letter é takes two bytes, so "héllo " is 1 + 2 + 3 + 1 = 7 bytes and fills the field
        // up to its terminator.
        const char cut[] = "h\xc3\xa9llo ";
        v.setBytes(kName, cut, 7);
    }) << QString();
    // The name field holds 7 bytes and its terminator.
    QTest::newRow("text cut inside a two-byte character") << r << Edit([](Form& f) {
        // Six letters and a two-byte é make eight bytes. A cut at seven would leave half a
        // character, so the é goes as a whole and six bytes remain.
        f.get<QLineEdit>("lineEditName")->setText(QString::fromUtf8("abcdef\xc3\xa9"));
    }) << withConstant([](RecordView& v) { v.setBytes(kName, "abcdef", 6); })
                                                          << QString();
    // Five letters and a three-byte euro sign: two bytes of the sign would fit, but a part of it
    // is not valid UTF-8, so the text ends after the letters.
    QTest::newRow("text cut inside a three-byte character") << r << Edit([](Form& f) {
        f.get<QLineEdit>("lineEditName")->setText(QString::fromUtf8("abcde\xe2\x82\xac"));
    }) << withConstant([](RecordView& v) { v.setBytes(kName, "abcde", 5); })
                                                            << QString();
    QTest::newRow("text cut after a two-byte character ending at the limit: kept whole")
        << r << Edit([](Form& f) {
               // Here the é ends exactly at byte seven, so it stays and just "xy" is lost. A cut
               // that always dropped the last multi-byte character would fail here.
               f.get<QLineEdit>("lineEditName")->setText(QString::fromUtf8("abcde\xc3\xa9xy"));
           })
        << withConstant([](RecordView& v) { v.setBytes(kName, "abcde\xc3\xa9", 7); }) << QString();
    QTest::newRow("address") << r << Edit([](Form& f) {
        f.get<QLineEdit>("lineEditAddress")->setText("10.1.2.3");
    }) << withConstant([](RecordView& v) {
        const uint8_t a[4] = {10, 1, 2, 3};
        v.setBytes(kAddress, a, 4);
    }) << QString();
    QTest::newRow("address typed through its mask") << r << Edit([](Form& f) {
        auto* edit = f.get<QLineEdit>("lineEditAddress");
        edit->clear();
        // Typing has to start in the first octet, so the cursor goes to the start of the emptied
        // mask.
        edit->home(false);
        QTest::keyClicks(edit, "10.1.2.300");
        QCOMPARE(edit->text(), QString("10.1.2.30")); // 300 refused by the octet validator
    }) << withConstant([](RecordView& v) {
        const uint8_t a[4] = {10, 1, 2, 30};
        v.setBytes(kAddress, a, 4);
    }) << QString();
    QTest::newRow("address that does not parse")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditAddress")->setText("10.1.2"); })
        << nothing << QString("Invalid IP address");
    QTest::newRow("channel ticked: bits past the list kept")
        << r << Edit([](Form& f) { f.get<QCheckBox>("checkBoxEnableRecord")->setChecked(true); })
        << withConstant([](RecordView& v) { v.setInteger(kMask, 0xFFFF0003u); }) << QString();
    // The mask is set to 0x2 because the shared record's upper bits would keep it non-zero after
    // the untick, and the enable byte would then stay 1.
    QTest::newRow("last listed channel off: enable byte follows the mask") << [] {
        QByteArray x = received();
        RecordView(x.data(), size_t(x.size())).setInteger(kMask, 0x2u);
        return x;
    }() << Edit([](Form& f) {
        f.get<QComboBox>("comboBoxRecordChannel")->setCurrentIndex(1);
        f.get<QCheckBox>("checkBoxEnableRecord")->setChecked(false);
    }) << withConstant([](RecordView& v) {
        v.setInteger(kMask, 0);
        v.setInteger(kMaskEnable, 0);
    }) << QString();
    QTest::newRow("PTZ link of one channel") << r << Edit([](Form& f) {
        f.get<QComboBox>("comboBoxPTZActivitionChannel")->setCurrentIndex(1);
        f.get<QComboBox>("comboBoxPTZActionOpr")->setCurrentIndex(2);
        // The number is typed by key strokes, not set, so that it passes the field's input checks
        // as a user's would. Leading zeros vanish: "007" is stored as 7.
        auto* number = f.get<QLineEdit>("lineEditPTZActivitionParam");
        number->clear();
        QTest::keyClicks(number, "007");
    }) << withConstant([](RecordView& v) {
        v.setInteger(i32(kPtz + 8), 2);
        v.setInteger(i32(kPtz + 12), 7);
    }) << QString();
    // Kind and number are kept apart: neither spills into the other.
    const auto withLink = [](int channel, int32_t kind, int32_t number) {
        // Gives the shared record with one link replaced, so that a row can start from a kind and
        // a number of its choice.
        QByteArray x = received();
        RecordView v(x.data(), size_t(x.size()));
        v.setInteger(i32(kPtz + 8 * channel), kind);
        v.setInteger(i32(kPtz + 8 * channel + 4), number);
        return x;
    };
    // Checks what the form shows for the link before it types, because a wrong start value could
    // otherwise lead to the right result by chance.
    const auto typeNumber = [](int channel, const char* typed, int shownKind, const char* shown) {
        return Edit([=](Form& f) {
            f.get<QComboBox>("comboBoxPTZActivitionChannel")->setCurrentIndex(channel);
            QCOMPARE(f.get<QComboBox>("comboBoxPTZActionOpr")->currentIndex(), shownKind);
            auto* number = f.get<QLineEdit>("lineEditPTZActivitionParam");
            QCOMPARE(number->text(), QString(shown));
            number->clear();
            QTest::keyClicks(number, typed);
        });
    };
    // 70000 needs more than 16 bits. If kind and number were packed into one word, its upper part
    // would change the kind; the expected record changes the number alone.
    QTest::newRow("PTZ {Cruise, 70000}: number typed, kind stays Cruise")
        << withLink(1, 2, 70000) << typeNumber(1, "5", 2, "70000")
        << withConstant([](RecordView& v) { v.setInteger(i32(kPtz + 12), 5); }) << QString();
    // A negative number has its upper bits set, which would cover the kind in a packed value. The
    // form shows it as -1 and stores the typed 7.
    QTest::newRow("PTZ {Preset, -1}: the typed number is stored")
        << withLink(1, 1, -1) << typeNumber(1, "7", 1, "-1")
        << withConstant([](RecordView& v) { v.setInteger(i32(kPtz + 12), 7); }) << QString();
    // 0x30000 is 196608, the number in the item's text. Choosing another kind must leave it alone,
    // so one word changes, at 36 + 16 = 52.
    QTest::newRow("PTZ {Pattern, 0x30000}: kind chosen, number kept")
        << withLink(2, 3, 0x30000) << Edit([](Form& f) {
               f.get<QComboBox>("comboBoxPTZActivitionChannel")->setCurrentIndex(2);
               QCOMPARE(f.get<QComboBox>("comboBoxPTZActivitionChannel")->itemText(2),
                        QStringLiteral("Channel3-Pattern-196608"));
               f.get<QComboBox>("comboBoxPTZActionOpr")->setCurrentIndex(1);
           })
        << withConstant([](RecordView& v) { v.setInteger(i32(kPtz + 16), 1); }) << QString();
    // Kind 9 has no item, so the combo starts without a selection. Choosing Preset writes the kind
    // word and keeps the number of the same link.
    QTest::newRow("PTZ kind 9 chosen as Preset: its number 70000 kept") << r << Edit([](Form& f) {
        f.get<QComboBox>("comboBoxPTZActionOpr")->setCurrentIndex(1);
        QCOMPARE(f.get<QLineEdit>("lineEditPTZActivitionParam")->text(), QStringLiteral("70000"));
    }) << withConstant([](RecordView& v) { v.setInteger(i32(kPtz), 1); })
                                                                        << QString();
    QTest::newRow("entry edited") << r << Edit([](Form& f) {
        f.get<QComboBox>("comboBoxEntry")->setCurrentIndex(1);
        f.get<QLineEdit>("lineEditEntryNumber")->setText("60");
    }) << withConstant([](RecordView& v) {
        v.setInteger(kEntryNumber.shifted(kEntries + kEntrySize), 60);
    }) << QString();
    QTest::newRow("entry check fails")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditEntryNumber")->setText("101"); })
        << nothing << QString("entry too high");
    // The combo goes to entry 2 and back, so entry 0 is loaded from the record again and its tick
    // is gone. The constant stays 0x55 as well, because no change is left.
    QTest::newRow("entry switch reloads: edit dropped") << r << Edit([](Form& f) {
        f.get<QCheckBox>("checkBoxEntryFlag")->setChecked(true);
        f.get<QComboBox>("comboBoxEntry")->setCurrentIndex(2);
        f.get<QComboBox>("comboBoxEntry")->setCurrentIndex(0);
    }) << nothing << QString();
    // "abc" would read as 0 and fail the range if the row were checked. The next row sends the
    // same edit with the row shown and gets the message.
    QTest::newRow("hidden row: neither checked nor written") << r << Edit([](Form& f) {
        QVERIFY(f.get<QLineEdit>("lineEditHidden")->isHidden());
        QVERIFY(f.get<QLabel>("labelHidden")->isHidden());
        f.get<QLineEdit>("lineEditHidden")->setText("abc");
    }) << nothing << QString();
    QTest::newRow("shown row with the same edit fails its check") << [] {
        QByteArray x = received();
        RecordView(x.data(), size_t(x.size())).setInteger(kShowHidden, 1);
        return x;
    }() << Edit([](Form& f) {
        f.get<QLineEdit>("lineEditHidden")->setText("abc");
    }) << nothing << QString("hidden low");
    QTest::newRow("radio grid column")
        << r << Edit([](Form& f) { f.get<QRadioButton>("radio1_1")->click(); })
        << withConstant([](RecordView& v) { v.setInteger(kGrid.shifted(1), 1); }) << QString();
    QTest::newRow("radio grid column past the count is hidden") << r << Edit([](Form& f) {
        QVERIFY(f.get<QRadioButton>("radio2_0")->isHidden());
        QVERIFY(!f.get<QRadioButton>("radio1_0")->isHidden());
    }) << nothing << QString();
    // What is shown differs from what is stored even before an edit. That clamping must not count
    // as the user's change.
    QTest::newRow("port shown clamped, untouched: nothing written")
        << r << Edit([](Form& f) { QCOMPARE(f.get<QLineEdit>("lineEditPort")->text(), "65535"); })
        << nothing << QString();
    QTest::newRow("port emptied: 1 at once")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditPort")->clear(); })
        << withConstant([](RecordView& v) { v.setInteger(kPort, 1); }) << QString();
    // The comma key is refused while the digits around it are taken, so the text becomes 8080.
    QTest::newRow("port typed with a group separator: the separator is refused")
        << r << Edit([](Form& f) {
               auto* port = f.get<QLineEdit>("lineEditPort");
               port->selectAll();
               QTest::keyClicks(port, "8,080");
           })
        << withConstant([](RecordView& v) { v.setInteger(kPort, 8080); }) << QString();
    QTest::newRow("MTU stored 50, untouched: passes while the port is edited")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditPort")->setText("80"); })
        << withConstant([](RecordView& v) { v.setInteger(kPort, 80); }) << QString();
    // The blank makes the text differ from the 50 shown at the fill, so the row counts as edited
    // although its number is the same. The check that spared the stored value then applies.
    QTest::newRow("edited to 50: its check fails")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditMtu")->setText("50 "); }) << nothing
        << QString("mtu");
    QTest::newRow("edited empty: its check fails")
        << r << Edit([](Form& f) { f.get<QLineEdit>("lineEditMtu")->clear(); }) << nothing
        << QString("mtu");
    QTest::newRow("\"none\" shown empty, a recipient typed") << r << Edit([](Form& f) {
        QVERIFY(f.get<QLineEdit>("lineEditRecipient")->text().isEmpty());
        f.get<QLineEdit>("lineEditRecipient")->setText("a@b");
    }) << withConstant([](RecordView& v) { v.setBytes(kRecipient, "a@b\0\0\0\0\0", 8); })
                                                             << QString();
    QTest::newRow("custom row") << r << Edit([](Form& f) {
        f.get<QSpinBox>("spinBoxCustom")->setValue(4242);
    }) << withConstant([](RecordView& v) { v.setInteger(kCustom, 4242); })
                                << QString();
}

// Fills a form from the record, applies the edit, saves into the same buffer and compares the
// whole buffer, guard included, with the record as received plus the expected changes. Afterwards
// it checks that each changed byte lies in a field the table names.
void TstRecordBinding::save()
{
    QFETCH(QByteArray, record);
    QFETCH(Edit, edit);
    QFETCH(Expect, expect);
    QFETCH(QString, failure);

    Form form;
    QByteArray buffer = record + QByteArray(kGuard, kGuardByte);
    form.table->fill(buffer.constData(), kRecordSize);
    edit(form);
    // A comparison that fails inside an edit returns from the lambda alone, so the test stops here
    // by hand.
    if (QTest::currentTestFailed())
        return;

    QByteArray expected = record;
    RecordView expectedView(expected.data(), size_t(expected.size()));
    expect(expectedView);
    // The guard goes on after the expected changes are made, so expect works on a view of the
    // record's own size.
    expected += QByteArray(kGuard, kGuardByte);

    const QString message = form.table->save(buffer.data(), kRecordSize);
    QCOMPARE(message, failure);
    // Compared as spaced hex text, so that a failure prints readable bytes.
    QCOMPARE(buffer.toHex(' '), expected.toHex(' '));

    // Whatever changed lies inside the fields the table lists.
    std::vector<bool> named(kRecordSize, false);
    // The record is passed in because the fields depend on it, for example on how many links or
    // entries it lists. A field may reach past the record, hence the second bound of the loop.
    for (const Field& f : form.table->namedFields(record.constData(), kRecordSize))
        for (int64_t i = f.offset; i < f.end() && i < kRecordSize; ++i)
            named[size_t(i)] = true;
    for (int i = 0; i < kRecordSize; ++i)
        if (buffer.at(i) != record.at(i))
            QVERIFY2(named[size_t(i)], qPrintable(QStringLiteral("byte %1 is not named").arg(i)));
}

void TstRecordBinding::secondSaveWritesWhatTheFormShowsNow_data()
{
    QTest::addColumn<Edit>("change");
    QTest::addColumn<Edit>("back"); // the control put back as the record came
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("afterBoth");
    QTest::newRow("a number changed, saved, put back, saved")
        << Edit([](Form& f) { f.get<QLineEdit>("lineEditDelay")->setText("123"); })
        << Edit([](Form& f) { f.get<QLineEdit>("lineEditDelay")->setText("20"); }) << kDelay << 20;
    // The record came with 7, but after the first save the box no longer stands for the received
    // byte. Ticking it again therefore stores a plain 1, not the 7.
    QTest::newRow("a box unticked, saved, ticked again, saved")
        << Edit([](Form& f) { f.get<QCheckBox>("checkBoxFlag")->setChecked(false); })
        << Edit([](Form& f) { f.get<QCheckBox>("checkBoxFlag")->setChecked(true); }) << kFlag << 1;
}

void TstRecordBinding::secondSaveWritesWhatTheFormShowsNow()
{
    // Apply twice in one showing: the second save sends the form as it is then,
    // also a control put back to what the record held.
    QFETCH(Edit, change);
    QFETCH(Edit, back);
    QFETCH(Field, field);
    QFETCH(int, afterBoth);
    Form form;
    QByteArray buffer = received();
    form.table->fill(buffer.constData(), kRecordSize);
    change(form);
    // The first save has to write the change into the buffer, or the second one would have nothing
    // to undo.
    QVERIFY(form.table->save(buffer.data(), kRecordSize).isEmpty());
    back(form);
    QVERIFY(form.table->save(buffer.data(), kRecordSize).isEmpty());
    const RecordView v(buffer.data(), size_t(buffer.size()));
    QCOMPARE(v.integer(field), int64_t(afterBoth));
}

void TstRecordBinding::listLengthsAreClamped_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("items");
    QTest::newRow("40 channels") << 40 << 0 << 32;
    QTest::newRow("-1 channels") << -1 << 0 << 0;
    // The sum is 4294967294. Added in 32 bits it would wrap to -2 and give an empty list, so 32
    // items show that the sum is formed in a wider type.
    QTest::newRow("sum overflowing 32 bits") << 0x7FFFFFFF << 0x7FFFFFFF << 32;
    // The lowest 32-bit integer plus 5 is still negative, and a negative count lists nothing.
    QTest::newRow("negative sum") << int(0x80000000) << 5 << 0;
}

// Fills with each count, checks the length of both channel lists, saves untouched, then ticks each
// listed channel and saves again. The guard bytes show whether a list longer than the record's 32
// links or mask bits led to a write outside.
void TstRecordBinding::listLengthsAreClamped()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, items);
    QByteArray record = received();
    RecordView v(record.data(), size_t(record.size()));
    v.setInteger(kChannelsA, a);
    v.setInteger(kChannelsB, b);
    QByteArray buffer = record + QByteArray(kGuard, kGuardByte);

    Form form;
    form.table->fill(buffer.constData(), kRecordSize);
    QCOMPARE(form.get<QComboBox>("comboBoxRecordChannel")->count(), items);
    QCOMPARE(form.get<QComboBox>("comboBoxPTZActivitionChannel")->count(), items);
    QVERIFY(form.table->save(buffer.data(), kRecordSize).isEmpty());
    QCOMPARE(buffer.left(kRecordSize), record);
    QCOMPARE(buffer.mid(kRecordSize), QByteArray(kGuard, kGuardByte));

    // Every listed channel ticked: at most the 32 bits of the mask.
    auto* box = form.get<QCheckBox>("checkBoxEnableRecord");
    auto* list = form.get<QComboBox>("comboBoxRecordChannel");
    for (int i = 0; i < list->count(); ++i) {
        list->setCurrentIndex(i);
        box->setChecked(true);
    }
    QVERIFY(form.table->save(buffer.data(), kRecordSize).isEmpty());
    // With no items there is nothing to tick and the mask stays as received. With 32 items the
    // ticks cover the whole word.
    const uint32_t expected = items == 32 ? 0xFFFFFFFFu : 0xFFFF0002u;
    QCOMPARE(uint32_t(RecordView(buffer.data(), kRecordSize).integer(kMask)), expected);
    QCOMPARE(buffer.mid(kRecordSize), QByteArray(kGuard, kGuardByte));
}

void TstRecordBinding::entriesKeepEditsAcrossSwitches()
{
    QWidget widget;
    make<QComboBox>(&widget, "comboBoxEntry");
    make<QLineEdit>(&widget, "lineEditEntryNumber");
    RecordBinding table(&widget, "TestPage");
    // The last argument makes this table keep the edits of an entry when the combo moves on.
    // Form's own entry table goes without it and drops them.
    table.entries("comboBoxEntry", kEntries, kEntrySize, fixedCount(3), true)
        .number("lineEditEntryNumber", kEntryNumber);
    const QByteArray record = received();
    QByteArray buffer = record;
    table.fill(buffer.constData(), kRecordSize);

    auto* entry = widget.findChild<QComboBox*>("comboBoxEntry");
    auto* number = widget.findChild<QLineEdit*>("lineEditEntryNumber");
    number->setText("11");
    // Entry 0 is left with 11 unsaved. Entry 1 is not visited, so its number must stay as
    // received.
    entry->setCurrentIndex(2);
    number->setText("33");
    entry->setCurrentIndex(0);
    QCOMPARE(number->text(), QStringLiteral("11")); // the kept edit is shown again
    QVERIFY(table.save(buffer.data(), kRecordSize).isEmpty());

    QByteArray expected = record;
    RecordView v(expected.data(), size_t(expected.size()));
    v.setInteger(kEntryNumber.shifted(kEntries), 11);
    v.setInteger(kEntryNumber.shifted(kEntries + 2 * kEntrySize), 33);
    QCOMPARE(buffer.toHex(' '), expected.toHex(' '));

    // Saved again with the shown entry put back and another one edited: both go.
    const QString received0 =
        QString::number(RecordView(const_cast<char*>(record.data()), size_t(record.size()))
                            .integer(kEntryNumber.shifted(kEntries)));
    number->setText(received0);
    entry->setCurrentIndex(1);
    number->setText("22");
    QVERIFY(table.save(buffer.data(), kRecordSize).isEmpty());
    // The buffer held 11 from the first save, so putting 5 back is a change that has to be
    // written. The 33 of entry 2 was saved before and must not be lost.
    v.setInteger(kEntryNumber.shifted(kEntries), received0.toInt());
    v.setInteger(kEntryNumber.shifted(kEntries + kEntrySize), 22);
    QCOMPARE(buffer.toHex(' '), expected.toHex(' '));
}

void TstRecordBinding::offeredEntriesFollowTheRecord()
{
    // Entries that lie apart: the record decides which are offered, in the
    // table's order; a switch reloads, the save writes only the entry shown.
    QWidget widget;
    make<QComboBox>(&widget, "comboBoxEntry");
    make<QLineEdit>(&widget, "lineEditEntryNumber");
    RecordBinding table(&widget, "TestPage");
    table
        .entries("comboBoxEntry",
                 [](const Scope& s) {
                     std::vector<EntryChoice> offered;
                     // The lowest bit of the count byte decides whether the entry at 320 + 60 =
                     // 380 is offered. It is listed first although it lies later in the record, so
                     // list order and record order can be told apart.
                     if (s.record.integer(kEntryCount) & 1)
                         offered.push_back({kEntries + 5 * kEntrySize, "Far"});
                     offered.push_back({kEntries, "Near"});
                     return offered;
                 })
        .number("lineEditEntryNumber", kEntryNumber);
    auto* entry = widget.findChild<QComboBox*>("comboBoxEntry");
    auto* number = widget.findChild<QLineEdit*>("lineEditEntryNumber");
    // The same table is filled twice, with two choices and then with one, which shows that the
    // offer is worked out anew at each fill.
    for (const int count : {3, 2}) {
        QByteArray record = received();
        record[kEntryCount.offset] = char(count);
        QByteArray buffer = record;
        table.fill(buffer.constData(), kRecordSize);
        // Doubles as the number of offered entries before "Near" and as the index of "Near"
        // itself.
        const int far = count & 1 ? 1 : 0;
        QCOMPARE(entry->count(), 1 + far);
        QCOMPARE(entry->itemText(far), QStringLiteral("Near"));
        number->setText("44"); // dropped by the switch
        // With a count of 3 this is a real switch and the 44 typed for "Far" is dropped. With a
        // count of 2 the index stays 0 and the 55 simply replaces the 44.
        entry->setCurrentIndex(far);
        number->setText("55");
        QVERIFY(table.save(buffer.data(), kRecordSize).isEmpty());
        QByteArray expected = record;
        RecordView v(expected.data(), size_t(expected.size()));
        v.setInteger(kEntryNumber.shifted(kEntries), 55);
        QCOMPARE(buffer.toHex(' '), expected.toHex(' '));
    }
}

// Five entries naming themselves: flag u8 @0, number i32 @4, name text(8, 4).
constexpr Field kEntryName = text(8, 4);

// Five entries whose own name field decides whether they are listed: "NONE" marks an unused one,
// and the name "Nr" is listed as "Shown".
NamedEntries namedTestEntries()
{
    return {kEntries, kEntrySize, 5, kEntryName, "NONE", {{"Nr", "Shown"}}};
}

// Gives entry i the name names[i]. Entries beyond the list would keep pattern bytes as their name
// and be listed, so the tests pass five names.
QByteArray withNames(const QStringList& names)
{
    QByteArray record = received();
    RecordView v(record.data(), size_t(record.size()));
    for (int i = 0; i < names.size(); ++i)
        v.setText(kEntryName.shifted(kEntries + i * kEntrySize), names[i].toStdString());
    return record;
}

void TstRecordBinding::namedEntriesList_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("unused left out, record order kept")
        << QStringList{"NONE", "b", "NONE", "d", "e"} << QStringList{"b", "d", "e"};
    // The marker is compared with regard to case, so "none" is an ordinary name.
    QTest::newRow("lower-case none is a name")
        << QStringList{"none", "NONE", "NONE", "NONE", "x"} << QStringList{"none", "x"};
    // A display name replaces a whole name, so "Nrx" is listed as it is although it begins with
    // "Nr".
    QTest::newRow("display name") << QStringList{"NONE", "Nr", "Nrx", "NONE", "NONE"}
                                  << QStringList{"Shown", "Nrx"};
    QTest::newRow("all unused") << QStringList{"NONE", "NONE", "NONE", "NONE", "NONE"}
                                << QStringList{};
}

void TstRecordBinding::namedEntriesList()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, items);
    QWidget widget;
    auto* combo = make<QComboBox>(&widget, "comboBoxEntry");
    make<QLineEdit>(&widget, "lineEditEntryNumber");
    RecordBinding table(&widget, "TestPage");
    table.entries("comboBoxEntry", namedTestEntries()).number("lineEditEntryNumber", kEntryNumber);
    const QByteArray record = withNames(names);
    table.fill(record.constData(), kRecordSize);
    QStringList listed;
    for (int i = 0; i < combo->count(); ++i)
        listed << combo->itemText(i);
    QCOMPARE(listed, items);
}

void TstRecordBinding::namedEntriesKeepEditsUntilTheNextRecord()
{
    QWidget widget;
    auto* entry = make<QComboBox>(&widget, "comboBoxEntry");
    auto* number = make<QLineEdit>(&widget, "lineEditEntryNumber");
    RecordBinding table(&widget, "TestPage");
    // The check runs on edited entries alone. The number of entry 3 is pattern here, far above
    // 65535, and would otherwise refuse each save.
    table.entries("comboBoxEntry", namedTestEntries())
        .number("lineEditEntryNumber", kEntryNumber)
        .range(1, 65535, "Port", "Port")
        .whenEdited();
    const QByteArray record = withNames({"NONE", "a", "NONE", "b", "NONE"});
    // The index is the entry's place in the record, not in the combo. With "a" and "b" in use,
    // combo item 0 is entry 1 and item 1 is entry 3.
    const auto at = [](int i, Field f) { return f.shifted(kEntries + i * kEntrySize); };

    // Edit entry 1, switch to 3, edit it, save: both stored.
    QByteArray buffer = record;
    table.fill(buffer.constData(), kRecordSize);
    number->setText("11");
    entry->setCurrentIndex(1);
    number->setText("33");
    QVERIFY(table.save(buffer.data(), kRecordSize).isEmpty());
    QByteArray expected = record;
    RecordView(expected.data(), size_t(expected.size())).setInteger(at(1, kEntryNumber), 11);
    RecordView(expected.data(), size_t(expected.size())).setInteger(at(3, kEntryNumber), 33);
    QCOMPARE(buffer.toHex(' '), expected.toHex(' '));

    // A record arriving with edits pending: nothing old is stored.
    buffer = record;
    table.fill(buffer.constData(), kRecordSize);
    number->setText("44");
    entry->setCurrentIndex(1);
    // The second fill comes while entry 1 has an unsaved 44. The new record has to win, and the
    // list starts at its first item again.
    table.fill(buffer.constData(), kRecordSize);
    QCOMPARE(entry->currentIndex(), 0);
    // Visiting both entries before the save would bring back an edit that had been kept beyond the
    // fill.
    entry->setCurrentIndex(1);
    entry->setCurrentIndex(0);
    QVERIFY(table.save(buffer.data(), kRecordSize).isEmpty());
    QCOMPARE(buffer.toHex(' '), record.toHex(' '));

    // An entry left with a refused value refuses the save; shown again, it is
    // still refused until corrected.
    table.fill(buffer.constData(), kRecordSize);
    number->setText("0");
    entry->setCurrentIndex(1);
    // Entry 3 is the one shown here, and its number is untouched. The refusal comes from the kept
    // 0 of entry 1, so the checks have to cover entries that are out of sight.
    QCOMPARE(table.save(buffer.data(), kRecordSize), QStringLiteral("Port"));
    entry->setCurrentIndex(0);
    QCOMPARE(number->text(), QStringLiteral("0"));
    QCOMPARE(table.save(buffer.data(), kRecordSize), QStringLiteral("Port"));
    number->setText("7");
    QVERIFY(table.save(buffer.data(), kRecordSize).isEmpty());
    expected = record;
    RecordView(expected.data(), size_t(expected.size())).setInteger(at(1, kEntryNumber), 7);
    QCOMPARE(buffer.toHex(' '), expected.toHex(' '));

    // An edit undone after a switch back is not stored.
    buffer = record;
    table.fill(buffer.constData(), kRecordSize);
    const QString first = number->text();
    number->setText("12");
    entry->setCurrentIndex(1);
    entry->setCurrentIndex(0);
    QCOMPARE(number->text(), QStringLiteral("12"));
    // The entry is back at the value it arrived with. The kept 12 has to be given up, not stored
    // when the combo moves on.
    number->setText(first);
    entry->setCurrentIndex(1);
    QVERIFY(table.save(buffer.data(), kRecordSize).isEmpty());
    QCOMPARE(buffer.toHex(' '), record.toHex(' '));

    // No entry in use: the form shows and saves the first entry.
    const QByteArray unused = withNames({"NONE", "NONE", "NONE", "NONE", "NONE"});
    buffer = unused;
    table.fill(buffer.constData(), kRecordSize);
    // With an empty list there is no current item to name an entry, so the rows fall back to the
    // one at the start of the table, and the 9 lands in entry 0.
    QCOMPARE(entry->count(), 0);
    number->setText("9");
    QVERIFY(table.save(buffer.data(), kRecordSize).isEmpty());
    expected = unused;
    RecordView(expected.data(), size_t(expected.size())).setInteger(at(0, kEntryNumber), 9);
    QCOMPARE(buffer.toHex(' '), expected.toHex(' '));
}

void TstRecordBinding::shortRecordIsNeverWrittenPastItsEnd()
{
    // A record shorter than the table: fields past its end read 0 and are not written.
    const int size = 100;
    // The guard area is as long as a full record. A write at a field's usual offset beyond byte
    // 100 would therefore land in known bytes and be seen.
    QByteArray buffer = received().left(size) + QByteArray(kRecordSize, kGuardByte);
    Form form;
    form.table->fill(buffer.constData(), size);
    // This field lies at 724, far beyond the 100 bytes. Its edit is passed over without a message,
    // while the flag at byte 0 is written in the same save.
    form.get<QSpinBox>("spinBoxCustom")->setValue(7);
    form.get<QCheckBox>("checkBoxFlag")->setChecked(false);
    QCOMPARE(form.table->save(buffer.data(), size), QString());
    QCOMPARE(buffer.at(0), char(0));
    QCOMPARE(buffer.mid(size), QByteArray(kRecordSize, kGuardByte));
}

// The handlers are connected before the fill. The fill ticks the flag and gives the empty list a
// current item, so unblocked signals would be counted here.
void TstRecordBinding::fillBlocksSignalsAndSelectsFirstItem()
{
    Form form;
    int changes = 0;
    auto* list = form.get<QComboBox>("comboBoxRecordChannel");
    connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, [&] { ++changes; });
    connect(form.get<QCheckBox>("checkBoxFlag"), &QCheckBox::toggled, this, [&] { ++changes; });
    QByteArray record = received();
    // The bit of channel 1 is set so that the box for the first item has to be ticked by the fill
    // itself, with no switch of the combo involved.
    RecordView(record.data(), size_t(record.size())).setInteger(kMask, 0x1u);
    form.table->fill(record.constData(), kRecordSize);
    QCOMPARE(changes, 0);
    QCOMPARE(list->currentIndex(), 0);
    QVERIFY(form.get<QCheckBox>("checkBoxEnableRecord")->isChecked());
    QCOMPARE(list->itemText(0), QStringLiteral("Channel1 Enable"));
    QCOMPARE(list->itemText(1), QStringLiteral("Channel2"));
    auto* ptz = form.get<QComboBox>("comboBoxPTZActivitionChannel");
    QCOMPARE(ptz->itemText(0), QStringLiteral("Channel1-None-70000")); // kind 9 is listed as None
    QCOMPARE(form.get<QComboBox>("comboBoxPTZActionOpr")->currentIndex(), -1);
    // Kind 1 is Preset, and the link with index 1 holds the number 1. Item texts join channel,
    // kind and number.
    QCOMPARE(ptz->itemText(1), QStringLiteral("Channel2-Preset-1"));
}

void TstRecordBinding::controlsWithoutConditionKeepTheirVisibility()
{
    Form form;
    auto* flag = form.get<QCheckBox>("checkBoxFlag");
    flag->hide(); // the form keeps it hidden (a field it loads but never shows)
    QByteArray record = received();
    form.table->fill(record.constData(), kRecordSize);
    // The table hides and shows just rows that have a condition, such as the one with shownWhen. A
    // row without one must leave the form's choice alone.
    QVERIFY(flag->isHidden());
}

void TstRecordBinding::missingControlsAreReported()
{
    QWidget widget;
    RecordBinding table(&widget, "TestPage");
    table.flag("checkBoxNowhere", kFlag);
    table.entries("comboBoxNone", 0, 4, fixedCount(1)).flag("checkBoxInside", kFlag);
    // The names come in the order the rows were declared. The row inside the nested table is
    // reported too, even though the combo that should choose its entry is itself missing.
    QCOMPARE(table.problems(), QStringList({"checkBoxNowhere", "comboBoxNone", "checkBoxInside"}));
}

void TstRecordBinding::boundRecordWithoutAPage()
{
    // A plain dialog's record: the table fills the form from the record as
    // received and writes back only what the user changed; a failed check
    // writes nothing.
    QWidget dialog;
    auto* name = make<QLineEdit>(&dialog, "lineEditName");
    auto* delay = make<QLineEdit>(&dialog, "lineEditDelay");
    // The size of 16 is the dialog's own; load cuts or pads what it receives to that length.
    BoundRecord body(&dialog, 16, "TestDialog");
    body.table()
        .text("lineEditName", text(0, 8))
        .check([](const QVariant& v) { return !v.toString().isEmpty(); }, "Name please");
    body.table().number("lineEditDelay", i32(8)).range(0, 100);
    QVERIFY(body.table().problems().isEmpty());

    QByteArray received(20, char(0x5A)); // longer than the record: cut
    // The four bytes after this terminator keep 0x5A, so the field starts out with leftovers
    // behind its text.
    std::memcpy(received.data(), "abc\0", 4);
    RecordView in(received.data(), size_t(received.size()));
    in.setInteger(i32(8), 7);
    body.load(received);
    QCOMPARE(body.size(), 16);
    QCOMPARE(name->text(), QStringLiteral("abc"));
    QCOMPARE(delay->text(), QStringLiteral("7"));

    name->clear();
    QCOMPARE(body.save(), QStringLiteral("Name please"));
    QCOMPARE(body.bytes(), received.left(16)); // nothing written

    name->setText("xy");
    QVERIFY(body.save().isEmpty());
    QByteArray expected = received.left(16);
    // The whole field is expected anew: "xy" and six zeros. The 0x5A bytes that followed the old
    // text must not stay behind the new one.
    std::memcpy(expected.data(), "xy\0\0\0\0\0\0", 8);
    QCOMPARE(body.bytes(), expected); // the delay row was not edited: as received

    body.clear(); // the sent copy held a secret
    QCOMPARE(body.bytes(), QByteArray(16, '\0'));
    delay->setText("9"); // a second save starts again from the record as received
    QVERIFY(body.save().isEmpty());
    // The earlier result is the base here because the name field still shows "xy", so this save
    // writes both rows. That it is not zeros shows that clear left the received record in place.
    RecordView again(expected.data(), size_t(expected.size()));
    again.setInteger(i32(8), 9);
    QCOMPARE(body.bytes(), expected);
    body.load(QByteArray("q", 1)); // shorter than the record: zero-padded
    QCOMPARE(body.bytes(), QByteArray("q").leftJustified(16, '\0'));
    QCOMPARE(name->text(), QStringLiteral("q"));
}

void TstRecordBinding::weekSectionsRow()
{
    // Two sections a day, one kind box each (bit 4), over a record whose
    // schedule starts at 8 and masks at 1200 (7 x 2 words used of 7 x 6).
    namespace TS = kova::layout::TimeSection;
    constexpr int32_t schedule = 8, masks = 1200, size = 1400;
    const auto section = [](int day, int s) {
        return schedule + kova::layout::WeekSchedule::section(day, s);
    };
    // Six words are set aside for each day although the form has two sections: the mask of section
    // 1 on Thursday is at 1200 + 25 * 4 = 1300.
    const auto mask = [](int day, int s) { return u32(masks + (day * 6 + s) * 4); };
    QWidget form;
    auto* days = make<QComboBox>(&form, "comboBoxWeek");
    QList<QTimeEdit*> begins, ends;
    QList<QCheckBox*> boxes;
    // The controls are given by name. The last list holds the mask value of each kind; with a
    // single kind, each section has one box.
    WeekSectionControls controls{"comboBoxWeek", {}, {}, {}, {4}};
    for (int s = 0; s < 2; ++s) {
        begins << make<QTimeEdit>(&form, qPrintable(QStringLiteral("begin%1").arg(s)));
        ends << make<QTimeEdit>(&form, qPrintable(QStringLiteral("end%1").arg(s)));
        boxes << make<QCheckBox>(&form, qPrintable(QStringLiteral("kind%1").arg(s)));
        controls.beginEdits << begins.last()->objectName();
        controls.endEdits << ends.last()->objectName();
        controls.kindBoxes << QStringList{boxes.last()->objectName()};
    }
    RecordBinding table(&form, "TestPage");
    table.weekSections(controls, bytes(schedule, kova::layout::WeekSchedule::size),
                       bytes(masks, 168));
    QVERIFY(table.problems().isEmpty());
    // The seven days and All days are in the combo as soon as the row is declared, before a record
    // has come.
    QCOMPARE(days->count(), 8);
    // This setting is shared by the whole process, so it is put back at the end of the test.
    setWeekSectionsToday([] { return 4; }); // Thursday

    QByteArray record(size, '\0');
    for (int i = 0; i < size; ++i)
        record[i] = char(0x41 + i % 37);
    RecordView v(record.data(), size_t(record.size()));
    for (int d = 0; d < 7; ++d)
        for (int s = 0; s < 6; ++s) {
            // Day d begins section s at d:0s, so a begin time tells both the day and the section
            // it came from.
            v.setInteger(section(d, s) + TS::beginHour, d);
            v.setInteger(section(d, s) + TS::beginMinute, s);
            v.setInteger(section(d, s) + TS::endHour, s == 0 ? 24 : 20);
            v.setInteger(section(d, s) + TS::endMinute, 0);
            // Section 0 has the kind that owns a box. The others hold a bit without one, which
            // makes it visible later whether a mask was kept or rebuilt.
            v.setInteger(mask(d, s), s == 0 ? 4 : 1);
        }
    QByteArray buffer = record;
    table.fill(buffer.constData(), size);
    QCOMPARE(days->currentIndex(), 4);
    QCOMPARE(begins[0]->time(), QTime(4, 0));
    QCOMPARE(ends[0]->time(), QTime(23, 59));
    QVERIFY(boxes[0]->isChecked() && !boxes[1]->isChecked());

    // Friday edited, back to Thursday, a kind ticked there: only what was
    // changed is written (Friday's begin of section 1; Thursday's mask of
    // section 1, rebuilt from its box, so bit 1 is dropped). Thursday's end of
    // 24:00 shown as 23:59, the other words and sections stay as received.
    days->setCurrentIndex(5);
    // Begin hour 5 shows that the switch loaded Friday's times, not just a new combo index.
    QCOMPARE(begins[0]->time(), QTime(5, 0));
    begins[1]->setTime(QTime(9, 30));
    days->setCurrentIndex(4);
    QCOMPARE(ends[0]->time(), QTime(23, 59));
    boxes[1]->setChecked(true);
    QCOMPARE(table.save(buffer.data(), size), QString());
    QByteArray expected = record;
    RecordView e(expected.data(), size_t(expected.size()));
    e.setInteger(mask(4, 1), 4);
    e.setInteger(section(5, 1) + TS::beginHour, 9);
    e.setInteger(section(5, 1) + TS::beginMinute, 30);
    QCOMPARE(buffer.toHex(' '), expected.toHex(' '));

    // An end typed on Thursday is written as shown.
    buffer = record;
    table.fill(buffer.constData(), size);
    ends[0]->setTime(QTime(22, 15));
    QCOMPARE(table.save(buffer.data(), size), QString());
    expected = record;
    RecordView typed(expected.data(), size_t(expected.size()));
    typed.setInteger(section(4, 0) + TS::endHour, 22);
    typed.setInteger(section(4, 0) + TS::endMinute, 15);
    QCOMPARE(buffer.toHex(' '), expected.toHex(' '));
    // An empty function goes back to the clock's day for the tests that follow.
    setWeekSectionsToday({});
}

void TstRecordBinding::weekSectionsOpenOnTheRealToday()
{
    // With no fixed day the rows open on the clock's week day, whichever it is:
    // each day's first section begins at its own hour (day + 1), so the days differ.
    namespace TS = kova::layout::TimeSection;
    constexpr int32_t schedule = 8, masks = 1200, size = 1400;
    QWidget form;
    auto* days = make<QComboBox>(&form, "comboBoxWeek");
    auto* begin = make<QTimeEdit>(&form, "begin0");
    make<QTimeEdit>(&form, "end0");
    make<QCheckBox>(&form, "kind0");
    RecordBinding table(&form, "TestPage");
    table.weekSections({"comboBoxWeek", {"begin0"}, {"end0"}, {{"kind0"}}, {4}},
                       bytes(schedule, kova::layout::WeekSchedule::size), bytes(masks, 168));
    QVERIFY(table.problems().isEmpty());
    setWeekSectionsToday({});

    QByteArray record(size, '\0');
    RecordView v(record.data(), size_t(record.size()));
    for (int d = 0; d < 7; ++d) {
        const int32_t at = schedule + kova::layout::WeekSchedule::section(d, 0);
        // Hours 1 to 7 keep the days different, so the form cannot open on All days, and each hour
        // names one day.
        v.setInteger(at + TS::beginHour, d + 1);
        v.setInteger(at + TS::endHour, 20);
    }
    QDate before, after;
    do { // again if the day changed meanwhile
        before = QDate::currentDate();
        table.fill(record.constData(), size);
        after = QDate::currentDate();
    } while (before != after);
    // Qt counts Monday as 1 up to Sunday as 7, while the combo starts with Sunday at 0. Just
    // Sunday needs converting; Wednesday is 3 in both.
    const int today = after.dayOfWeek() == Qt::Sunday ? 0 : after.dayOfWeek();
    QCOMPARE(days->currentIndex(), today);
    QCOMPARE(begin->time(), QTime(today + 1, 0));
}

namespace {

// The linkage controls of an alarm page's form.
struct LinkageForm
{
    // The linkage rows find their controls by name, so the whole set is made before the group is
    // added to the table. The tests check problems() to be sure that no name is missing.
    LinkageForm()
    {
        for (const char* n :
             {"comboBoxAlarmOutChannel", "comboBoxRecordChannel", "comboBoxSnapshotChannel",
              "comboBoxTourChannel", "comboBoxPTZActivitionChannel", "comboBoxPTZActionOpr",
              "comboBoxShowMessage", "comboBoxSendEmail", "comboBoxWriteLog", "comboBoxPhoneReport",
              "comboBoxFTP", "comboBoxBuzzer"})
            make<QComboBox>(&widget, n);
        for (const char* n : {"checkBoxEnableAlarmOut", "checkBoxEnableRecord",
                              "checkBoxEnableSnapshot", "checkBoxEnableTour"})
            make<QCheckBox>(&widget, n);
        for (const char* n :
             {"lineEditAlarmOutDelay", "lineEditRecordDelay", "lineEditPTZActivitionParam"})
            make<QLineEdit>(&widget, n);
        for (const char* n :
             {"labelAlarmOut", "labelDelayAlarmOut", "labelSecondAlarmOut", "labelRecord",
              "labelDelayRecord", "labelSecondRecord", "labelSnapshot", "labelTour", "labelPTZLink",
              "labelShowMessage", "labelSendEmail", "labelWriteLog", "labelPMS", "labelFTP",
              "labelBuzzer", "label_2"})
            make<QLabel>(&widget, n);
        make<QToolButton>(&widget, "toolButtonPeriodSetting");
        // The rows read and write from offset 164, while the fields that tell what the device
        // supports are taken from offset 0 of the same record.
        table.group(alarmLinkage(kLinkage, alarmCapsShape(0)));
    }
    // Static so that the data function can work out offsets without building a form.
    static constexpr int32_t kLinkage = 164;
    QWidget widget;
    RecordBinding table{&widget, "CVDMotionDetect"};
};

} // namespace

void TstRecordBinding::enableBoxesGovernTheirControls()
{
    Form f;
    QByteArray r = received();
    RecordView(r.data(), size_t(r.size())).setInteger(kFlag, 0);
    // Both fields depend on the flag, which is 0 here, so the rule has to be applied by the fill.
    // The fill blocks the boxes' signals and cannot rely on them for this.
    f.table->fill(r.constData(), r.size());
    auto* port = f.get<QLineEdit>("lineEditPort");
    auto* mtu = f.get<QLineEdit>("lineEditMtu");
    QVERIFY(!port->isEnabled()); // at the fill
    f.get<QCheckBox>("checkBoxFlag")->setChecked(true);
    QVERIFY(port->isEnabled()); // on a change
    QVERIFY(mtu->isEnabled());  // the entry's flag (0) allows it too
    f.get<QCheckBox>("checkBoxEntryFlag")->setChecked(true);
    QVERIFY(port->isEnabled());
    QVERIFY(!mtu->isEnabled()); // one of its two boxes forbids it
    // Entry flag off again would allow the MTU, but the main flag now forbids it. Either box is
    // enough to disable the field.
    f.get<QCheckBox>("checkBoxFlag")->setChecked(false);
    f.get<QCheckBox>("checkBoxEntryFlag")->setChecked(false);
    QVERIFY(!mtu->isEnabled());
}

void TstRecordBinding::alarmLinkageGroup_data()
{
    namespace L = kova::layout::Linkage;
    namespace C = kova::layout::AlarmCaps;
    constexpr int32_t at = LinkageForm::kLinkage;
    QTest::addColumn<Expect>("setUp"); // the received record's values
    QTest::addColumn<QString>("tick"); // a check box the user ticks
    QTest::addColumn<Expect>("expect");
    QTest::addColumn<QString>("failure");
    const Expect nothing = [](RecordView&) {};

    QTest::newRow("untouched: identical") << nothing << QString() << nothing << QString();
    // Two rows are wrong at the same time and one message comes back, that of the row declared
    // first. The order of the rows thus decides what the user reads.
    QTest::newRow("both delays wrong: the alarm output message first") << Expect([](RecordView& v) {
        v.setInteger(C::alarmOutputCount, 1);
        v.setInteger(at + L::alarmOutDelay, 5);
        v.setInteger(at + L::recordDelay, 400);
    }) << QString() << nothing << QString("The time of alarmout delay must be more than the 10!");
    // A delay of 5000 would matter if the row were shown. Without alarm outputs the user could not
    // see or correct it, so it must not block the save.
    QTest::newRow("no alarm outputs: its hidden delay is not checked") << Expect([](RecordView& v) {
        v.setInteger(C::alarmOutputCount, 0);
        v.setInteger(at + L::alarmOutDelay, 5000);
    }) << QString() << nothing << QString();
    // One tick has to change three fields. The mask and both enable fields are zeroed first,
    // because pattern bytes there would hide whether the save set them.
    QTest::newRow("record channel ticked: mask, enable byte and PTZ enable")
        << Expect([](RecordView& v) {
               v.setInteger(at + L::recordMask, 0);
               v.setInteger(at + L::recordEnable, 0);
               v.setInteger(at + L::ptzEnable, 0);
           })
        << QString("checkBoxEnableRecord") << Expect([](RecordView& v) {
               v.setInteger(at + L::recordMask, 1);
               v.setInteger(at + L::recordEnable, 1);
               v.setInteger(at + L::ptzEnable, 1);
           })
        << QString();
}

void TstRecordBinding::alarmLinkageGroup()
{
    namespace L = kova::layout::Linkage;
    namespace C = kova::layout::AlarmCaps;
    constexpr int32_t at = LinkageForm::kLinkage;
    QFETCH(Expect, setUp);
    QFETCH(QString, tick);
    QFETCH(Expect, expect);
    QFETCH(QString, failure);

    QByteArray record(1720, 0);
    for (int i = 0; i < record.size(); ++i)
        record[i] = char(0x40 + i % 53);
    RecordView v(record.data(), size_t(record.size()));
    // These capabilities are switched on so that the rows depending on them are shown and take
    // part in the save.
    for (const Field f : {C::phoneReport, C::record, C::snapshot, C::ftp, C::ptz, C::writeLog})
        v.setInteger(f, 1);
    v.setInteger(C::channelCountA, 2);
    v.setInteger(C::channelCountB, 0);
    v.setInteger(C::alarmOutputCount, 1);
    v.setInteger(at + L::alarmOutDelay, 20);
    v.setInteger(at + L::recordDelay, 20);
    // Runs after the defaults above so that a row can override them, for instance with no alarm
    // outputs or a wrong delay.
    setUp(v);

    LinkageForm form;
    QVERIFY(form.table.problems().isEmpty());
    QByteArray buffer = record;
    form.table.fill(buffer.constData(), buffer.size());
    // An empty name stands for a user who changes nothing.
    if (!tick.isEmpty())
        form.widget.findChild<QCheckBox*>(tick)->setChecked(true);
    QCOMPARE(form.table.save(buffer.data(), buffer.size()), failure);
    QByteArray expected = record;
    RecordView e(expected.data(), size_t(expected.size()));
    expect(e);
    QCOMPARE(buffer.toHex(' '), expected.toHex(' '));
}

void TstRecordBinding::kitTextsInTheKitsContext()
{
    // The kit's own words and messages are translated once, in the kit's context;
    // a table's own messages in the page's.
    ContextMarkingTranslator translator;
    // Installed before the form is built, because texts may be translated while the rows are being
    // declared as well as during the fill.
    QCoreApplication::installTranslator(&translator);
    // A failing QCOMPARE returns from the test at once. The guard still removes the translator
    // then, so later tests do not get marked texts, and it runs before the translator itself is
    // destroyed.
    const auto removeTranslator =
        qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    Form form;
    QByteArray record = received();
    form.table->fill(record.constData(), kRecordSize);
    // Channel 2 is on in the shared record, so its item shows two words of the kit, each looked up
    // for itself.
    QCOMPARE(form.get<QComboBox>("comboBoxRecordChannel")->itemText(1),
             QString("RecordBinding:Channel2 RecordBinding:Enable"));
    auto* kinds = form.get<QComboBox>("comboBoxPTZActionOpr");
    QCOMPARE(kinds->count(), 4);
    QCOMPARE(kinds->itemText(0), QString("RecordBinding:None"));
    QCOMPARE(kinds->itemText(3), QString("RecordBinding:Pattern"));
    form.get<QLineEdit>("lineEditAddress")->setText("10.1.2");
    QCOMPARE(form.table->save(record.data(), kRecordSize),
             QString("RecordBinding:Invalid IP address"));
    // The address is put right first, since a save returns one message and the delay's would not
    // be seen next to a wrong address.
    form.get<QLineEdit>("lineEditAddress")->setText("10.1.2.3");
    form.get<QLineEdit>("lineEditDelay")->setText("9");
    QCOMPARE(form.table->save(record.data(), kRecordSize), QString("TestPage:too low"));

    // A check without a message of its own.
    QWidget plain;
    make<QLineEdit>(&plain, "lineEditValue");
    RecordBinding table(&plain, "TestPage");
    // No messages are passed, so the kit's general one has to step in, in the kit's own context.
    table.number("lineEditValue", u8(0)).range(1, 2);
    QByteArray small(4, char(1));
    table.fill(small.constData(), small.size());
    plain.findChild<QLineEdit*>("lineEditValue")->setText("5");
    QCOMPARE(table.save(small.data(), small.size()), QString("RecordBinding:Invalid value"));
}

namespace {

// Three channel blocks of 24 bytes from 40, and a field of the whole record.
constexpr int32_t kBlocks = 40;
// Block c starts at 40 + 24 * c, so the three blocks take bytes 40 to 111. kWholeNumber at 150
// lies clear of them.
constexpr int32_t kBlockSize = 24;
constexpr int32_t kBlockCount = 3;
// This field and the next two are relative to a block's start and have to be shifted before use on
// the record.
constexpr Field kBlockFlag = u8(0); // inside a block
constexpr Field kBlockNumber = i32(4);
constexpr Field kBlockChoice = u8(8);
constexpr Field kWholeNumber = i32(150);
constexpr int kBlockRecordSize = 160;

// A form with three rows inside the bound channel's block and one row on the record itself, to
// show that the two kinds work side by side in one table. The block's rows are declared on the
// table that channelBlock returns.
struct BlockForm
{
    BlockForm()
    {
        make<QCheckBox>(&widget, "checkBoxFlag");
        make<QLineEdit>(&widget, "lineEditNumber");
        make<QComboBox>(&widget, "comboBoxLevel");
        make<QLineEdit>(&widget, "lineEditWhole");
        // The text is what a save returns while the bound channel has no block.
        RecordBinding& block =
            table.channelBlock(kBlocks, kBlockSize, kBlockCount, "no block here");
        block.flag("checkBoxFlag", kBlockFlag);
        block.number("lineEditNumber", kBlockNumber).range(0, 1000, "block number", "block number");
        block.choice("comboBoxLevel", kBlockChoice, kLevels);
        table.number("lineEditWhole", kWholeNumber);
    }
    template <typename W> W* get(const char* name) { return widget.findChild<W*>(name); }
    // The form's number shown for the block's field.
    QString number() { return get<QLineEdit>("lineEditNumber")->text(); }

    QWidget widget;
    RecordBinding table{&widget, "TestPage"};
};

// Patterned bytes; block c holds the number 100 + c, level 2 and flag 1.
QByteArray blockRecord()
{
    QByteArray r(kBlockRecordSize, 0);
    for (int i = 0; i < kBlockRecordSize; ++i)
        r[i] = char(0x30 + i % 61);
    RecordView v(r.data(), size_t(r.size()));
    for (int c = 0; c < kBlockCount; ++c) {
        // The number tells the block it came from: 101 can be from block 1 alone.
        const int32_t at = kBlocks + c * kBlockSize;
        v.setInteger(kBlockNumber.shifted(at), 100 + c);
        v.setInteger(kBlockChoice.shifted(at), 2);
        v.setInteger(kBlockFlag.shifted(at), 1);
    }
    v.setInteger(kWholeNumber, 5);
    return r;
}

// Sets the bound channel for one test and puts channel 0 back after it.
struct BoundChannel
{
    // The bound channel is shared by the whole process. Restoring it in the destructor also covers
    // a test that ends early on a failed comparison.
    explicit BoundChannel(int channel) { currentDevice().channel = channel; }
    ~BoundChannel() { currentDevice().channel = 0; }
};

} // namespace

void TstRecordBinding::channelBlockAddressesTheBoundChannel_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("first channel") << 0 << QString();
    QTest::newRow("middle channel") << 1 << QString();
    // The last block and the channel just after it are both tried, to catch a limit that is off by
    // one.
    QTest::newRow("last channel") << kBlockCount - 1 << QString();
    QTest::newRow("channel past the blocks") << kBlockCount << QString("no block here");
    QTest::newRow("no channel") << -1 << QString("no block here");
}

// A block table's rows read and write the bound channel's block only; bytes
// the rows do not name go back as received; a channel without a block shows
// zeros and refuses every save, nothing written.
void TstRecordBinding::channelBlockAddressesTheBoundChannel()
{
    QFETCH(int, channel);
    QFETCH(QString, refusal);
    // Has to come before the fill, which is when the table looks up the channel.
    const BoundChannel bound(channel);
    BlockForm form;
    const QByteArray record = blockRecord();
    QByteArray buffer = record + QByteArray(kGuard, kGuardByte);
    form.table.fill(buffer.constData(), kBlockRecordSize);
    const bool hasBlock = refusal.isEmpty();
    QCOMPARE(form.number(), hasBlock ? QString::number(100 + channel) : QString("0"));
    // Level 2 is the second item. Without a block the field reads 0, which is not in the value
    // table, so the combo has no current item.
    QCOMPARE(form.get<QComboBox>("comboBoxLevel")->currentIndex(), hasBlock ? 1 : -1);
    QCOMPARE(form.get<QLineEdit>("lineEditWhole")->text(), QString("5"));
    QCOMPARE(form.table.refusal(), refusal);

    form.get<QLineEdit>("lineEditNumber")->setText("777");
    form.get<QCheckBox>("checkBoxFlag")->toggle();
    // An edit outside the block as well: without a block it must be refused together with the
    // others, so that the record is not saved in part.
    form.get<QLineEdit>("lineEditWhole")->setText("6");
    QCOMPARE(form.table.save(buffer.data(), kBlockRecordSize), refusal);

    QByteArray expected = record;
    if (hasBlock) {
        RecordView v(expected.data(), size_t(expected.size()));
        const int32_t at = kBlocks + channel * kBlockSize;
        v.setInteger(kBlockNumber.shifted(at), 777);
        v.setInteger(kBlockFlag.shifted(at), 0);
        v.setInteger(kWholeNumber, 6);
    }
    expected += QByteArray(kGuard, kGuardByte);
    QCOMPARE(buffer.toHex(' '), expected.toHex(' '));

    // The fields named are the bound block's (none without one) and the record's own.
    std::vector<int32_t> offsets;
    for (const Field& f : form.table.namedFields(record.constData(), kBlockRecordSize))
        offsets.push_back(f.offset);
    std::vector<int32_t> wanted;
    // The fields of the block come before those of the record, in the order the rows were
    // declared. With channel 1 the first is at 40 + 24 = 64.
    if (hasBlock)
        for (Field f : {kBlockFlag, kBlockNumber, kBlockChoice})
            wanted.push_back(f.offset + kBlocks + channel * kBlockSize);
    wanted.push_back(kWholeNumber.offset);
    QCOMPARE(offsets, wanted);
}

// Every fill takes the channel bound then; the save writes into the block
// filled, also when the binding moved on since, and a block's checks run.
void TstRecordBinding::channelBlockRebindsAtEveryFill()
{
    BoundChannel bound(0);
    BlockForm form;
    const QByteArray record = blockRecord();
    QByteArray buffer = record;
    form.table.fill(buffer.constData(), kBlockRecordSize);
    QCOMPARE(form.number(), QString("100"));
    // Left unsaved on purpose: the next fill has to discard it.
    form.get<QLineEdit>("lineEditNumber")->setText("1");

    currentDevice().channel = 2;
    form.table.fill(buffer.constData(), kBlockRecordSize);
    QCOMPARE(form.number(), QString("102")); // the edit of channel 0 is gone
    // Showing another channel's values is the work of the fill, so it must not count as a change
    // by the user.
    QVERIFY(!form.table.anyChanged());
    form.get<QLineEdit>("lineEditNumber")->setText("2000");
    QCOMPARE(form.table.save(buffer.data(), kBlockRecordSize), QString("block number"));
    QCOMPARE(buffer, record);

    form.get<QLineEdit>("lineEditNumber")->setText("202");
    // The form still shows channel 2 when the save comes. Writing into channel 1 would put one
    // channel's values into another's block; the number must go to 40 + 48 + 4 = 92.
    currentDevice().channel = 1;
    QCOMPARE(form.table.save(buffer.data(), kBlockRecordSize), QString());
    QByteArray expected = record;
    RecordView(expected.data(), size_t(expected.size()))
        .setInteger(kBlockNumber.shifted(kBlocks + 2 * kBlockSize), 202);
    QCOMPARE(buffer.toHex(' '), expected.toHex(' '));
}

void TstRecordBinding::offeredItemsFollowTheRecord_data()
{
    QTest::addColumn<int>("offeredCount"); // the record offers values 10, 20, ...
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("unmatched");
    QTest::addColumn<int>("shown");
    QTest::newRow("stored value offered") << 3 << 20 << -1 << 1;
    // With three items the values are 10, 20 and 30, so 40 has no item. The "unmatched" column is
    // the index to show in that case, with -1 for none.
    QTest::newRow("not offered: none shown") << 3 << 40 << -1 << -1;
    QTest::newRow("not offered: the first shown") << 3 << 40 << 0 << 0;
    // Index 0 is asked for, but an empty combo has no item to show and stays at -1.
    QTest::newRow("nothing offered") << 0 << 10 << 0 << -1;
}

// The record decides a combo's items at every fill; item data is the value
// written, and only a choice the user changed is written; the fields the
// items come from are named with the row.
void TstRecordBinding::offeredItemsFollowTheRecord()
{
    QFETCH(int, offeredCount);
    QFETCH(int, stored);
    QFETCH(int, unmatched);
    QFETCH(int, shown);
    QWidget widget;
    auto* combo = make<QComboBox>(&widget, "comboBoxOffered");
    RecordBinding table(&widget, "TestPage");
    table
        .offered(
            "comboBoxOffered", u8(1),
            [](const Scope& s) {
                std::vector<OfferedItem> items;
                // Item i writes 10 * (i + 1) and is labelled i, so value, label and index differ
                // and cannot be mixed up unnoticed.
                for (int i = 0; i < s.record.integer(u8(0)); ++i)
                    items.push_back({10 * (i + 1), QString::number(i)});
                return items;
            },
            unmatched)
        .reads({u8(0)});
    QByteArray record(4, char(0x77));
    record[0] = char(offeredCount);
    record[1] = char(stored);
    QByteArray buffer = record;
    table.fill(buffer.constData(), buffer.size());
    QCOMPARE(combo->count(), offeredCount);
    QCOMPARE(combo->currentIndex(), shown);
    // The count the items come from is named with the row (read, never written).
    std::vector<int32_t> named;
    for (const Field& f : table.namedFields(record.constData(), record.size()))
        named.push_back(f.offset);
    // The field the row writes comes first, then the one it reads.
    QCOMPARE(named, (std::vector<int32_t>{1, 0}));
    // In the case where the first item stands in for a value not offered, the form shows 10 while
    // the record holds 40. The save must return the 40.
    QCOMPARE(table.save(buffer.data(), buffer.size()), QString());
    QCOMPARE(buffer, record); // untouched: the stored value goes back

    if (offeredCount == 0)
        return;
    // The last item differs from the one shown in the rows that reach this point, so this is a
    // real change. With three items it writes 30.
    combo->setCurrentIndex(offeredCount - 1);
    QCOMPARE(table.save(buffer.data(), buffer.size()), QString());
    QByteArray expected = record;
    expected[1] = char(10 * offeredCount);
    QCOMPARE(buffer, expected);

    // A record offering one item less refills the combo.
    buffer[0] = char(offeredCount - 1);
    table.fill(buffer.constData(), buffer.size());
    QCOMPARE(combo->count(), offeredCount - 1);
}

void TstRecordBinding::sliderNumbers_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("inside the range") << 30 << 30;
    QTest::newRow("below: the lowest shown") << 3 << 10;
    QTest::newRow("above: the highest shown") << 90 << 50;
}

// A slider shows the stored number within its range; untouched it writes
// nothing (a value outside the range goes back), moved it writes its value.
void TstRecordBinding::sliderNumbers()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QWidget widget;
    auto* slider = make<QSlider>(&widget, "horizontalSliderLevel");
    // QSlider clamps to this range by itself, so a stored 3 can be shown only as 10.
    slider->setRange(10, 50);
    RecordBinding table(&widget, "TestPage");
    table.number("horizontalSliderLevel", u32(4));
    QByteArray record(12, char(0x5a));
    RecordView(record.data(), size_t(record.size())).setInteger(u32(4), stored);
    QByteArray buffer = record;
    table.fill(buffer.constData(), buffer.size());
    QCOMPARE(slider->value(), shown);
    QCOMPARE(table.save(buffer.data(), buffer.size()), QString());
    QCOMPARE(buffer, record);
    // Moves by one step and stays within the range: 30 becomes 31, while 50 is the top and goes
    // down to 49. The value thus differs from the shown one in each row.
    slider->setValue(shown == 50 ? 49 : shown + 1);
    QCOMPARE(table.save(buffer.data(), buffer.size()), QString());
    QCOMPARE(RecordView(buffer.data(), size_t(buffer.size())).integer(u32(4)),
             int64_t(slider->value()));
    // Leaves out the four bytes of the field and compares the rest, so a write of the wrong width
    // would show.
    QCOMPARE(buffer.left(4) + buffer.mid(8), record.left(4) + record.mid(8));
}

void TstRecordBinding::boundControlsNameWhatTheyWrite_data()
{
    // Each control of the test table with the fields its row writes (not those
    // written with it: the mask's enable byte, the constant), for the entry shown.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("fields"); // offset, length, ...
    QTest::addColumn<bool>("selector");
    const auto at = [](Field f) { return QList<int>{int(f.offset), int(f.length)}; };
    QList<int> ptz;
    // The record lists three channels, so the kind combo answers for three links, each with its
    // kind and its number. The first pair starts at 36, the last at 52.
    for (int i = 0; i < 3; ++i)
        ptz << kPtz + 8 * i << 4 << kPtz + 8 * i + 4 << 4;
    QTest::newRow("flag") << "checkBoxFlag" << 0 << at(kFlag) << false;
    QTest::newRow("text: its field") << "lineEditName" << 0 << at(kName) << false;
    QTest::newRow("radio button") << "radioB" << 0 << at(kMode) << false;
    // A selector decides which item the other controls work on and writes no field itself.
    QTest::newRow("channel list: the combo chooses")
        << "comboBoxRecordChannel" << 0 << QList<int>() << true;
    QTest::newRow("channel list: the box writes the mask")
        << "checkBoxEnableRecord" << 0 << at(kMask) << false;
    QTest::newRow("PTZ list: the channel combo chooses")
        << "comboBoxPTZActivitionChannel" << 0 << QList<int>() << true;
    QTest::newRow("PTZ list: the kind, every listed link")
        << "comboBoxPTZActionOpr" << 0 << ptz << false;
    QTest::newRow("entry combo chooses") << "comboBoxEntry" << 0 << QList<int>() << true;
    QTest::newRow("entry row: the first entry's")
        << "lineEditEntryNumber" << 0 << at(kEntryNumber.shifted(kEntries)) << false;
    // The fields follow the entry combo: for the third entry the flag is at 320 + 24 = 344.
    QTest::newRow("entry row: the third entry's, shown")
        << "checkBoxEntryFlag" << 2 << at(kEntryFlag.shifted(kEntries + 2 * kEntrySize)) << false;
    QTest::newRow("radio grid: its column") << "radio1_0" << 0 << at(kGrid.shifted(1)) << false;
    QTest::newRow("custom row: its controls") << "spinBoxCustom" << 0 << at(kCustom) << false;
}

void TstRecordBinding::boundControlsNameWhatTheyWrite()
{
    QFETCH(QString, control);
    QFETCH(int, entry);
    QFETCH(QList<int>, fields);
    QFETCH(bool, selector);
    Form form;
    const QByteArray record = received();
    form.table->fill(record.constData(), kRecordSize);
    // The entry is chosen before the controls are listed, because the fields named are those of
    // the entry shown at that moment.
    form.get<QComboBox>("comboBoxEntry")->setCurrentIndex(entry);
    QWidget* w = form.get<QWidget>(qPrintable(control));
    int found = 0;
    // The list is searched for the one control. It must occur exactly once, so neither a missing
    // nor a double listing passes.
    for (const BoundControl& b : form.table->boundControls(record.constData(), kRecordSize)) {
        if (b.control != w)
            continue;
        ++found;
        QList<int> written;
        for (const Field& f : b.fields)
            written << int(f.offset) << int(f.length);
        QCOMPARE(written, fields);
        QCOMPARE(b.selector, selector);
        QVERIFY(!b.readOnly);
    }
    QCOMPARE(found, 1);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(TstRecordBinding)

#include "tst_recordbinding.moc"
