#include "RecordBinding.h"

#include "CurrentDevice.h"
#include "telvo/wire/RecordLayouts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <limits>

using kova::wire::Field;
using kova::wire::FieldType;
using kova::wire::RecordView;

namespace binding {

// ---- counts and conditions ------------------------------------------------

Count countOf(Field field)
{
    return [field](const Scope& s) { return s.record.integer(field); };
}

Count countOf(Field a, Field b)
{
    return [a, b](const Scope& s) { return s.record.integer(a) + s.record.integer(b); };
}

Count entryCountOf(Field field)
{
    return [field](const Scope& s) { return s.record.integer(field.shifted(s.base)); };
}

Count fixedCount(int64_t n)
{
    return [n](const Scope&) { return n; };
}

Count deviceChannels()
{
    return [](const Scope&) {
        return int64_t(currentDevice().localChannels) + int64_t(currentDevice().ipChannels);
    };
}

Count deviceAlarmOutputs()
{
    return [](const Scope&) { return int64_t(currentDevice().alarmOutputs); };
}

int clampedCount(const Count& count, const Scope& scope)
{
    const int64_t n = count ? count(scope) : 0;
    return int(std::clamp<int64_t>(n, 0, kMaxListItems));
}

Condition nonZero(Field field)
{
    return [field](const Scope& s) { return s.record.integer(field) != 0; };
}

Condition countAbove(Count count, int64_t n)
{
    return [count, n](const Scope& s) { return count(s) > n; };
}

Condition deviceKindIs(int kind)
{
    return [kind](const Scope&) { return currentDevice().deviceKind == kind; };
}

Condition deviceKindIsNot(int kind)
{
    return [kind](const Scope&) { return currentDevice().deviceKind != kind; };
}

Condition abilityNonZero(Field abilityByte)
{
    return [abilityByte](const Scope&) { return DeviceAbility::has(abilityByte); };
}

Condition allOf(Condition a, Condition b)
{
    return [a, b](const Scope& s) { return a(s) && b(s); };
}

Derive nonZeroFlag()
{
    return [](int64_t v) { return int64_t(v != 0 ? 1 : 0); };
}

Derive constant(int64_t value)
{
    return [value](int64_t) { return value; };
}

namespace {

// The value a field of this type can hold, nearest to v.
int64_t fitToField(Field field, int64_t v)
{
    switch (field.type) {
    case FieldType::U8:
        return std::clamp<int64_t>(v, 0, 0xFF);
    case FieldType::I16:
        return std::clamp<int64_t>(v, -0x8000, 0x7FFF);
    case FieldType::U16:
        return std::clamp<int64_t>(v, 0, 0xFFFF);
    case FieldType::I32:
        return std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max());
    default:
        return std::clamp<int64_t>(v, 0, 0xFFFFFFFFll);
    }
}

// Text not a number reads as 0.
int64_t readInteger(const QString& text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// UTF-8 of `text`, cut on a character boundary to at most `limit` bytes.
QByteArray cutUtf8(const QString& text, int limit)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit)
        return bytes;
    int end = std::max(limit, 0);
    while (end > 0 && (uchar(bytes.at(end)) & 0xC0) == 0x80)
        --end;
    return bytes.left(end);
}

void setButtonsUnchecked(const QList<QAbstractButton*>& buttons)
{
    for (QAbstractButton* b : buttons) {
        const bool exclusive = b->autoExclusive();
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(exclusive);
    }
}

} // namespace

// ---- Row ------------------------------------------------------------------

Row::~Row() = default;

Row& Row::labels(const QStringList& names)
{
    for (const QString& name : names) {
        QWidget* w = m_owner->control<QWidget>(name.toLatin1().constData());
        if (w)
            m_labels << w;
    }
    return *this;
}

Row& Row::shownWhen(Condition condition)
{
    m_condition = std::move(condition);
    return *this;
}

Row& Row::readOnly()
{
    m_readOnly = true;
    return *this;
}

Row& Row::range(int64_t lo, int64_t hi, const char* tooLow, const char* tooHigh)
{
    m_checks.push_back({[lo](const QVariant& v) { return v.toLongLong() >= lo; }, tooLow});
    m_checks.push_back({[hi](const QVariant& v) { return v.toLongLong() <= hi; }, tooHigh});
    return *this;
}

