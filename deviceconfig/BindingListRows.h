// Rows of lists: channel list and its mask, PTZ links, week schedule, radio grid.
// Included by RecordBinding.cpp only.
#pragma once

#include "BindingRowSupport.h"

#include "telvo/wire/RecordLayouts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

#include <vector>

namespace binding {

// The kit's word before a channel number in list items.
inline constexpr const char* kChannel = QT_TRANSLATE_NOOP("RecordBinding", "Channel");

using kova::wire::Field;
using kova::wire::RecordView;

// A mask with one bit per channel, shown as a combo of channels and one box for the chosen
// channel. The ticks live in the combo's item data, item i standing for bit i, so moving between
// channels loses no edit. The box is just a view of the current item.
class ChannelListRow : public Row
{
public:
    ChannelListRow(QComboBox* combo, QAbstractButton* box, Field mask, Count count)
        : m_combo(combo), m_box(box), m_mask(mask), m_count(std::move(count))
    {
    }
    void connectControls()
    {
        if (!m_combo || !m_box)
            return;
        // The lambda holds a bare this while the context widget bounds the connection's life, so
        // the row must stay in place as long as both widgets can send signals. The same holds for
        // the other rows here.
        QObject::connect(m_combo, qOverload<int>(&QComboBox::currentIndexChanged), m_box,
                         [this](int index) { showItem(index); });
        QObject::connect(m_box, &QAbstractButton::toggled, m_combo,
                         [this](bool on) { setCurrentItem(on); });
    }
    // Channels are numbered from 1 while bits count from 0: item 0 reads "Channel1", or "Channel1
    // Enable" when ticked, before translation.
    QString itemText(int i, bool on) const
    {
        QString t = QStringLiteral("%1%2").arg(RecordBinding::kitText(kChannel)).arg(i + 1);
        if (on)
            t += QLatin1Char(' ') +
                 RecordBinding::kitText(QT_TRANSLATE_NOOP("RecordBinding", "Enable"));
        return t;
    }
    void showItem(int index)
    {
        // Showing a channel is no edit: unblocked, setChecked would come back through toggled into
        // setCurrentItem and rewrite the item.
        const QSignalBlocker block(m_box);
        m_box->setChecked(index >= 0 && m_combo->itemData(index).toBool());
    }
    void setCurrentItem(bool on)
    {
        const int i = m_combo->currentIndex();
        if (i < 0)
            return;
        m_combo->setItemText(i, itemText(i, on));
        // The item data is what state() and store() read; the text is for display.
        m_combo->setItemData(i, on);
    }
    void fill(const Scope& s) override
    {
        if (!m_combo || !m_box)
            return;
        // Clearing and adding items moves the current index, which would call showItem on a
        // half-filled list. With the signals blocked, showItem has to be called by hand at the
        // end.
        const QSignalBlocker block(m_combo);
        const uint32_t mask = uint32_t(s.record.integer(m_mask.shifted(s.base)));
        const int n = clampedCount(m_count, s);
        m_combo->clear();
        for (int i = 0; i < n; ++i) {
            // Mask 5 ticks channels 1 and 3. The shift relies on kMaxListItems being at most 32,
            // the width of the mask; store() relies on it too.
            const bool on = (mask >> i) & 1u;
            m_combo->addItem(itemText(i, on), on);
        }
        m_combo->setCurrentIndex(n > 0 ? 0 : -1);
        showItem(m_combo->currentIndex());
    }
    QVariant state() const override
    {
        // The chosen channel is not part of the state, so looking at another channel does not
        // alter it.
        QVariantList items;
        if (m_combo)
            for (int i = 0; i < m_combo->count(); ++i)
                items << m_combo->itemData(i).toBool();
        return items;
    }
    int64_t store(RecordView& r, const Scope& s) override
    {
        const Field f = m_mask.shifted(s.base);
        // Starts from the record's mask so that bits beyond the list survive: with 4 channels and
        // 0xF5 in the record, unticking channel 1 gives 0xF4. Starting from 0 would clear the
        // upper four bits.
        uint32_t mask = uint32_t(r.integer(f));
        const int n = std::min(m_combo->count(), kMaxListItems);
        for (int i = 0; i < n; ++i) {
            const uint32_t bit = 1u << i;
            mask = m_combo->itemData(i).toBool() ? (mask | bit) : (mask & ~bit);
        }
        r.setInteger(f, mask);
        return mask;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_mask.shifted(s.base));
    }
    QList<QWidget*> selectors() const override { return {m_combo}; }

private:
    QPointer<QComboBox> m_combo;
    QPointer<QAbstractButton> m_box;
    Field m_mask;
    Count m_count;
};

