// The record-binding kit: every configuration page is its form plus one table
// of rows built in its constructor; the kit fills the form from the record,
// checks the user's input and writes it back.
//
//     CVDMotionDetect::CVDMotionDetect(QWidget* parent) : CConfigPageBase(parent)
//     {
//         setupUi(this);
//         setConfigType(ConfigType::VDMotionDetect, &m_record, 1720);
//         RecordBinding& f = binding();               // the page base's table
//         f.flag("checkBoxEnable", Motion::enabled);
//         f.choice("comboBoxSensitivity", Motion::sensitivity, kLevels); // {1,"Lowest"}..
//         f.number("lineEditInterval", Motion::linkage + Linkage::interval).range(0, 600);
//         f.group(alarmLinkage(Motion::linkage, alarmCapsShape(Motion::caps)));
//     }
//
// A row names its control(s) by object name (`labels()` adds the labels that hide
// with it), the record field (kova::layout constants, RecordView.h), the
// conversion (the row kind), when it is shown (`shownWhen`), its checks
// (`range`, `check`) and its save rule (written; `readOnly`; `alsoWrite` for a
// derived or constant field written together with it; `reads` for fields it
// only reads, such as the items of a list the record offers). A custom row
// names the controls it is edited with (`editedWith`); `boundControls()` lists
// every control of the table with the fields its row writes.
//
// Rules, the same for every page:
// - fill() blocks the controls' signals while it puts the record's values in
//   them and applies the selection rules itself (a list's first item current,
//   its Enable box showing that item).
// - save() writes only the table's fields, into the record last received:
//   bytes no row names go back as received. A row whose control still shows
//   what the fill put there writes nothing (an out-of-range value, a combo
//   without a current item, a text that does not survive the round trip all
//   go back unchanged); lists write only the items the user changed, and mask
//   bits and PTZ entries past the listed channels stay as received.
// - Checks run first, in table order, on the rows shown at the last fill; the
//   first failure is returned (a table's own message translated in the page's class
//   context, the kit's "Invalid value" in the kit's) and
//   nothing at all is written. A hidden row is neither checked nor written.
// - List lengths are clamped to 0..32 (counts summed in 64 bits, negative is
//   0); masks are 32-bit; every field access is bounds-checked against the
//   record's size (an out-of-bounds field reads 0 and is never written).
//
// The kit connects the controls it drives (a list's Enable box, the PTZ kind and
// number, an entry combo, a schedule button). A page keeps the slot names its
// form is known by as one-line forwarders that set the control, e.g.
//     void onRecordChannelSelected(int i) { ui.comboBoxRecordChannel->setCurrentIndex(i); }
//
// Row kinds: flag, number (scale), choice (value table), offered (the
// record's own items), index (+k), radio,
// text (n bytes, cut on a character boundary, read from a longer area where the
// device keeps one; a line edit's tooltip holds its whole text, a password
// edit's nothing), ipv4, constant, channelList
// (combo + Enable box <-> 32-bit mask), ptzList, weekSchedule, weekSections
// (a plan's sections day by day with their kind masks), entries (a combo
// choosing the entry that its own child table addresses; by count, by the
// record's offer, or by the names the entries store), channelBlock (a child
// table addressing the block of the channel the page is bound to), radioGrid,
// custom. A RowGroup adds a reusable set of rows (alarmLinkage()).
#pragma once

#include "telvo/wire/RecordView.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class RecordBinding;