Row& Row::check(std::function<bool(const QVariant&)> ok, const char* message)
{
    m_checks.push_back({std::move(ok), message});
    return *this;
}

Row& Row::alsoWrite(Field field, Derive derive)
{
    m_derived.emplace_back(field, std::move(derive));
    return *this;
}

QString Row::tr(const char* text) const
{
    return m_owner->translate(text);
}

QString Row::firstFailure() const
{
    if (m_readOnly || !m_shown)
        return {};
    const QVariant shown = value();
    for (const CheckRule& rule : m_checks) {
        if (!rule.ok(shown))
            return rule.message ? tr(rule.message) : tr("Invalid value");
    }
    return ownCheck();
}

void Row::writeIfChanged(RecordView& record, const Scope& scope)
{
    if (m_readOnly || !m_shown || !changed())
        return;
    const int64_t written = store(record, scope);
    for (const auto& [field, derive] : m_derived)
        record.setInteger(field.shifted(scope.base), fitToField(field, derive(written)));
}

QList<QWidget*> Row::hideables() const
{
    QList<QWidget*> all;
    for (const auto& w : m_controls)
        if (w)
            all << w;
    for (const auto& w : m_labels)
        if (w)
            all << w;
    return all;
}

void Row::setShown(bool shown)
{
    m_shown = shown;
    for (QWidget* w : hideables())
        w->setVisible(shown);
}

// ---- simple rows ----------------------------------------------------------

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
        const QSignalBlocker block(m_box);
        m_box->setChecked(s.record.integer(m_field.shifted(s.base)) != m_off);
    }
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

class NumberRow : public Row
{
public:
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
        if (auto* edit = qobject_cast<QLineEdit*>(m_control))
            edit->setText(m_scale == 1.0 ? QString::number(raw) : QString::number(shown));
        else if (auto* spin = qobject_cast<QSpinBox*>(m_control))
            spin->setValue(int(std::clamp<int64_t>(raw, spin->minimum(), spin->maximum())));
        else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(m_control))
            dspin->setValue(shown);
    }
    QVariant state() const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(m_control.data()))
            return edit->text();
        if (auto* spin = qobject_cast<QSpinBox*>(m_control.data()))
            return spin->value();
        if (auto* dspin = qobject_cast<QDoubleSpinBox*>(m_control.data()))
            return dspin->value();
        return {};
    }
    // The number shown, as the checks see it.
    QVariant value() const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(m_control.data())) {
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
        const int64_t raw = m_scale == 1.0 && shown.type() != QVariant::Double
                                ? shown.toLongLong()
                                : std::llround(shown.toDouble() / m_scale);
        const int64_t fitted = fitToField(m_field, raw);
        r.setInteger(m_field.shifted(s.base), fitted);
        return fitted;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_field.shifted(s.base));
    }