// The PTZ link of each channel: an item per channel whose kind and number are
// kept apart (kind under Qt::UserRole, number under kNumberRole), so that no
// received value of one can spill into the other.
class PtzListRow : public Row
{
public:
    // QComboBox::addItem puts its data argument under Qt::UserRole, and fill() depends on that for
    // the kind, so this role cannot be changed alone.
    static constexpr int kKindRole = Qt::UserRole;
    static constexpr int kNumberRole = Qt::UserRole + 1;

    PtzListRow(QComboBox* channels, QComboBox* kinds, QLineEdit* number, int32_t first, Count count)
        : m_channels(channels), m_kinds(kinds), m_number(number), m_first(first),
          m_count(std::move(count))
    {
    }
    // A kind outside 0..3 is named "None" here, yet the item keeps the received value.
    QString kindName(int64_t k) const
    {
        static const char* const names[] = {QT_TRANSLATE_NOOP("RecordBinding", "None"),
                                            QT_TRANSLATE_NOOP("RecordBinding", "Preset"),
                                            QT_TRANSLATE_NOOP("RecordBinding", "Cruise"),
                                            QT_TRANSLATE_NOOP("RecordBinding", "Pattern")};
        return RecordBinding::kitText(k >= 0 && k < 4 ? names[k] : names[0]);
    }
    QString itemText(int i, int64_t k, const QString& number) const
    {
        // Kind 0 leaves the number out: "Channel2-None" against "Channel2-Preset-5". A received
        // kind 7 with number 5 reads "Channel2-None-5", since it is not 0.
        if (k == 0)
            return QStringLiteral("%1%2-%3")
                .arg(RecordBinding::kitText(kChannel))
                .arg(i + 1)
                .arg(kindName(k));
        return QStringLiteral("%1%2-%3-%4")
            .arg(RecordBinding::kitText(kChannel))
            .arg(i + 1)
            .arg(kindName(k), number);
    }
    void connectControls()
    {
        if (!m_channels || !m_kinds || !m_number)
            return;
        QObject::connect(m_channels, qOverload<int>(&QComboBox::currentIndexChanged), m_kinds,
                         [this](int index) { showItem(index); });
        QObject::connect(m_kinds, qOverload<int>(&QComboBox::currentIndexChanged), m_channels,
                         [this](int k) { chooseKind(k); });
        // textEdited fires for the user's typing and not for setText, so showItem and chooseKind
        // can set the text without ending up in typeNumber.
        QObject::connect(m_number, &QLineEdit::textEdited, m_channels,
                         [this](const QString& text) { typeNumber(text); });
    }
    int64_t kindOf(int i) const { return m_channels->itemData(i, kKindRole).toLongLong(); }
    int64_t numberOf(int i) const { return m_channels->itemData(i, kNumberRole).toLongLong(); }
    void showItem(int index)
    {
        // Without this block, setting the kind combo would run chooseKind as if the user had made
        // the choice.
        const QSignalBlocker blockKinds(m_kinds);
        const QSignalBlocker blockNumber(m_number);
        if (index < 0) {
            m_kinds->setCurrentIndex(-1);
            m_number->clear();
            m_number->setVisible(false);
            return;
        }
        const int64_t k = kindOf(index);
        m_number->setText(QString::number(numberOf(index)));
        // A kind the combo does not offer shows no choice instead of a wrong one. The item still
        // holds it, so saving leaves it alone unless the user picks a kind.
        m_kinds->setCurrentIndex(k >= 0 && k < 4 ? int(k) : -1);
        m_number->setVisible(isShown() && k != 0);
    }
    void chooseKind(int k)
    {
        const int i = m_channels->currentIndex();
        if (k < 0 || i < 0)
            return;
        // The number survives a change of kind: Preset 5 turned into Cruise stays 5, and going to
        // None and back brings the 5 up again.
        const int64_t n = numberOf(i);
        m_number->setVisible(k != 0);
        // Taken from the item and not from the typed text, so the line now shows the number as
        // fitted to its field.
        m_number->setText(QString::number(n));
        m_channels->setItemText(i, itemText(i, k, QString::number(n)));
        m_channels->setItemData(i, qlonglong(k), kKindRole);
    }
    void typeNumber(const QString& text)
    {
        const int i = m_channels->currentIndex();
        const int k = m_kinds->currentIndex();
        // With no channel, or with a kind the combo does not offer, there is nothing to attach the
        // number to and the typing leaves the item unchanged.
        if (i < 0 || k < 0)
            return;
        m_channels->setItemText(i, itemText(i, k, text));
        m_channels->setItemData(i, qlonglong(k), kKindRole);
        // The item's text shows what was typed, while its data gets the number fitted to the
        // field's range; the data is what gets saved.
        m_channels->setItemData(
            i, qlonglong(fitToField(kova::layout::PtzLink::number, readInteger(text))),
            kNumberRole);
    }
    Field kindField(int i, const Scope& s) const
    {
        // Link i starts i * PtzLink::size after m_first, which itself counts from the scope's
        // base. The product is formed in 64 bits.
        return kova::layout::PtzLink::kind.shifted(s.base + m_first +
                                                   int64_t(i) * kova::layout::PtzLink::size);
    }
    Field numberField(int i, const Scope& s) const
    {
        return kova::layout::PtzLink::number.shifted(s.base + m_first +
                                                     int64_t(i) * kova::layout::PtzLink::size);
    }
    void fill(const Scope& s) override
    {
        if (!m_channels || !m_kinds || !m_number)
            return;
        const QSignalBlocker block(m_channels);
        {
            // Adding the first kind makes it current, and chooseKind would take that signal as a
            // choice of None for the channel still selected.
            const QSignalBlocker blockKinds(m_kinds);
            m_kinds->clear();
            for (int k = 0; k < 4; ++k)
                m_kinds->addItem(kindName(k));
        }
        m_channels->clear();
        const int n = clampedCount(m_count, s);
        for (int i = 0; i < n; ++i) {
            const int64_t k = s.record.integer(kindField(i, s));
            const int64_t number = s.record.integer(numberField(i, s));
            m_channels->addItem(itemText(i, k, QString::number(number)), qlonglong(k));
            m_channels->setItemData(i, qlonglong(number), kNumberRole);
        }
        m_channels->setCurrentIndex(n > 0 ? 0 : -1);
        showItem(m_channels->currentIndex());
    }
    QVariant state() const override
    {
        QVariantList items;
        // One [kind, number] pair per channel; store() takes the filled state apart in this same
        // shape, so the two must change together.
        if (m_channels)
            for (int i = 0; i < m_channels->count(); ++i)
                items << QVariant(QVariantList{qlonglong(kindOf(i)), qlonglong(numberOf(i))});
        return items;
    }
    int64_t store(RecordView& r, const Scope& s) override
    {
        // Only what the user changed goes out: a kind chosen, a number typed.
        const QVariantList filled = m_filledState.toList();
        const int n = std::min(m_channels->count(), kMaxListItems);
        for (int i = 0; i < n; ++i) {
            const QVariantList was = i < filled.size() ? filled[i].toList() : QVariantList();
            const int64_t k = kindOf(i), number = numberOf(i);
            // Kind and number are compared apart: a link filled as [1, 5] and now [2, 5] writes
            // its kind and leaves the number's bytes untouched. A channel without a filled pair
            // has both written.
            if (was.size() != 2 || was[0].toLongLong() != k)
                r.setInteger(kindField(i, s), fitToField(kindField(i, s), k));
            if (was.size() != 2 || was[1].toLongLong() != number)
                r.setInteger(numberField(i, s), fitToField(numberField(i, s), number));
        }
        return 1;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        // Counted from the record and not from the combo, so the fields can be named for a record
        // that has not been filled in.
        const int n = clampedCount(m_count, s);
        for (int i = 0; i < n; ++i) {
            out.push_back(kindField(i, s));
            out.push_back(numberField(i, s));
        }
    }
    QList<QWidget*> selectors() const override { return {m_channels}; }

private:
    QPointer<QComboBox> m_channels;
    QPointer<QComboBox> m_kinds;
    QPointer<QLineEdit> m_number;
    int32_t m_first;
    Count m_count;
};

