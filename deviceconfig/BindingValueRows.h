// Rows of one value: flag, number, choice and index, radio group, text and address, constant,
// custom. Included by RecordBinding.cpp only.
#pragma once

#include "BindingRowSupport.h"
#include "widgets/PlainIntValidator.h"
#include "widgets/TextFit.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>
#include <vector>

namespace binding {

using kova::wire::Field;
using kova::wire::RecordView;

// Tick box over an integer with two chosen values. Reading is looser than writing: whatever
// differs from the off value shows as ticked, while a ticked box writes the on value. With on 1
// and off 0, a stored 5 shows ticked and store() writes 1.
class FlagRow : public Row
{
public:
    FlagRow(QAbstractButton* box, Field field, int64_t on, int64_t off)
        : m_box(box), m_field(field), m_on(on), m_off(off)
    {
    }
    void fill(const Scope& s) override
    {
        if (!m_box)
            return;
        // Blocked so that filling from a record does not run the toggled handlers as a user's
        // click would.
        const QSignalBlocker block(m_box);
        m_box->setChecked(s.record.integer(m_field.shifted(s.base)) != m_off);
    }
    // The QPointer turns null when the box is destroyed; such a row then counts as unticked.
    QVariant state() const override { return m_box ? m_box->isChecked() : false; }
    int64_t store(RecordView& r, const Scope& s) override
    {
        const int64_t v = state().toBool() ? m_on : m_off;
        r.setInteger(m_field.shifted(s.base), fitToField(m_field, v));
        return v;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_field.shifted(s.base));
    }

private:
    QPointer<QAbstractButton> m_box;
    Field m_field;
    int64_t m_on, m_off;
};

// The control's kind is found by cast on every call, so one row serves line edits, spin boxes and
// sliders. For a line edit or a double spin box the scale multiplies on the way to the screen and
// divides on the way back: raw 125 with scale 0.1 shows 12.5, and 12.5 is stored as 125.
class NumberRow : public Row
{
public:
    // A scale of 0 is taken as 1, because store() divides by it.
    NumberRow(QWidget* control, Field field, double scale)
        : m_control(control), m_field(field), m_scale(scale == 0 ? 1.0 : scale)
    {
    }
    void fill(const Scope& s) override
    {
        if (!m_control)
            return;
        const QSignalBlocker block(m_control);
        const int64_t raw = s.record.integer(m_field.shifted(s.base));
        const double shown = double(raw) * m_scale;
        // For the spin box and the slider the clamp runs in 64 bits, before the cast to int. A raw
        // 4294967295 therefore shows the control's maximum; cast first, it would become -1.
        if (auto* edit = qobject_cast<QLineEdit*>(m_control)) {
            // An unscaled number is formatted from the integer to keep all its digits: the double
            // overload of QString::number gives six significant ones, so 1234567 would read
            // 1.23457e+06.
            const QString text = m_scale == 1.0 ? QString::number(raw) : QString::number(shown);
            // Has to come before setText(), which cuts the text to the edit's maximum length:
            // 12345 in an edit limited to 3 characters would show as 123.
            allowLength(edit, text);
            edit->setText(text);
        } else if (auto* spin = qobject_cast<QSpinBox*>(m_control))
            spin->setValue(int(std::clamp<int64_t>(raw, spin->minimum(), spin->maximum())));
        else if (auto* slider = qobject_cast<QAbstractSlider*>(m_control))
            slider->setValue(int(std::clamp<int64_t>(raw, slider->minimum(), slider->maximum())));
        else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(m_control))
            dspin->setValue(shown);
    }
    // The control's own content, which for a line edit is its text and not the number: "7" and
    // "07" are two states with the same value().
    QVariant state() const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(m_control.data()))
            return edit->text();
        if (auto* spin = qobject_cast<QSpinBox*>(m_control.data()))
            return spin->value();
        if (auto* slider = qobject_cast<QAbstractSlider*>(m_control.data()))
            return slider->value();
        if (auto* dspin = qobject_cast<QDoubleSpinBox*>(m_control.data()))
            return dspin->value();
        return {};
    }
    // The number shown, as the checks see it.
    QVariant value() const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(m_control.data())) {
            // Returned as an integer type on purpose: store() looks at the variant's type to
            // choose between taking the number as it is and dividing by the scale.
            if (m_scale == 1.0)
                return qlonglong(readInteger(edit->text()));
            bool ok = false;
            const double d = edit->text().trimmed().toDouble(&ok);
            return ok ? d : 0.0;
        }
        return state();
    }
    int64_t store(RecordView& r, const Scope& s) override
    {
        const QVariant shown = value();
        // Rounding to the nearest integer absorbs the error of the division: 0.3 / 0.1 comes out
        // just below 3 in floating point and is stored as 3, where a plain cast would give 2. A
        // double spin box takes this path even with scale 1, because its value is a double.
        const int64_t raw = m_scale == 1.0 && shown.type() != QVariant::Double
                                ? shown.toLongLong()
                                : std::llround(shown.toDouble() / m_scale);
        const int64_t fitted = fitToField(m_field, raw);
        r.setInteger(m_field.shifted(s.base), fitted);
        // The fitted number is returned, not the typed one: 300 entered for a U8 field is written
        // and returned as 255.
        return fitted;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_field.shifted(s.base));
    }
    // A line edit's maximum length limits typing only: a stored value longer than
    // that is shown whole, and the edit then takes no more characters than it
    // holds, until an edit leaves the text within the limit again.
    void keepTypingLimit()
    {
        // textEdited is emitted for the user's edits but not for setText(), so fill() calls
        // allowLength() itself. The lambda holds the edit and not the row, and the connection ends
        // with the edit.
        if (auto* edit = qobject_cast<QLineEdit*>(m_control.data()))
            QObject::connect(edit, &QLineEdit::textEdited, edit,
                             [edit](const QString& text) { allowLength(edit, text); });
    }

