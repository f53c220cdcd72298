// The week's time sections of a plan, day by day. Included by RecordBinding.cpp only.
#pragma once

#include "BindingRowSupport.h"

#include "telvo/wire/RecordLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QSignalBlocker>
#include <QTimeEdit>

#include <functional>
#include <vector>

namespace binding {

// The rows hold one day of a working copy of the schedule and its masks (the
// schedule's bytes, then the masks'). Switching the day stores the rows into
// the day they showed (every day when "All days" showed) and shows the new
// one. What the rows already show goes back as received: a begin time, an end
// time and a section's mask are each written into a day only when their
// control shows something else than that day would show (a mask is then
// rebuilt from its boxes). So under "All days" every day gets what the rows
// show, whatever it held before. An end of 24:00 is shown as 23:59; an end of
// 23:59 written under "All days" at a save is written as 24:00. The enable
// word and words 3 and 6 of a section are never written.
class WeekSectionsRow : public Row
{
public:
    static constexpr int kAllDays = 7;
    static constexpr int32_t kScheduleSize = kova::layout::WeekSchedule::size;
    static constexpr int32_t kTypesSize =
        kova::layout::WeekSchedule::days * kova::layout::WeekSchedule::sections * 4;

    WeekSectionsRow(QComboBox* days, QList<QTimeEdit*> begins, QList<QTimeEdit*> ends,
                    QList<QList<QCheckBox*>> boxes, std::vector<int64_t> bits, Field schedule,
                    Field types)
        : m_days(days), m_begins(std::move(begins)), m_ends(std::move(ends)),
          m_boxes(std::move(boxes)), m_bits(std::move(bits)), m_schedule(schedule), m_types(types),
          m_work(kScheduleSize + kTypesSize, '\0')
    {
    }
    void connectControls()
    {
        if (m_days)
            QObject::connect(m_days, QOverload<int>::of(&QComboBox::currentIndexChanged), m_days,
                             [this](int index) { switchDay(index); });
    }
    // Today as a day of the record: 0 Sunday, 1..6 Monday to Saturday.
    static int today()
    {
        const std::function<int()>& fixed = fixedToday();
        return fixed ? fixed() : QDate::currentDate().dayOfWeek() % 7;
    }
    static std::function<int()>& fixedToday()
    {
        static std::function<int()> day;
        return day;
    }

    // What the rows show of a section of a day.
    struct Shown
    {
        QTime begin, end;
        QList<bool> boxes;
    };

    void fill(const Scope& s) override
    {
        const std::vector<uint8_t> schedule = s.record.bytes(m_schedule.shifted(s.base));
        const std::vector<uint8_t> types = s.record.bytes(m_types.shifted(s.base));
        m_received = QByteArray(kScheduleSize + kTypesSize, '\0');
        std::copy(schedule.begin(), schedule.end(), m_received.begin());
        std::copy(types.begin(), types.end(), m_received.begin() + kScheduleSize);
        m_work = m_received;
        const int day = today();
        m_shownDay = allDaysEqual() ? kAllDays : day;
        if (m_days) {
            const QSignalBlocker block(m_days);
            m_days->setCurrentIndex(m_shownDay);
        }
        loadDay(day);
    }
    // What a save would write, compared with the bytes as received.
    QVariant state() const override { return composed(); }
    void afterFill() override { m_filledState = m_received; }
    int64_t store(RecordView& r, const Scope& s) override
    {
        m_work = composed();
        if (m_days)
            m_shownDay = m_days->currentIndex();
        r.setBytes(m_schedule.shifted(s.base), m_work.constData(), size_t(kScheduleSize));
        r.setBytes(m_types.shifted(s.base), m_work.constData() + kScheduleSize, size_t(kTypesSize));
        return 1;
    }
    QList<QWidget*> selectors() const override { return {m_days}; }
    void namedFields(const Scope& s, std::vector<Field>& out) const override
    {
        out.push_back(m_schedule.shifted(s.base));
        out.push_back(m_types.shifted(s.base));
    }

private:
    static int32_t section(int day, int s) { return kova::layout::WeekSchedule::section(day, s); }
    static int32_t mask(int day, int s)
    {
        return kScheduleSize + (day * kova::layout::WeekSchedule::sections + s) * 4;
    }
    static Field word(int32_t at) { return kova::wire::i32(at); }