private:
    QPointer<QWidget> m_control;
    Field m_field;
    double m_scale;
};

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
            for (int i = 0; i < m_combo->count() && index < 0; ++i)
                if (m_combo->itemData(i).toLongLong() == raw)
                    index = i;
        } else if (raw - m_k >= 0 && raw - m_k < m_combo->count()) {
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

class RadioRow : public Row
{
public:
    RadioRow(QList<QAbstractButton*> buttons, Field field, std::vector<int64_t> values)
        : m_buttons(std::move(buttons)), m_field(field), m_values(std::move(values))
    {
        for (int i = int(m_values.size()); i < m_buttons.size(); ++i)
            m_values.push_back(i);
    }
    void fill(const Scope& s) override
    {
        const int64_t raw = s.record.integer(m_field.shifted(s.base));
        std::vector<QSignalBlocker> blocks;
        for (QAbstractButton* b : m_buttons)
            blocks.emplace_back(b);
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

class TextRow : public Row
{
public:
    TextRow(QWidget* control, Field field, bool address)
        : m_control(control), m_field(field), m_address(address)
    {
    }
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
        const Field f = m_field.shifted(s.base);
        QString shown;
        if (m_address) {
            const std::vector<uint8_t> b = s.record.bytes(f);
            if (b.size() == 4)
                shown = QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
        } else {
            shown = QString::fromStdString(s.record.text(f));
        }
        if (auto* edit = qobject_cast<QLineEdit*>(m_control.data())) {
            const QSignalBlocker block(edit);
            edit->setText(shown);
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
        if (m_address && changed() && !parseAddress(state().toString(), b))
            return tr("Invalid IP address");
        return {};
    }
    int64_t store(RecordView& r, const Scope& s) override
    {
        const Field f = m_field.shifted(s.base);
        if (m_address) {
            uint8_t b[4];
            if (parseAddress(state().toString(), b))
                r.setBytes(f, b, 4);
            return 0;
        }
        const QByteArray bytes = cutUtf8(state().toString(), m_field.length - 1);
        r.setBytes(f, bytes.constData(), size_t(bytes.size()));
        return bytes.size();
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_field.shifted(s.base));
    }

private:
    QPointer<QWidget> m_control;
    Field m_field;
    bool m_address;
};

class ConstantRow : public Row
{
public:
    ConstantRow(Field field, int64_t value) : m_field(field), m_value(value)
    {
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

// ---- lists ----------------------------------------------------------------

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
        QObject::connect(m_combo, qOverload<int>(&QComboBox::currentIndexChanged), m_box,
                         [this](int index) { showItem(index); });
        QObject::connect(m_box, &QAbstractButton::toggled, m_combo,
                         [this](bool on) { setCurrentItem(on); });
    }
    QString itemText(int i, bool on) const
    {
        QString t = QStringLiteral("%1%2").arg(tr("Channel")).arg(i + 1);
        if (on)
            t += QLatin1Char(' ') + tr("Enable");
        return t;
    }
    void showItem(int index)
    {
        const QSignalBlocker block(m_box);
        m_box->setChecked(index >= 0 && m_combo->itemData(index).toBool());
    }
    void setCurrentItem(bool on)
    {
        const int i = m_combo->currentIndex();
        if (i < 0)
            return;
        m_combo->setItemText(i, itemText(i, on));
        m_combo->setItemData(i, on);
    }
    void fill(const Scope& s) override
    {
        if (!m_combo || !m_box)
            return;
        const QSignalBlocker block(m_combo);
        const uint32_t mask = uint32_t(s.record.integer(m_mask.shifted(s.base)));
        const int n = clampedCount(m_count, s);
        m_combo->clear();
        for (int i = 0; i < n; ++i) {
            const bool on = (mask >> i) & 1u;
            m_combo->addItem(itemText(i, on), on);
        }
        m_combo->setCurrentIndex(n > 0 ? 0 : -1);
        showItem(m_combo->currentIndex());
    }
    QVariant state() const override
    {
        QVariantList items;
        if (m_combo)
            for (int i = 0; i < m_combo->count(); ++i)
                items << m_combo->itemData(i).toBool();
        return items;
    }
    int64_t store(RecordView& r, const Scope& s) override
    {
        const Field f = m_mask.shifted(s.base);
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

private:
    QPointer<QComboBox> m_combo;
    QPointer<QAbstractButton> m_box;
    Field m_mask;
    Count m_count;
};

class PtzListRow : public Row
{
public:
    PtzListRow(QComboBox* channels, QComboBox* kinds, QLineEdit* number, int32_t first, Count count)
        : m_channels(channels), m_kinds(kinds), m_number(number), m_first(first),
          m_count(std::move(count))
    {
    }
    QString kindName(int k) const
    {
        static const char* const names[] = {"None", "Preset", "Cruise", "Pattern"};
        return tr(k >= 0 && k < 4 ? names[k] : names[0]);
    }
    QString itemText(int i, int k, const QString& number) const
    {
        if (k == 0)
            return QStringLiteral("%1%2-%3").arg(tr("Channel")).arg(i + 1).arg(kindName(k));
        return QStringLiteral("%1%2-%3-%4").arg(tr("Channel")).arg(i + 1).arg(kindName(k), number);
    }
    void connectControls()
    {
        if (!m_channels || !m_kinds || !m_number)
            return;
        QObject::connect(m_channels, qOverload<int>(&QComboBox::currentIndexChanged), m_kinds,
                         [this](int index) { showItem(index); });
        QObject::connect(m_kinds, qOverload<int>(&QComboBox::currentIndexChanged), m_channels,
                         [this](int k) { chooseKind(k); });
        QObject::connect(m_number, &QLineEdit::textEdited, m_channels,
                         [this](const QString& text) { typeNumber(text); });
    }
    void showItem(int index)
    {
        const QSignalBlocker blockKinds(m_kinds);
        const QSignalBlocker blockNumber(m_number);
        if (index < 0) {
            m_kinds->setCurrentIndex(-1);
            m_number->clear();
            m_number->setVisible(false);
            return;
        }
        const int d = m_channels->itemData(index).toInt();
        const int k = d >> 16;
        m_number->setText(QString::number(d & 0xFFFF));
        m_kinds->setCurrentIndex(k >= 0 && k < 4 ? k : -1);
        m_number->setVisible(isShown() && k != 0);
    }
    void chooseKind(int k)
    {
        const int i = m_channels->currentIndex();
        if (k < 0 || i < 0)
            return;
        const int n = m_channels->itemData(i).toInt() & 0xFFFF;
        m_number->setVisible(k != 0);
        m_number->setText(QString::number(n));
        m_channels->setItemText(i, itemText(i, k, QString::number(n)));
        m_channels->setItemData(i, (k << 16) | n);
    }
    void typeNumber(const QString& text)
    {
        const int i = m_channels->currentIndex();
        const int k = m_kinds->currentIndex();
        if (i < 0 || k < 0)
            return;
        const int n = int(readInteger(text)) & 0xFFFF;
        m_channels->setItemText(i, itemText(i, k, text));
        m_channels->setItemData(i, (k << 16) | n);
    }
    Field kindField(int i, const Scope& s) const
    {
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
            const QSignalBlocker blockKinds(m_kinds);
            m_kinds->clear();
            for (int k = 0; k < 4; ++k)
                m_kinds->addItem(kindName(k));
        }
        m_channels->clear();
        const int n = clampedCount(m_count, s);
        for (int i = 0; i < n; ++i) {
            const int k = int(s.record.integer(kindField(i, s)));
            const int number = int(s.record.integer(numberField(i, s)));
            m_channels->addItem(itemText(i, k, QString::number(number)),
                                int(uint32_t(k) << 16 | uint32_t(number)));
        }
        m_channels->setCurrentIndex(n > 0 ? 0 : -1);
        showItem(m_channels->currentIndex());
    }
    QVariant state() const override
    {
        QVariantList items;
        if (m_channels)
            for (int i = 0; i < m_channels->count(); ++i)
                items << m_channels->itemData(i);
        return items;
    }
    int64_t store(RecordView& r, const Scope& s) override
    {
        const QVariantList filled = m_filledState.toList();
        const int n = std::min(m_channels->count(), kMaxListItems);
        for (int i = 0; i < n; ++i) {
            const QVariant d = m_channels->itemData(i);
            if (i < filled.size() && filled[i] == d)
                continue; // untouched: goes back as received
            r.setInteger(kindField(i, s), d.toInt() >> 16);
            r.setInteger(numberField(i, s), d.toInt() & 0xFFFF);
        }
        return 1;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        const int n = clampedCount(m_count, s);
        for (int i = 0; i < n; ++i) {
            out.push_back(kindField(i, s));
            out.push_back(numberField(i, s));
        }
    }

private:
    QPointer<QComboBox> m_channels;
    QPointer<QComboBox> m_kinds;
    QPointer<QLineEdit> m_number;
    int32_t m_first;
    Count m_count;
};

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
        m_editor(m_value, [this](const QByteArray& edited) {
            if (edited.size() == m_field.length)
                m_value = edited;
        });
    }
    void fill(const Scope& s) override
    {
        const std::vector<uint8_t> b = s.record.bytes(m_field.shifted(s.base));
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
    void setValue(const QByteArray& v) { m_value = v; }

private:
    QPointer<QAbstractButton> m_button;
    Field m_field;
    ScheduleEditor m_editor;
    QByteArray m_value;
};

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
        return m_first.shifted(s.base + int64_t(c) * m_stride);
    }
    void fill(const Scope& s) override
    {
        m_listed = std::min<int>(clampedCount(m_count, s), int(m_columns.size()));
        for (int c = 0; c < m_columns.size(); ++c) {
            const bool listed = c < m_listed;
            for (QAbstractButton* b : m_columns[c])
                b->setVisible(isShown() && listed);
            if (c < m_columnLabels.size())
                for (QWidget* w : m_columnLabels[c])
                    w->setVisible(isShown() && listed);
            std::vector<QSignalBlocker> blocks;
            for (QAbstractButton* b : m_columns[c])
                blocks.emplace_back(b);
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
        for (int c = 0; c < m_columns.size(); ++c)
            columns << checkedIn(c);
        return columns;
    }
    int64_t store(RecordView& r, const Scope& s) override
    {
        const QVariantList filled = m_filledState.toList();
        for (int c = 0; c < m_listed; ++c) {
            const int i = checkedIn(c);
            if (i < 0 || size_t(i) >= m_values.size() || (c < filled.size() && filled[c] == i))
                continue;
            r.setInteger(column(c, s), fitToField(m_first, m_values[size_t(i)]));
        }
        return 1;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        const int n = std::min<int>(clampedCount(m_count, s), int(m_columns.size()));
        for (int c = 0; c < n; ++c)
            out.push_back(column(c, s));
    }

private:
    QList<QList<QAbstractButton*>> m_columns;
    QList<QList<QWidget*>> m_columnLabels;
    Field m_first;
    int32_t m_stride;
    std::vector<int64_t> m_values;
    Count m_count;
    int m_listed = 0;
};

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
        return 1;
    }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        for (const Field& f : m_custom.fields)
            out.push_back(f.shifted(s.base));
    }