namespace binding {

class ChannelBlockRow;
class EntryTableRow;

using kova::wire::Field;
using kova::wire::RecordView;

// What a condition or count is evaluated on: the received record and the start
// of the entry the row addresses (0 outside an entry table).
struct Scope
{
    const RecordView& record;
    int64_t base;
};

using Count = std::function<int64_t(const Scope&)>;
using Condition = std::function<bool(const Scope&)>;
using Derive = std::function<int64_t(int64_t written)>;

constexpr int kMaxListItems = 32;

// Counts: a record field, a sum of two fields, a fixed number.
Count countOf(Field field);
Count countOf(Field a, Field b);
Count fixedCount(int64_t n);
// A count limited to the room the record gives (e.g. five DDNS entries).
Count atMost(Count count, int64_t room);
// A count clamped to 0..32, summed in 64 bits.
int clampedCount(const Count& count, const Scope& scope);

// Conditions.
Condition nonZero(Field field);               // record byte or count
Condition countAbove(Count count, int64_t n); // e.g. countAbove(channels, 1)
Condition deviceKindIsNot(int kind);          // CurrentDevice
Condition allOf(Condition a, Condition b);

// "a.b.c.d" with four decimal octets 0..255 (the address rows' rule); the
// octets in dotted order go to `out`.
bool parseIPv4(const QString& text, uint8_t out[4]);
// The same rule as a check: .check(isIPv4Address, "IP address error").
bool isIPv4Address(const QVariant& shown);

// Save rules written together with a row.
Derive nonZeroFlag(); // 1 iff the written value is not 0

// One entry of a value table: the record's value and its text (translated in
// the page's context).
struct Choice
{
    int64_t value;
    const char* text;
};
using ValueTable = std::vector<Choice>;

// The items a record offers for a combo: values and their texts (the page
// translates them), in list order.
struct OfferedItem
{
    int64_t value;
    QString text;
};
using OfferedItems = std::function<std::vector<OfferedItem>(const Scope&)>;

// When a port row puts a value outside 1..65535 back into range: on every
// change of its text, on every move of its cursor (which includes typing), or
// only at the fill.
enum class PortClamp { AtFill, OnTextChange, OnCursorMove };

// An editor of the week schedule (the alarm period dialog): shows `current`
// and calls `apply` with the edited 1176 bytes when the user confirms.
using ScheduleEditor =
    std::function<void(const QByteArray& current, std::function<void(const QByteArray&)> apply)>;

// The controls of a plan's week sections: the day combo (the kit adds "Sunday"
// .. "Saturday" and "All days" when it is empty, item data = index), per
// section a begin and an end time edit and its kind boxes, box b standing for
// mask bit bits[b].
struct WeekSectionControls
{
    const char* dayCombo;
    QStringList beginEdits;
    QStringList endEdits;
    QList<QStringList> kindBoxes;
    std::vector<int64_t> bits;
};

// The day the week-section rows take for today (0 Sunday .. 6 Saturday);
// empty: the local date's. For tests that need a fixed day.
void setWeekSectionsToday(std::function<int()> today);

// A control a table's row edits (RecordBinding::boundControls).
struct BoundControl
{
    QPointer<QWidget> control;
    // The fields the row writes itself (for the entry or block shown), not
    // those written together with it (alsoWrite, constant rows).
    std::vector<Field> fields;
    // A selector only chooses what the row's other controls show (an entry, a
    // list's item, a day); a read-only row shows its field. Neither writes.
    bool selector = false;
    bool readOnly = false;
};

// A row of any kind. The modifiers return the row for chaining.
class Row
{
public:
    virtual ~Row();

    Row& labels(const QStringList& names);
    Row& shownWhen(Condition condition);
    Row& readOnly();
    // Number rows: the value shown must lie in lo..hi; the messages are the
    // page's own texts (translated in its context).
    Row& range(int64_t lo, int64_t hi, const char* tooLow = nullptr, const char* tooHigh = nullptr);
    // Any row: fails with `message` when `ok(value shown)` is false.
    Row& check(std::function<bool(const QVariant&)> ok, const char* message);
    // The row's checks run only when the user changed its control: a stored
    // value the page would refuse still goes back as received.
    Row& whenEdited();
    // Writes derive(value written) into `field` whenever this row writes.
    Row& alsoWrite(Field field, Derive derive);
    // Fields the row reads besides its own (the items of a list the record
    // offers): named with the row, never written.
    Row& reads(std::vector<Field> fields);
    // The controls a custom row is edited with (other rows know their own);
    // `filled` gives those the row's fill makes, asked when they are listed.
    Row& editedWith(const QList<QWidget*>& controls);
    Row& editedWithFilled(std::function<QList<QWidget*>()> filled);

    bool isShown() const { return m_shown; }

protected:
    friend class ::RecordBinding;