private:
    static void allowLength(QLineEdit* edit, const QString& text)
    {
        static const char* const kTypingLimit = "_kovaTypingLimit";
        // The edit's original limit is kept in a property at the first call, since setMaxLength()
        // below overwrites the only other copy. Later calls must start from the saved limit, or
        // the raised one would become permanent.
        QVariant limit = edit->property(kTypingLimit);
        if (!limit.isValid()) {
            limit = edit->maxLength();
            edit->setProperty(kTypingLimit, limit);
        }
        // With a limit of 5, a stored text of 8 characters raises the maximum to 8; cut down to 7
        // by the user it becomes 7, and at 4 it is back to 5.
        edit->setMaxLength(std::max(limit.toInt(), int(text.size())));
    }

    QPointer<QWidget> m_control;
    Field m_field;
    double m_scale;
};

// A stored value that no item stands for shows as no selection, and store() then leaves the field
// alone, so the unknown value survives.
class ComboRow : public Row
{
public:
    // With a value table: item data = value; else index = value - k.
    ComboRow(QComboBox* combo, Field field, bool byData, int64_t k)
        : m_combo(combo), m_field(field), m_byData(byData), m_k(k)
    {
    }
    void fill(const Scope& s) override
    {
        if (!m_combo)
            return;
        const QSignalBlocker block(m_combo);
        const int64_t raw = s.record.integer(m_field.shifted(s.base));
        int index = -1;
        if (m_byData) {
            // The first matching item wins when several carry the same value. An item without data
            // reads as 0 and so matches a stored 0.
            for (int i = 0; i < m_combo->count() && index < 0; ++i)
                if (m_combo->itemData(i).toLongLong() == raw)
                    index = i;
        } else if (raw - m_k >= 0 && raw - m_k < m_combo->count()) {
            // With k = 1 a stored 3 selects index 2, and storing index 2 gives 3 again; a stored 0
            // would be index -1 and selects nothing. The range is checked in 64 bits before this
            // cast.
            index = int(raw - m_k);
        }
        m_combo->setCurrentIndex(index);
    }
    QVariant state() const override { return m_combo ? m_combo->currentIndex() : -1; }
    int64_t store(RecordView& r, const Scope& s) override
    {
        const int index = m_combo->currentIndex();
        if (index < 0)
            return 0;
        const int64_t v = m_byData ? m_combo->itemData(index).toLongLong() : index + m_k;
        r.setInteger(m_field.shifted(s.base), fitToField(m_field, v));
        return v;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_field.shifted(s.base));
    }