private:
    Custom m_custom;
};

// ---- entry tables ---------------------------------------------------------

class EntryTableRow : public Row
{
public:
    EntryTableRow(QComboBox* combo, RecordBinding* parent, int32_t first, int32_t stride,
                  Count count, bool keepEdits, std::function<QString(int)> itemText)
        : m_combo(combo), m_table(parent->form(), nullptr), m_first(first), m_stride(stride),
          m_count(std::move(count)), m_keepEdits(keepEdits), m_itemText(std::move(itemText))
    {
        m_table.m_context = parent->m_context;
        m_table.m_problemSink = parent->m_problemSink;
        m_table.m_base = [this] { return m_entryBase; };
    }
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
        return outerBase + m_first + int64_t(index) * m_stride;
    }
    void fillEntry(int index)
    {
        m_current = index;
        if (index < 0)
            return;
        m_entryBase = entryBase(index, m_outerBase);
        QByteArray& source = m_keepEdits ? m_pending : m_received;
        const RecordView view(source.data(), size_t(source.size()));
        m_table.fillRows(Scope{view, m_entryBase});
    }
    void switchTo(int index)
    {
        if (m_keepEdits && m_current >= 0) {
            RecordView pending(m_pending.data(), size_t(m_pending.size()));
            m_table.writeRows(pending, Scope{pending, m_entryBase});
        }
        fillEntry(index);
    }
    void fill(const Scope& s) override
    {
        m_received =
            QByteArray(reinterpret_cast<const char*>(s.record.data()), int(s.record.size()));
        m_pending = m_received;
        m_outerBase = s.base;
        m_listed = clampedCount(m_count, s);
        if (m_combo) {
            const QSignalBlocker block(m_combo);
            m_combo->clear();
            for (int i = 0; i < m_listed; ++i)
                m_combo->addItem(m_itemText ? m_itemText(i) : QString::number(i + 1));
            m_combo->setCurrentIndex(m_listed > 0 ? 0 : -1);
        }
        fillEntry(m_listed > 0 ? 0 : -1);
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
        return m_table.firstFailure();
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
        RecordView view(pending.data(), size_t(pending.size()));
        m_table.writeRows(view, Scope{view, m_entryBase});
        // Every byte an edit changed goes into the record; nothing else.
        const int end = int(std::min<int64_t>(entryBase(m_listed, m_outerBase), pending.size()));
        const int begin = int(std::max<int64_t>(entryBase(0, m_outerBase), 0));
        for (int i = begin; i < end && size_t(i) < record.size(); ++i)
            if (pending.at(i) != m_received.at(i))
                record.setInteger(kova::wire::u8(i), uint8_t(pending.at(i)));
    }
    int64_t store(RecordView&, const Scope&) override { return 0; }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        const int n = clampedCount(m_count, s);
        for (int i = 0; i < n; ++i)
            m_table.collectFields(Scope{s.record, entryBase(i, s.base)}, out);
    }
    void afterFill() override {}