    virtual void fill(const Scope& scope) = 0;
    // The control's state, compared with the state after the fill.
    virtual QVariant state() const = 0;
    // The value the checks see (a number, a text).
    virtual QVariant value() const { return state(); }
    // Writes the control's value; returns the value written (for alsoWrite).
    virtual int64_t store(RecordView& record, const Scope& scope) = 0;
    // Fields this row names, for a record of that content.
    virtual void namedFields(const Scope& scope, std::vector<Field>& out) const = 0;
    // The fields a save of this row writes (those it names, less what it only shows).
    virtual void writtenFields(const Scope& scope, std::vector<Field>& out) const
    {
        namedFields(scope, out);
    }
    // The row's controls and what each writes.
    virtual void boundControls(const Scope& scope, std::vector<BoundControl>& out) const;
    // The controls that only choose what the row's other controls show.
    virtual QList<QWidget*> selectors() const { return {}; }
    // Own checks after the table's (e.g. an address that does not parse).
    virtual QString ownCheck() const { return {}; }
    virtual bool changed() const { return state() != m_filledState; }
    virtual QString firstFailure() const;
    virtual void writeIfChanged(RecordView& record, const Scope& scope);
    virtual void afterFill() { m_filledState = state(); }
    // After a save wrote `scope`'s record: what the row shows now is what the
    // record holds, so a later edit, also one back to the old value, counts.
    virtual void afterSave(const Scope&) { m_filledState = state(); }
    virtual QList<QWidget*> hideables() const;
    // Why the row can never be saved, whatever the record holds (empty: it can).
    virtual QString refusal() const { return {}; }

    void setShown(bool shown);
    QString translated(const char* text) const;

    RecordBinding* m_owner = nullptr;
    bool m_isConstant = false;
    QList<QPointer<QWidget>> m_controls;
    QList<QPointer<QWidget>> m_labels;
    Condition m_condition;
    bool m_readOnly = false;
    bool m_checkOnlyEdited = false;
    bool m_shown = true;
    QVariant m_filledState;
    struct CheckRule
    {
        std::function<bool(const QVariant&)> ok;
        const char* message;
    };
    std::vector<CheckRule> m_checks;
    std::vector<std::pair<Field, Derive>> m_derived;
    std::vector<Field> m_reads;
    std::function<QList<QWidget*>()> m_filledControls;
};

// A reusable set of rows (placed at an offset by the function that builds it).
using RowGroup = std::function<void(RecordBinding&)>;

// An entry a record offers (an entry table's item): where it starts and its
// text (translated in the page's context).
struct EntryChoice
{
    int64_t offset;
    const char* text;
};
using EntryChoices = std::function<std::vector<EntryChoice>(const Scope&)>;

// Entries that name themselves: `count` entries of `stride` bytes from
// `first`, each with its name at `name` (within the entry). An entry whose name
// is exactly `unused` is not listed; a name found in `shownAs` is listed under
// its display name; names are listed as stored, not translated. With no entry
// listed the form shows, and the save writes, the first entry.
struct NamedEntries
{
    int32_t first;
    int32_t stride;
    int32_t count;
    Field name;
    const char* unused;
    std::vector<std::pair<const char*, const char*>> shownAs = {};
};
// The name an entry stored as `stored` is listed under ("" when not listed).
QString listedName(const NamedEntries& entries, const std::string& stored);

// The dotted-address input of a line edit: the mask "000.000.000.000" and a
// validator of four octets 0..255 (0..254 in the last with lastOctetBelow255).
void setAddressInput(QLineEdit* edit, bool lastOctetBelow255 = false);

// Custom rows: the page supplies load, state, check and store.
struct Custom
{
    std::function<void(const Scope&)> load;
    std::function<QVariant()> state;
    std::function<QString()> check; // empty: passes
    std::function<void(RecordView&, const Scope&)> store;
    std::vector<Field> fields;
    // Fields that depend on the entry (added to `fields`).
    std::function<void(const Scope&, std::vector<Field>&)> entryFields = {};
};

} // namespace binding

class RecordBinding
{
public:
    // Controls are looked up by object name under `form`; texts are translated
    // in the context of the form's class (or `context`).
    explicit RecordBinding(QWidget* form, const char* context = nullptr);
    ~RecordBinding();
    RecordBinding(const RecordBinding&) = delete;
    RecordBinding& operator=(const RecordBinding&) = delete;

    using Field = kova::wire::Field;
    using Row = binding::Row;