private:
    QPointer<QComboBox> m_combo;
    Field m_field;
    bool m_byData;
    int64_t m_k;
};

// A combo whose items the record offers.
class OfferedRow : public ComboRow
{
public:
    // The base is set to match by item data, which fill() sets from the offered values.
    OfferedRow(QComboBox* combo, Field field, OfferedItems items, int unmatched)
        : ComboRow(combo, field, true, 0), m_combo(combo), m_items(std::move(items)),
          m_unmatched(unmatched)
    {
    }
    void fill(const Scope& s) override
    {
        if (!m_combo)
            return;
        {
            const QSignalBlocker block(m_combo);
            // The items are rebuilt at each fill, before the base looks the value up among them.
            // Clearing and adding move the current index, hence the blocker.
            m_combo->clear();
            for (const OfferedItem& item : m_items(s))
                m_combo->addItem(item.text, qlonglong(item.value));
        }
        ComboRow::fill(s);
        // A value not on offer falls back to the item at m_unmatched, and a store() after that
        // writes this item's value. If the list is too short for that index, nothing is selected.
        if (m_combo->currentIndex() < 0 && m_unmatched < m_combo->count()) {
            const QSignalBlocker block(m_combo);
            m_combo->setCurrentIndex(m_unmatched);
        }
    }

private:
    QPointer<QComboBox> m_combo;
    OfferedItems m_items;
    int m_unmatched;
};

// Button i stands for m_values[i]. The state is the button's position, which store() translates
// into the value.
class RadioRow : public Row
{
public:
    RadioRow(QList<QAbstractButton*> buttons, Field field, std::vector<int64_t> values)
        : m_buttons(std::move(buttons)), m_field(field), m_values(std::move(values))
    {
        // Buttons without a given value get their position: four buttons with the single value 5
        // stand for 5, 1, 2 and 3. This also keeps m_values at least as long as m_buttons, which
        // the indexing below relies on.
        for (int i = int(m_values.size()); i < m_buttons.size(); ++i)
            m_values.push_back(i);
    }
    void fill(const Scope& s) override
    {
        const int64_t raw = s.record.integer(m_field.shifted(s.base));
        // All buttons are blocked before the first one changes, and stay so until fill() ends,
        // because checking one button of a group can uncheck another.
        std::vector<QSignalBlocker> blocks;
        for (QAbstractButton* b : m_buttons)
            blocks.emplace_back(b);
        // Clearing first matters when no button has the stored value: otherwise the previous
        // record's choice would stay checked and could be stored into this one. With none checked,
        // state() is -1 and store() writes nothing.
        setButtonsUnchecked(m_buttons);
        for (int i = 0; i < m_buttons.size(); ++i)
            if (m_values[size_t(i)] == raw) {
                m_buttons[i]->setChecked(true);
                break;
            }
    }
    QVariant state() const override
    {
        for (int i = 0; i < m_buttons.size(); ++i)
            if (m_buttons[i]->isChecked())
                return i;
        return -1;
    }
    int64_t store(RecordView& r, const Scope& s) override
    {
        const int i = state().toInt();
        if (i < 0)
            return 0;
        r.setInteger(m_field.shifted(s.base), fitToField(m_field, m_values[size_t(i)]));
        return m_values[size_t(i)];
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_field.shifted(s.base));
    }

private:
    QList<QAbstractButton*> m_buttons;
    Field m_field;
    std::vector<int64_t> m_values;
};