private:
    QPointer<QComboBox> m_combo;
    RecordBinding m_table;
    int32_t m_first;
    int32_t m_stride;
    Count m_count;
    bool m_keepEdits;
    std::function<QString(int)> m_itemText;
    QByteArray m_received;
    QByteArray m_pending;
    int64_t m_outerBase = 0;
    int64_t m_entryBase = 0;
    int m_current = -1;
    int m_listed = 0;
};

} // namespace binding

// ---- RecordBinding --------------------------------------------------------

using namespace binding;

RecordBinding::RecordBinding(QWidget* form, const char* context)
    : m_form(form),
      m_context(context ? QByteArray(context)
                        : QByteArray(form ? form->metaObject()->className() : "RecordBinding"))
{
}

RecordBinding::~RecordBinding() = default;

QString RecordBinding::translate(const char* text) const
{
    return QCoreApplication::translate(m_context.constData(), text);
}

int64_t RecordBinding::base() const
{
    return m_base ? m_base() : 0;
}

Row& RecordBinding::add(std::unique_ptr<Row> row, const QList<QWidget*>& controls)
{
    row->m_owner = this;
    for (QWidget* w : controls)
        if (w)
            row->m_controls << w;
    m_rows.push_back(std::move(row));
    return *m_rows.back();
}