    Row& flag(const char* checkBox, Field field, int64_t on = 1, int64_t off = 0);
    // Line edit, spin box or slider; shown = stored x scale (e.g. 1.0 / 8192).
    // A spin box or slider shows a stored value outside its range at the
    // nearest end; untouched, the value goes back as received. A line edit
    // shows a stored value longer than its maximum length whole; the maximum
    // holds for what the user types.
    Row& number(const char* control, Field field, double scale = 1.0);
    // Combo: the kit adds the table's texts when the combo is empty; item data = value.
    Row& choice(const char* combo, Field field, const binding::ValueTable& values);
    // Combo whose items the record offers, refilled at every fill; item data =
    // value. A stored value no item holds shows item `unmatched` (-1: none).
    Row& offered(const char* combo, Field field, binding::OfferedItems items, int unmatched = -1);
    // Combo: current index = stored value - k.
    Row& index(const char* combo, Field field, int64_t k = 0);
    // Radio buttons standing for values (default 0, 1, 2 ... in button order).
    Row& radio(const QStringList& buttons, Field field, const std::vector<int64_t>& values = {});
    // Text of the field's length in the device text encoding (one codec both
    // ways, BindingRowSupport.h), cut on a character boundary so that a
    // terminating zero always fits. A stored text equal to `shownEmpty` (e.g.
    // "none") is shown as an empty field.
    Row& text(const char* lineEdit, Field field, const char* shownEmpty = nullptr);
    // The same, shown from the whole of `area` (where the device may keep a longer
    // text) and written, cut, into `field` alone.
    Row& text(const char* lineEdit, Field field, Field area, const char* shownEmpty = nullptr);
    // IPv4 address "a.b.c.d" (the field's bytes a, b, c, d: the order
    // toBigEndianInt gives) in an edit with the mask "000.000.000.000" and an
    // octet validator (0..255, or 0..254 in the last octet with
    // lastOctetBelow255); an address that does not parse fails the save.
    Row& ipv4(const char* lineEdit, Field field, bool lastOctetBelow255 = false);
    // Port number 1..65535 in a line edit with an integer validator; a value
    // outside the range is shown as 1 or 65535, and put back into range as
    // `clamp` says while the user edits.
    Row& port(const char* lineEdit, Field field,
              binding::PortClamp clamp = binding::PortClamp::OnTextChange);
    // An Enable box: the listed controls are enabled while the box is ticked
    // (or, with whenTicked false, while it is not), at every fill and change.
    // A control listed by several boxes is enabled when all of them allow it.
    // Disabled controls are still saved.
    Row& enables(const char* checkBox, const QStringList& controls, bool whenTicked = true);
    // A field the table writes whenever it saves, with no control.
    Row& constant(Field field, int64_t value);

    // Combo of channels and its Enable box <-> the 32-bit mask (bit i = item i).
    Row& channelList(const char* combo, const char* enableBox, Field mask, binding::Count count);
    // PTZ link per channel: channel combo, kind combo (None, Preset, Cruise,
    // Pattern), number edit <-> `count` PtzLink entries from `first`. Each
    // channel item keeps its kind and its number apart (two item roles); a
    // save writes the kind or the number of a link only when the user changed it.
    Row& ptzList(const char* channelCombo, const char* kindCombo, const char* numberEdit,
                 int32_t first, binding::Count count);
    // Week schedule (1176 bytes) edited through `editor` when `button` is clicked.
    Row& weekSchedule(const char* button, Field schedule, binding::ScheduleEditor editor = {});
    // A plan's week (1176-byte schedule, 168 bytes of u32 kind masks, 7 days x
    // 6 sections) shown one day at a time, or "All days" when every day is
    // the same (else today's day at the fill). Switching the day keeps the
    // edits of the day left; a save writes the begins, ends and masks the user
    // changed, into the day shown (every day under "All days", where an end
    // changed to 23:59 is written as 24:00). A stored end of 24:00 is shown as
    // 23:59. The enable word and words 3 and 6 go back as received.
    Row& weekSections(const binding::WeekSectionControls& controls, Field schedule, Field masks);
    // A combo choosing one of `count` entries of `stride` bytes from `first`;
    // rows added to the returned table address the chosen entry. Switching
    // entries reloads the new entry (edits of the old one are dropped), or,
    // with keepEdits, keeps them until the save, which writes every edited entry.
    RecordBinding& entries(const char* combo, int32_t first, int32_t stride, binding::Count count,
                           bool keepEdits = false, std::function<QString(int)> itemText = {});
    // The same over the entries a record offers, in their order (entries that
    // lie apart or differ from record to record).
    RecordBinding& entries(const char* combo, binding::EntryChoices offered,
                           bool keepEdits = false);
    // The entries in use, listed by their stored names; edits are kept across
    // switches and one save writes every edited entry.
    RecordBinding& entries(const char* combo, binding::NamedEntries named);
    // The block of the channel the page is bound to (CurrentDevice), one of
    // `count` blocks of `stride` bytes from `first`: rows added to the returned
    // table name their fields relative to that block. Every fill takes the
    // channel bound then, and the save writes into the block filled. A channel
    // outside 0..count-1 has no block: its rows show an all-zero block, and
    // every save is refused with `refusal` (the page's text) before anything
    // is checked or written.
    RecordBinding& channelBlock(int32_t first, int32_t stride, int32_t count, const char* refusal);
    // Columns of radio buttons, column c standing for the field at first + c x
    // stride; columns past `count` are hidden with their labels (`labels` per
    // column, may be empty).
    Row& radioGrid(const QList<QStringList>& columns, Field first, int32_t stride,
                   const std::vector<int64_t>& values, binding::Count count,
                   const QList<QStringList>& columnLabels = {});
    Row& custom(binding::Custom custom);
    void group(const binding::RowGroup& rows) { rows(*this); }