// A week schedule kept as the raw bytes of its field. The button shows nothing of them: it hands
// them to the page's editor, which gives the edited bytes back through a callback. Without an
// editor the button does nothing and the received bytes stay.
class ScheduleRow : public Row
{
public:
    ScheduleRow(QAbstractButton* button, Field field, ScheduleEditor editor)
        : m_button(button), m_field(field), m_editor(std::move(editor))
    {
    }
    void connectControls()
    {
        if (!m_button)
            return;
        QObject::connect(m_button, &QAbstractButton::clicked, m_button, [this] { edit(); });
    }
    void edit()
    {
        if (!m_editor)
            return;
        // The callback refers to this row, so an editor that answers later must do so while the
        // row still exists.
        m_editor(m_value, [this](const QByteArray& edited) {
            // An answer of another length is dropped, because store() writes as many bytes as
            // m_value holds and the field has a fixed length.
            if (edited.size() == m_field.length)
                m_value = edited;
        });
    }
    void fill(const Scope& s) override
    {
        const std::vector<uint8_t> b = s.record.bytes(m_field.shifted(s.base));
        // This QByteArray constructor copies, so m_value stays valid after the local vector is
        // gone.
        m_value = QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size()));
    }
    QVariant state() const override { return m_value; }
    int64_t store(RecordView& r, const Scope& s) override
    {
        r.setBytes(m_field.shifted(s.base), m_value.constData(), size_t(m_value.size()));
        return 1;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_field.shifted(s.base));
    }
    // The length is not checked here as it is in edit(), so the caller passes exactly
    // m_field.length bytes.
    void setValue(const QByteArray& v) { m_value = v; }