Row& RecordBinding::flag(const char* checkBox, Field field, int64_t on, int64_t off)
{
    auto* box = control<QAbstractButton>(checkBox);
    return add(std::make_unique<FlagRow>(box, field, on, off), {box});
}

Row& RecordBinding::number(const char* name, Field field, double scale)
{
    auto* w = control<QWidget>(name);
    return add(std::make_unique<NumberRow>(w, field, scale), {w});
}

Row& RecordBinding::choice(const char* name, Field field, const ValueTable& values)
{
    auto* combo = control<QComboBox>(name);
    if (combo && combo->count() == 0)
        for (const Choice& c : values)
            combo->addItem(translate(c.text), qlonglong(c.value));
    return add(std::make_unique<ComboRow>(combo, field, true, 0), {combo});
}

Row& RecordBinding::index(const char* name, Field field, int64_t k)
{
    auto* combo = control<QComboBox>(name);
    return add(std::make_unique<ComboRow>(combo, field, false, k), {combo});
}

Row& RecordBinding::radio(const QStringList& names, Field field, const std::vector<int64_t>& values)
{
    QList<QAbstractButton*> buttons;
    QList<QWidget*> controls;
    for (const QString& n : names)
        if (auto* b = control<QAbstractButton>(n.toLatin1().constData())) {
            buttons << b;
            controls << b;
        }
    return add(std::make_unique<RadioRow>(buttons, field, values), controls);
}

Row& RecordBinding::text(const char* name, Field field)
{
    auto* w = control<QWidget>(name);
    return add(std::make_unique<TextRow>(w, field, false), {w});
}

Row& RecordBinding::ipv4(const char* name, Field field)
{
    auto* w = control<QWidget>(name);
    return add(std::make_unique<TextRow>(w, field, true), {w});
}

Row& RecordBinding::constant(Field field, int64_t value)
{
    return add(std::make_unique<ConstantRow>(field, value), {});
}

Row& RecordBinding::channelList(const char* comboName, const char* boxName, Field mask, Count count)
{
    auto* combo = control<QComboBox>(comboName);
    auto* box = control<QAbstractButton>(boxName);
    auto row = std::make_unique<ChannelListRow>(combo, box, mask, std::move(count));
    row->connectControls();
    return add(std::move(row), {combo, box});
}