    // Fills the form from a received record.
    void fill(const char* record, int size);
    // Where a save writes: into the record kept since the fill and saved into
    // before (a page's buffer: the rows then take what they wrote as filled, so
    // the next save writes every edit since, also one back to the old value), or
    // into a fresh copy of the record as received (every edit since the fill).
    enum class SaveInto { KeptRecord, ReceivedCopy };
    // Checks, then writes into `record`. Returns the first check's message
    // (translated), empty when written.
    QString save(char* record, int size, SaveInto into = SaveInto::KeptRecord);
    // Every field the table names for a record of this content.
    std::vector<Field> namedFields(const char* record, int size) const;
    // Every control the table's rows edit, with the fields each writes, for
    // the record last filled (`record`), in table order.
    std::vector<binding::BoundControl> boundControls(const char* record, int size) const;

    QWidget* form() const { return m_form; }
    QString translate(const char* text) const;
    // One of the kit's own texts (its check messages, list item words, day
    // names), translated once, in the kit's context "RecordBinding".
    static QString kitText(const char* text);
    // Names of controls the table could not find (a table error).
    QStringList problems() const { return m_problemSink->m_problems; }
    // True when a shown row's control no longer shows what the fill put there.
    bool anyChanged() const;
    // Why no save can succeed whatever the record holds (the bound channel has
    // no block), asked before a record is there; empty when one can.
    QString refusal() const;
    bool isEmpty() const { return m_rows.empty(); }

    // Used by the kit's rows.
    template <typename W> W* control(const char* name);

private:
    friend class binding::Row;
    friend class binding::ChannelBlockRow;
    friend class binding::EntryTableRow;
    Row& add(std::unique_ptr<Row> row, const QList<QWidget*>& controls);
    void fillRows(const binding::Scope& scope);
    // Puts a record's values in the controls without taking them as filled
    // (edits kept for an entry shown again).
    void fillControls(const binding::Scope& scope);
    QString firstFailure() const;
    void writeRows(kova::wire::RecordView& record, const binding::Scope& scope);
    void markSaved(const binding::Scope& scope);
    // Lets the user edit the rows' controls or not (an entry table with no entry
    // listed: what the controls show belongs to no entry and is never written).
    void allowEdits(bool allowed);
    void collectFields(const binding::Scope& scope, std::vector<Field>& out) const;
    // The rows' controls; with `writes` false (a child table over no entry or
    // block) none of them writes.
    void collectControls(const binding::Scope& scope, std::vector<binding::BoundControl>& out,
                         bool writes = true) const;
    // Makes this table the child of `parent`'s row: its texts in the parent's
    // context, its problems reported to the page's table. The row passes the entry
    // or block it addresses now as the base of every Scope it gives the table.
    void becomeChildOf(const RecordBinding& parent);

    QWidget* m_form;
    QByteArray m_context;
    std::vector<std::unique_ptr<Row>> m_rows;
    QStringList m_problems;
    RecordBinding* m_problemSink = this; // child tables report to their page's table
};

template <typename W> W* RecordBinding::control(const char* name)
{
    W* widget = m_form ? m_form->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    if (!widget)
        m_problemSink->m_problems << QString::fromLatin1(name);
    return widget;
}
