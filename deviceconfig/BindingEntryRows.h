// The entry table: a combo choosing the entry its own child table addresses;
// the channel block: a child table addressing the bound channel's block.
// Included by RecordBinding.cpp only.
#pragma once

#include "BindingRowSupport.h"
#include "CurrentDevice.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>

#include <map>

namespace binding {

using kova::wire::Field;
using kova::wire::RecordView;

class EntryTableRow : public Row
{
public:
    // An entry the combo lists: where it starts and its item text.
    struct Listed
    {
        int64_t offset;
        QString text;
    };

    EntryTableRow(QComboBox* combo, RecordBinding* parent, int32_t first, int32_t stride,
                  Count count, bool keepEdits, std::function<QString(int)> itemText)
        : m_combo(combo), m_table(parent->form(), nullptr), m_first(first), m_stride(stride),
          m_count(std::move(count)), m_keepEdits(keepEdits), m_itemText(std::move(itemText))
    {
        init(parent);
    }
    EntryTableRow(QComboBox* combo, RecordBinding* parent, EntryChoices offered, bool keepEdits)
        : m_combo(combo), m_table(parent->form(), nullptr), m_first(0), m_stride(0),
          m_keepEdits(keepEdits), m_offered(std::move(offered))
    {
        init(parent);
    }
    EntryTableRow(QComboBox* combo, RecordBinding* parent, NamedEntries named)
        : m_combo(combo), m_table(parent->form(), nullptr), m_first(named.first),
          m_stride(named.stride), m_keepEdits(true), m_named(std::move(named)), m_byName(true)
    {
        init(parent);
    }
    void init(RecordBinding* parent) { m_table.becomeChildOf(*parent); }
    RecordBinding& table() { return m_table; }
    void connectControls()
    {
        if (!m_combo)
            return;
        QObject::connect(m_combo, qOverload<int>(&QComboBox::currentIndexChanged), m_combo,
                         [this](int index) { switchTo(index); });
    }
    int64_t entryBase(int index, int64_t outerBase) const
    {
        if (m_offered || m_byName)
            return outerBase + (index >= 0 && size_t(index) < m_choices.size()
                                    ? m_choices[size_t(index)].offset
                                    : 0);
        return outerBase + m_first + int64_t(index) * m_stride;
    }
    // The entries in use by their names, in record order; with none, the first
    // entry without a name (shown and saved, but not listed).
    std::vector<Listed> namedIn(const Scope& s, int* listed) const
    {
        std::vector<Listed> out;
        for (int i = 0; i < m_named.count && i < kMaxListItems; ++i) {
            const int64_t offset = int64_t(m_named.first) + int64_t(i) * m_named.stride;
            const QString name =
                listedName(m_named, s.record.text(m_named.name.shifted(s.base + offset)));
            if (!name.isEmpty())
                out.push_back({offset, name});
        }
        *listed = int(out.size());
        if (out.empty())
            out.push_back({m_named.first, QString()});
        return out;
    }
    // The offered entries of a record (at most kMaxListItems).
    std::vector<EntryChoice> offeredIn(const Scope& s) const
    {
        std::vector<EntryChoice> choices = m_offered(s);
        if (choices.size() > size_t(kMaxListItems))
            choices.resize(size_t(kMaxListItems));
        return choices;
    }
    void fillEntry(int index)
    {
        m_current = index;
        m_table.allowEdits(index >= 0);
        if (index < 0) {
            // No entry listed: the rows read past the record's end and show
            // nothing, not the entry of an earlier record; they are never written.
            m_entryBase = int64_t(m_received.size());
            m_table.fillRows(
                Scope{RecordView(m_received.data(), size_t(m_received.size())), m_entryBase});
            return;
        }
        m_entryBase = entryBase(index, m_outerBase);
        // The rows compare with what the device sent, so an edit kept from an
        // earlier visit still counts as edited (and is checked) when shown again.
        const RecordView received(m_received.data(), size_t(m_received.size()));
        m_table.fillRows(Scope{received, m_entryBase});
        if (m_keepEdits && m_pending != m_received) {
            const RecordView pending(m_pending.data(), size_t(m_pending.size()));
            m_table.fillControls(Scope{pending, m_entryBase});
        }
        m_leftFailures.erase(m_entryBase);
    }
    void switchTo(int index)
    {
        if (m_keepEdits && m_current >= 0) {
            const QString failure = m_table.firstFailure();
            if (!failure.isEmpty())
                m_leftFailures[m_entryBase] = failure;
            keepShownEdits(m_pending);
        }
        fillEntry(index);
    }
    // The shown entry's fields in `pending` become what the device sent plus
    // the edits the form shows now (an edit undone is undone there too).
    void keepShownEdits(QByteArray& pending)
    {
        RecordView view(pending.data(), size_t(pending.size()));
        std::vector<Field> fields;
        m_table.collectFields(Scope{view, m_entryBase}, fields);
        for (const Field& f : fields)
            if (f.offset >= 0 && f.end() <= pending.size() && f.end() <= m_received.size())
                std::copy(m_received.constBegin() + f.offset, m_received.constBegin() + f.end(),
                          pending.begin() + f.offset);
        m_table.writeRows(view, Scope{view, m_entryBase});
    }
    void fill(const Scope& s) override
    {
        m_received =
            QByteArray(reinterpret_cast<const char*>(s.record.data()), int(s.record.size()));
        m_pending = m_received;
        m_outerBase = s.base;
        m_leftFailures.clear();
        m_choices.clear();
        if (m_byName) {
            m_choices = namedIn(s, &m_listed);
        } else if (m_offered) {
            for (const EntryChoice& c : offeredIn(s))
                m_choices.push_back({c.offset, m_table.translate(c.text)});
            m_listed = int(m_choices.size());
        } else {
            m_listed = clampedCount(m_count, s);
        }
        if (m_combo) {
            const QSignalBlocker block(m_combo);
            m_combo->clear();
            for (int i = 0; i < m_listed; ++i)
                m_combo->addItem(m_offered || m_byName ? m_choices[size_t(i)].text
                                 : m_itemText          ? m_itemText(i)
                                                       : QString::number(i + 1));
            m_combo->setCurrentIndex(m_listed > 0 ? 0 : -1);
        }
        fillEntry(m_listed > 0 || m_byName ? 0 : -1);
    }
    QVariant state() const override { return {}; }
    bool changed() const override
    {
        return m_pending != m_received || (m_current >= 0 && m_table.anyChanged());
    }
    QString firstFailure() const override
    {
        if (!isShown() || m_current < 0)
            return {};
        const QString shown = m_table.firstFailure();
        if (!shown.isEmpty() || m_leftFailures.empty())
            return shown;
        return m_leftFailures.begin()->second; // an entry left with a refused edit
    }
    void writeIfChanged(RecordView& record, const Scope&) override
    {
        if (m_readOnly || !isShown() || m_current < 0)
            return;
        if (!m_keepEdits) {
            m_table.writeRows(record, Scope{record, m_entryBase});
            return;
        }
        QByteArray pending = m_pending;
        keepShownEdits(pending);
        // Every byte an edit changed goes into the record; nothing else.
        const bool apart = m_offered || m_byName;
        const int end =
            apart ? pending.size()
                  : int(std::min<int64_t>(entryBase(m_listed, m_outerBase), pending.size()));
        const int begin = apart ? 0 : int(std::max<int64_t>(entryBase(0, m_outerBase), 0));
        for (int i = begin; i < end && size_t(i) < record.size(); ++i)
            if (pending.at(i) != m_received.at(i))
                record.setInteger(kova::wire::u8(i), uint8_t(pending.at(i)));
    }
    int64_t store(RecordView&, const Scope&) override { return 0; }
    // The saved record is what the entries compare with from now on.
    void afterSave(const Scope& s) override
    {
        m_received =
            QByteArray(reinterpret_cast<const char*>(s.record.data()), int(s.record.size()));
        m_pending = m_received;
        m_leftFailures.clear();
        if (m_current >= 0)
            m_table.markSaved(Scope{s.record, m_entryBase});
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        if (m_byName) {
            // Every entry's name is read to list it.
            for (int i = 0; i < m_named.count && i < kMaxListItems; ++i)
                out.push_back(
                    m_named.name.shifted(s.base + m_named.first + int64_t(i) * m_named.stride));
            int listed = 0;
            for (const Listed& entry : namedIn(s, &listed))
                m_table.collectFields(Scope{s.record, s.base + entry.offset}, out);
            return;
        }
        if (m_offered) {
            for (const EntryChoice& choice : offeredIn(s))
                m_table.collectFields(Scope{s.record, s.base + choice.offset}, out);
            return;
        }
        const int n = clampedCount(m_count, s);
        for (int i = 0; i < n; ++i)
            m_table.collectFields(Scope{s.record, entryBase(i, s.base)}, out);
    }
    void afterFill() override {}
    QList<QWidget*> selectors() const override { return {m_combo}; }
    // The combo, and the child rows' controls over the entry shown (writing
    // nothing while no entry is listed).
    void boundControls(const Scope& s, std::vector<BoundControl>& out) const override
    {
        Row::boundControls(s, out);
        m_table.collectControls(Scope{s.record, m_entryBase}, out, m_current >= 0 && !m_readOnly);
    }

private:
    QPointer<QComboBox> m_combo;
    RecordBinding m_table;
    int32_t m_first;
    int32_t m_stride;
    Count m_count;
    bool m_keepEdits;
    std::function<QString(int)> m_itemText;
    EntryChoices m_offered;
    NamedEntries m_named{};
    bool m_byName = false;
    std::vector<Listed> m_choices;
    // Entries left with an edit their rows refuse, by entry start.
    std::map<int64_t, QString> m_leftFailures;
    QByteArray m_received;
    QByteArray m_pending;
    int64_t m_outerBase = 0;
    int64_t m_entryBase = 0;
    int m_current = -1;
    int m_listed = 0;
};

// The block of the channel the page is bound to, as a child table. The block
// is chosen at the fill (the channel bound then) and the save writes into it.
class ChannelBlockRow : public Row
{
public:
    ChannelBlockRow(RecordBinding* parent, int32_t first, int32_t stride, int32_t count,
                    const char* refusal)
        : m_table(parent->form(), nullptr), m_first(first), m_stride(stride), m_count(count),
          m_refusal(refusal)
    {
        m_table.becomeChildOf(*parent);
    }
    RecordBinding& table() { return m_table; }
    bool hasBlock(int channel) const { return channel >= 0 && channel < m_count; }
    int64_t blockBase(int channel, int64_t outerBase) const
    {
        return outerBase + m_first + int64_t(channel) * m_stride;
    }
    QString refusal() const override
    {
        return hasBlock(currentDevice().channel) ? QString() : refusalText();
    }
    void fill(const Scope& s) override
    {
        m_channel = currentDevice().channel;
        // Without a block the rows read past the record's end: zeros, never written.
        m_blockBase = hasBlock(m_channel) ? blockBase(m_channel, s.base) : int64_t(s.record.size());
        m_table.fillRows(Scope{s.record, m_blockBase});
    }
    QVariant state() const override { return {}; }
    bool changed() const override { return hasBlock(m_channel) && m_table.anyChanged(); }
    QString firstFailure() const override
    {
        if (!isShown())
            return {};
        return hasBlock(m_channel) ? m_table.firstFailure() : refusalText();
    }
    void writeIfChanged(RecordView& record, const Scope&) override
    {
        if (m_readOnly || !isShown() || !hasBlock(m_channel))
            return;
        m_table.writeRows(record, Scope{record, m_blockBase});
    }
    int64_t store(RecordView&, const Scope&) override { return 0; }
    void afterSave(const Scope& s) override
    {
        if (hasBlock(m_channel))
            m_table.markSaved(Scope{s.record, m_blockBase});
    }
    void boundControls(const Scope& s, std::vector<BoundControl>& out) const override
    {
        m_table.collectControls(Scope{s.record, m_blockBase}, out,
                                hasBlock(m_channel) && !m_readOnly);
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        const int channel = currentDevice().channel;
        if (hasBlock(channel))
            m_table.collectFields(Scope{s.record, blockBase(channel, s.base)}, out);
    }
    void afterFill() override {}

private:
    QString refusalText() const
    {
        return m_refusal ? translated(m_refusal)
                         : RecordBinding::kitText(QT_TRANSLATE_NOOP(
                               "RecordBinding", "This channel has no settings on the device"));
    }

    RecordBinding m_table;
    int32_t m_first;
    int32_t m_stride;
    int32_t m_count;
    const char* m_refusal;
    int m_channel = -1; // the channel of the last fill; -1 before the first
    int64_t m_blockBase = 0;
};

} // namespace binding