// Shows either device text or a four-byte address, in a line edit or a label. Reading goes through
// m_shownFrom and writing through m_field; the two are the same until showFrom() is called.
class TextRow : public Row
{
public:
    TextRow(QWidget* control, Field field, bool address, const char* shownEmpty = nullptr)
        : m_control(control), m_field(field), m_shownFrom(field), m_address(address),
          m_shownEmpty(shownEmpty)
    {
    }
    // Shows the text of `area`; writes the field only.
    void showFrom(Field area) { m_shownFrom = area; }
    static bool parseAddress(const QString& text, uint8_t out[4])
    {
        const QStringList parts = text.trimmed().split(QLatin1Char('.'));
        if (parts.size() != 4)
            return false;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            const int v = parts[i].toInt(&ok);
            if (!ok || v < 0 || v > 255 || parts[i].isEmpty())
                return false;
            out[i] = uint8_t(v);
        }
        return true;
    }
    void fill(const Scope& s) override
    {
        const Field f = m_shownFrom.shifted(s.base);
        QString shown;
        if (m_address) {
            const std::vector<uint8_t> b = s.record.bytes(f);
            if (b.size() == 4)
                shown = QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
        } else {
            shown = fromDeviceText(s.record.text(f));
            // A stored text equal to m_shownEmpty is shown as blank.
            if (m_shownEmpty && shown == QLatin1String(m_shownEmpty))
                shown.clear();
        }
        if (auto* edit = qobject_cast<QLineEdit*>(m_control.data())) {
            {
                const QSignalBlocker block(edit);
                edit->setText(shown);
            }
            if (!m_address)
                textfit::showWholeTextInTooltip(edit);
        } else if (auto* label = qobject_cast<QLabel*>(m_control.data())) {
            label->setText(shown);
        }
    }
    QVariant state() const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(m_control.data()))
            return edit->text();
        if (auto* label = qobject_cast<QLabel*>(m_control.data()))
            return label->text();
        return {};
    }
    QString ownCheck() const override
    {
        uint8_t b[4];
        // Only a changed address is checked, so one left as it was filled, even blank, does not
        // fail here.
        if (m_address && changed() && !parseAddress(state().toString(), b))
            return RecordBinding::kitText(QT_TRANSLATE_NOOP("RecordBinding", "Invalid IP address"));
        return {};
    }
    int64_t store(RecordView& r, const Scope& s) override
    {
        const Field f = m_field.shifted(s.base);
        if (m_address) {
            uint8_t b[4];
            // Text that does not parse leaves the address bytes in the record as they were.
            if (parseAddress(state().toString(), b))
                r.setBytes(f, b, 4);
            return 0;
        }
        // One byte of the field is kept free of text. In a field of 16 bytes, 14 ASCII letters
        // followed by a two-byte character exceed the 15 allowed; the cut falls inside that
        // character, so 14 bytes are written.
        const QByteArray bytes = cutUtf8(state().toString(), m_field.length - 1);
        r.setBytes(f, bytes.constData(), size_t(bytes.size()));
        return bytes.size();
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_field.shifted(s.base));
        // The area shown is named too when it differs from the field, while writtenFields()
        // reports the field alone.
        if (m_shownFrom.offset != m_field.offset || m_shownFrom.length != m_field.length)
            out.push_back(m_shownFrom.shifted(s.base));
    }
    void writtenFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_field.shifted(s.base));
    }

private:
    QPointer<QWidget> m_control;
    Field m_field;
    Field m_shownFrom;
    bool m_address;
    // The pointer is kept, not the characters, so the string must outlive the row; a literal does.
    const char* m_shownEmpty;
};

// A port in a line edit: shown within 1..65535 and kept there while edited.
class PortRow : public NumberRow
{
public:
    PortRow(QLineEdit* edit, Field field, PortClamp clamp)
        : NumberRow(edit, field, 1.0), m_edit(edit), m_clamp(clamp)
    {
    }
    // setText() emits textChanged and can bring control back here through connectControls(). That
    // ends after one round, because the text just set is within range. Blank or non-numeric text
    // reads as 0 and becomes "1".
    static void clampText(QLineEdit* edit)
    {
        const int64_t v = readInteger(edit->text());
        if (v < 1)
            edit->setText(QStringLiteral("1"));
        else if (v > 65535)
            edit->setText(QStringLiteral("65535"));
    }
    void connectControls()
    {
        if (!m_edit)
            return;
        // The validator governs typing but not setText(), so filled values still need clampText().
        // The edit is its parent and deletes it.
        m_edit->setValidator(new PlainIntValidator(1, 65535, m_edit));
        QLineEdit* edit = m_edit;
        // In this mode emptying the edit puts "1" there at once; in the cursor mode the clamp
        // waits for the cursor to move. With neither, only fill() clamps.
        if (m_clamp == PortClamp::OnTextChange)
            QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { clampText(edit); });
        else if (m_clamp == PortClamp::OnCursorMove)
            QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit,
                             [edit] { clampText(edit); });
    }
    void fill(const Scope& s) override
    {
        NumberRow::fill(s);
        if (m_edit) {
            // The base's blocker is gone by now, and clamping may set the text again: a stored 0
            // is shown as 1.
            const QSignalBlocker block(m_edit);
            clampText(m_edit);
        }
    }