Row& RecordBinding::ptzList(const char* channelCombo, const char* kindCombo, const char* numberEdit,
                            int32_t first, Count count)
{
    auto* channels = control<QComboBox>(channelCombo);
    auto* kinds = control<QComboBox>(kindCombo);
    auto* number = control<QLineEdit>(numberEdit);
    auto row = std::make_unique<PtzListRow>(channels, kinds, number, first, std::move(count));
    row->connectControls();
    return add(std::move(row), {channels, kinds, number});
}

Row& RecordBinding::weekSchedule(const char* buttonName, Field schedule, ScheduleEditor editor)
{
    auto* button = control<QAbstractButton>(buttonName);
    auto row = std::make_unique<ScheduleRow>(button, schedule, std::move(editor));
    row->connectControls();
    return add(std::move(row), {button});
}

RecordBinding& RecordBinding::entries(const char* comboName, int32_t first, int32_t stride,
                                      Count count, bool keepEdits,
                                      std::function<QString(int)> itemText)
{
    auto* combo = control<QComboBox>(comboName);
    auto row = std::make_unique<EntryTableRow>(combo, this, first, stride, std::move(count),
                                               keepEdits, std::move(itemText));
    row->connectControls();
    EntryTableRow& entryRow = *row;
    add(std::move(row), {combo});
    return entryRow.table();
}

Row& RecordBinding::radioGrid(const QList<QStringList>& columns, Field first, int32_t stride,
                              const std::vector<int64_t>& values, Count count,
                              const QList<QStringList>& columnLabels)
{
    QList<QList<QAbstractButton*>> buttons;
    QList<QList<QWidget*>> labels;
    QList<QWidget*> controls;
    for (const QStringList& column : columns) {
        QList<QAbstractButton*> c;
        for (const QString& n : column)
            if (auto* b = control<QAbstractButton>(n.toLatin1().constData())) {
                c << b;
                controls << b;
            }
        buttons << c;
    }
    for (const QStringList& column : columnLabels) {
        QList<QWidget*> c;
        for (const QString& n : column)
            if (auto* w = control<QWidget>(n.toLatin1().constData())) {
                c << w;
                controls << w;
            }
        labels << c;
    }
    return add(
        std::make_unique<RadioGridRow>(buttons, labels, first, stride, values, std::move(count)),
        controls);
}

Row& RecordBinding::custom(Custom c)
{
    return add(std::make_unique<CustomRow>(std::move(c)), {});
}

void RecordBinding::fillRows(const Scope& scope)
{
    for (auto& row : m_rows) {
        row->setShown(!row->m_condition || row->m_condition(scope));
        row->fill(scope);
        row->afterFill();
    }
}

QString RecordBinding::firstFailure() const
{
    for (const auto& row : m_rows) {
        const QString failure = row->firstFailure();
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

bool RecordBinding::anyChanged() const
{
    for (const auto& row : m_rows)
        if (!row->m_isConstant && !row->m_readOnly && row->isShown() && row->changed())
            return true;
    return false;
}

void RecordBinding::writeRows(RecordView& record, const Scope& scope)
{
    // Constant rows ask whether anything else changed: decide before writing.
    std::vector<bool> write;
    for (const auto& row : m_rows)
        write.push_back(row->changed());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = *m_rows[i];
        if (row.m_isConstant && !write[i])
            continue;
        row.writeIfChanged(record, scope);
    }
}

void RecordBinding::collectFields(const Scope& scope, std::vector<Field>& out) const
{
    for (const auto& row : m_rows) {
        row->namedFields(scope, out);
        for (const auto& derived : row->m_derived)
            out.push_back(derived.first.shifted(scope.base));
    }
}

void RecordBinding::fill(const char* record, int size)
{
    const RecordView view(const_cast<char*>(record), size_t(std::max(size, 0)));
    fillRows(Scope{view, 0});
}

QString RecordBinding::save(char* record, int size)
{
    const QString failure = firstFailure();
    if (!failure.isEmpty())
        return failure;
    RecordView view(record, size_t(std::max(size, 0)));
    writeRows(view, Scope{view, 0});
    return {};
}

std::vector<Field> RecordBinding::namedFields(const char* record, int size) const
{
    std::vector<Field> out;
    const RecordView view(const_cast<char*>(record), size_t(std::max(size, 0)));
    collectFields(Scope{view, 0}, out);
    return out;
}