private:
    QPointer<QAbstractButton> m_button;
    Field m_field;
    ScheduleEditor m_editor;
    QByteArray m_value;
};

// A grid with one field per column and one radio button per value: button i of a column stands for
// m_values[i], so the buttons of each column must be given in the order of the values. Columns
// beyond the record's count are hidden and cleared.
class RadioGridRow : public Row
{
public:
    RadioGridRow(QList<QList<QAbstractButton*>> columns, QList<QList<QWidget*>> columnLabels,
                 Field first, int32_t stride, std::vector<int64_t> values, Count count)
        : m_columns(std::move(columns)), m_columnLabels(std::move(columnLabels)), m_first(first),
          m_stride(stride), m_values(std::move(values)), m_count(std::move(count))
    {
    }
    Field column(int c, const Scope& s) const
    {
        // With a stride of 4, column 2 lies 8 bytes after the first field.
        return m_first.shifted(s.base + int64_t(c) * m_stride);
    }
    void fill(const Scope& s) override
    {
        // Limited to the columns the form has: a count of 16 on a form with 8 columns lists 8.
        m_listed = std::min<int>(clampedCount(m_count, s), int(m_columns.size()));
        for (int c = 0; c < m_columns.size(); ++c) {
            const bool listed = c < m_listed;
            for (QAbstractButton* b : m_columns[c])
                b->setVisible(isShown() && listed);
            if (c < m_columnLabels.size())
                for (QWidget* w : m_columnLabels[c])
                    w->setVisible(isShown() && listed);
            // The blockers live until the end of this pass, so neither the clearing nor the new
            // check reaches a slot as a user's click.
            std::vector<QSignalBlocker> blocks;
            for (QAbstractButton* b : m_columns[c])
                blocks.emplace_back(b);
            // Cleared first, since a received value that no button stands for checks none, and the
            // choice from an earlier record would otherwise remain.
            setButtonsUnchecked(m_columns[c]);
            if (!listed)
                continue;
            const int64_t raw = s.record.integer(column(c, s));
            for (int i = 0; i < m_columns[c].size() && size_t(i) < m_values.size(); ++i)
                if (m_values[size_t(i)] == raw)
                    m_columns[c][i]->setChecked(true);
        }
    }
    int checkedIn(int c) const
    {
        for (int i = 0; i < m_columns[c].size(); ++i)
            if (m_columns[c][i]->isChecked())
                return i;
        return -1;
    }
    QVariant state() const override
    {
        QVariantList columns;
        // Columns that are not listed are included as -1, which keeps positions equal to column
        // numbers for store().
        for (int c = 0; c < m_columns.size(); ++c)
            columns << checkedIn(c);
        return columns;
    }
    int64_t store(RecordView& r, const Scope& s) override
    {
        const QVariantList filled = m_filledState.toList();
        for (int c = 0; c < m_listed; ++c) {
            const int i = checkedIn(c);
            // Skips a column with nothing checked, so a received value without a button is kept,
            // and a column whose choice is as filled. Filled [0, 2] and now [1, 2] writes column 0
            // alone, with m_values[1].
            if (i < 0 || size_t(i) >= m_values.size() || (c < filled.size() && filled[c] == i))
                continue;
            r.setInteger(column(c, s), fitToField(m_first, m_values[size_t(i)]));
        }
        return 1;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        // Counted afresh because m_listed describes the last fill, while this may be asked about
        // another record.
        const int n = std::min<int>(clampedCount(m_count, s), int(m_columns.size()));
        for (int c = 0; c < n; ++c)
            out.push_back(column(c, s));
    }
    // Each column's buttons write their column's field (the labels are no
    // controls); a control the page adds (a column for all) writes the listed ones.
    void boundControls(const Scope& s, std::vector<BoundControl>& out) const override
    {
        QList<QWidget*> inColumns;
        for (int c = 0; c < m_columns.size(); ++c)
            for (QAbstractButton* b : m_columns[c]) {
                inColumns << b;
                out.push_back({b,
                               m_readOnly ? std::vector<Field>{} : std::vector<Field>{column(c, s)},
                               false, m_readOnly});
            }
        // The labels join the list so that the loop over m_controls passes them by and does not
        // report them as controls that write.
        for (const QList<QWidget*>& labels : m_columnLabels)
            inColumns << labels;
        std::vector<Field> listed;
        if (!m_readOnly)
            namedFields(s, listed);
        for (const auto& w : m_controls)
            if (w && !inColumns.contains(w))
                out.push_back({w, listed, false, m_readOnly});
    }

private:
    QList<QList<QAbstractButton*>> m_columns;
    QList<QList<QWidget*>> m_columnLabels;
    Field m_first;
    int32_t m_stride;
    std::vector<int64_t> m_values;
    Count m_count;
    // Stays 0 until the first fill, so a store before it writes no column.
    int m_listed = 0;
};

} // namespace binding