private:
    QPointer<QLineEdit> m_edit;
    PortClamp m_clamp;
};

// An Enable box and the controls it enables; it names no field.
class EnableRow : public Row
{
public:
    EnableRow(QAbstractButton* box, QList<QWidget*> controls, bool whenTicked)
        : m_box(box), m_governed(std::move(controls)), m_whenTicked(whenTicked)
    {
        // The box's object name is the key under which allowControl() keeps this box's verdict.
        // Boxes that share a control need different names, or the last one applied would overwrite
        // the other's verdict.
        if (m_box)
            m_reason = m_box->objectName().toLatin1();
    }
    void connectControls()
    {
        // The lambda uses the row itself, so the row has to exist for as long as the box can be
        // toggled.
        if (m_box)
            QObject::connect(m_box, &QAbstractButton::toggled, m_box, [this] { apply(); });
    }
    // Rows fill their boxes with signals blocked, so toggled does not reach apply() then. This row
    // must be filled after the one that sets its box, or the controls follow the old tick.
    void fill(const Scope&) override { apply(); }
    QVariant state() const override { return {}; }
    int64_t store(RecordView&, const Scope&) override { return 0; }
    void namedFields(const Scope&, std::vector<Field>&) const override {}

private:
    void apply()
    {
        if (!m_box)
            return;
        // With m_whenTicked false the sense is reversed: ticking the box disables the controls.
        const bool allowed = m_box->isChecked() == m_whenTicked;
        for (QWidget* w : m_governed)
            if (w)
                allowControl(w, m_reason, allowed);
    }
    QPointer<QAbstractButton> m_box;
    QList<QWidget*> m_governed;
    bool m_whenTicked;
    QByteArray m_reason;
};

// Puts a fixed value into the record and has no control, so there is nothing to fill and no state
// to compare.
class ConstantRow : public Row
{
public:
    ConstantRow(Field field, int64_t value) : m_field(field), m_value(value)
    {
        // changed() of this row asks the owner's anyChanged(), which must therefore not ask this
        // row in turn, or the two would call each other without end.
        m_isConstant = true;
    }
    void fill(const Scope&) override {}
    QVariant state() const override { return {}; }
    // Written whenever the table writes anything else.
    bool changed() const override { return m_owner->anyChanged(); }
    int64_t store(RecordView& r, const Scope& s) override
    {
        r.setInteger(m_field.shifted(s.base), fitToField(m_field, m_value));
        return m_value;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_field.shifted(s.base));
    }

private:
    Field m_field;
    int64_t m_value;
};

// Hands each step to a callback. Those tested here may be left unset: the row then loads nothing,
// has an invalid state, passes its check or writes nothing.
class CustomRow : public Row
{
public:
    explicit CustomRow(Custom custom) : m_custom(std::move(custom)) {}
    void fill(const Scope& s) override
    {
        if (m_custom.load)
            m_custom.load(s);
    }
    QVariant state() const override { return m_custom.state ? m_custom.state() : QVariant(); }
    QString ownCheck() const override { return m_custom.check ? m_custom.check() : QString(); }
    int64_t store(RecordView& r, const Scope& s) override
    {
        if (m_custom.store)
            m_custom.store(r, s);
        // The result is 1 whether or not a store callback is set.
        return 1;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        // The fixed fields are shifted by the scope's base here; entryFields gets the scope and
        // adds its fields as they are to be used, with no shift afterwards.
        for (const Field& f : m_custom.fields)
            out.push_back(f.shifted(s.base));
        if (m_custom.entryFields)
            m_custom.entryFields(s, out);
    }

private:
    Custom m_custom;
};

} // namespace binding