    bool allDaysEqual() const
    {
        const int32_t daySize = kova::layout::WeekSchedule::daySize;
        const int32_t dayTypes = kova::layout::WeekSchedule::sections * 4;
        for (int d = 1; d < kova::layout::WeekSchedule::days; ++d) {
            if (m_work.mid(d * daySize, daySize) != m_work.left(daySize) ||
                m_work.mid(mask(d, 0), dayTypes) != m_work.mid(mask(0, 0), dayTypes))
                return false;
        }
        return true;
    }
    void switchDay(int index)
    {
        if (index < 0 || index > kAllDays)
            return;
        if (m_shownDay != index) {
            if (m_shownDay == kAllDays) {
                for (int d = 0; d < kAllDays; ++d)
                    storeRows(m_work, d, false);
            } else if (m_shownDay >= 0) {
                storeRows(m_work, m_shownDay, false);
            }
        }
        loadDay(index == kAllDays ? 0 : index);
        m_shownDay = index;
    }
    int rowCount() const
    {
        return qMin(int(m_begins.size()), int(kova::layout::WeekSchedule::sections));
    }
    // What the rows show of section `s` of `day` in `work`: the times clamped to a
    // day's clock, 24:00 as 23:59, a box per bit.
    Shown shownOf(const RecordView& work, int day, int s) const
    {
        namespace TS = kova::layout::TimeSection;
        const int32_t at = section(day, s);
        Shown shown;
        shown.begin =
            clockTime(work.integer(at + TS::beginHour), work.integer(at + TS::beginMinute));
        shown.end =
            work.integer(at + TS::endHour) == 24
                ? QTime(23, 59)
                : clockTime(work.integer(at + TS::endHour), work.integer(at + TS::endMinute));
        const int64_t bits = work.integer(word(mask(day, s)));
        for (const int64_t bit : m_bits)
            shown.boxes << ((bits & bit) != 0);
        return shown;
    }
    static QTime clockTime(int64_t hour, int64_t minute)
    {
        return QTime(int(qBound<int64_t>(0, hour, 23)), int(qBound<int64_t>(0, minute, 59)));
    }
    void loadDay(int day)
    {
        const RecordView work(m_work.data(), size_t(m_work.size()));
        for (int s = 0; s < rowCount(); ++s) {
            const Shown shown = shownOf(work, day, s);
            showTime(m_begins.value(s), shown.begin);
            showTime(m_ends.value(s), shown.end);
            const QList<QCheckBox*> boxes = m_boxes.value(s);
            for (int b = 0; b < boxes.size() && b < shown.boxes.size(); ++b) {
                const QSignalBlocker block(boxes[b]);
                boxes[b]->setChecked(shown.boxes[b]);
            }
        }
    }
    static void showTime(QTimeEdit* edit, const QTime& time)
    {
        if (!edit)
            return;
        const QSignalBlocker block(edit);
        edit->setTime(time);
    }
    void storeRows(QByteArray& into, int day, bool endOfDayAs24) const
    {
        namespace TS = kova::layout::TimeSection;
        RecordView work(into.data(), size_t(into.size()));
        for (int s = 0; s < rowCount(); ++s) {
            const int32_t at = section(day, s);
            const Shown shown = shownOf(work, day, s);
            if (m_begins[s] && m_begins[s]->time() != shown.begin) {
                work.setInteger(at + TS::beginHour, m_begins[s]->time().hour());
                work.setInteger(at + TS::beginMinute, m_begins[s]->time().minute());
            }
            if (m_ends.value(s) && m_ends[s]->time() != shown.end) {
                const QTime end = m_ends[s]->time();
                const bool endOfDay = endOfDayAs24 && end == QTime(23, 59);
                work.setInteger(at + TS::endHour, endOfDay ? 24 : end.hour());
                work.setInteger(at + TS::endMinute, endOfDay ? 0 : end.minute());
            }
            const QList<QCheckBox*> boxes = m_boxes.value(s);
            bool ticksChanged = false;
            int64_t bits = 0;
            for (int b = 0; b < boxes.size() && b < int(m_bits.size()); ++b) {
                if (!boxes[b])
                    continue;
                ticksChanged = ticksChanged || boxes[b]->isChecked() != shown.boxes.value(b);
                if (boxes[b]->isChecked())
                    bits |= m_bits[size_t(b)];
            }
            if (ticksChanged)
                work.setInteger(word(mask(day, s)), bits);
        }
    }
    // The working copy with the rows written as a save writes them.
    QByteArray composed() const
    {
        QByteArray written = m_work;
        const int day = m_days ? m_days->currentIndex() : m_shownDay;
        if (day == kAllDays) {
            for (int d = 0; d < kAllDays; ++d)
                storeRows(written, d, true);
        } else if (day >= 0 && day < kAllDays) {
            storeRows(written, day, false);
        }
        return written;
    }

    QPointer<QComboBox> m_days;
    QList<QTimeEdit*> m_begins;
    QList<QTimeEdit*> m_ends;
    QList<QList<QCheckBox*>> m_boxes;
    std::vector<int64_t> m_bits;
    Field m_schedule;
    Field m_types;
    QByteArray m_received;
    QByteArray m_work;
    int m_shownDay = -1;
};

} // namespace binding
