// The week's time sections of a plan, day by day. Included by RecordBinding.cpp only.
#ifndef KOVA_DEVICECONFIG_BINDING_WEEK_SECTION_ROWS_H
#define KOVA_DEVICECONFIG_BINDING_WEEK_SECTION_ROWS_H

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
// one. An end of 24:00 is shown, and put into the working copy, as 23:59; a
// save under "All days" writes 23:59 as 24:00 into every day. Only the begin
// and end words and the masks are written: the enable word and words 3 and 6
// of a section go back as received.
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
    // What a save would write, compared with the bytes as received (so that
    // an end of 24:00 shown as 23:59 is written).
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
    void loadDay(int day)
    {
        namespace TS = kova::layout::TimeSection;
        RecordView work(m_work.data(), size_t(m_work.size()));
        for (int s = 0; s < m_begins.size() && s < kova::layout::WeekSchedule::sections; ++s) {
            const int32_t at = section(day, s);
            if (work.integer(at + TS::endHour) == 24) {
                work.setInteger(at + TS::endHour, 23);
                work.setInteger(at + TS::endMinute, 59);
            }
            showTime(m_begins.value(s), work.integer(at + TS::beginHour),
                     work.integer(at + TS::beginMinute));
            showTime(m_ends.value(s), work.integer(at + TS::endHour),
                     work.integer(at + TS::endMinute));
            const int64_t bits = work.integer(word(mask(day, s)));
            const QList<QCheckBox*> boxes = m_boxes.value(s);
            for (int b = 0; b < boxes.size() && b < int(m_bits.size()); ++b) {
                const QSignalBlocker block(boxes[b]);
                boxes[b]->setChecked((bits & m_bits[size_t(b)]) != 0);
            }
        }
    }
    static void showTime(QTimeEdit* edit, int64_t hour, int64_t minute)
    {
        if (!edit)
            return;
        const QSignalBlocker block(edit);
        edit->setTime(
            QTime(int(qBound<int64_t>(0, hour, 23)), int(qBound<int64_t>(0, minute, 59))));
    }
    void storeRows(QByteArray& into, int day, bool endOfDayAs24) const
    {
        namespace TS = kova::layout::TimeSection;
        RecordView work(into.data(), size_t(into.size()));
        for (int s = 0; s < m_begins.size() && s < kova::layout::WeekSchedule::sections; ++s) {
            const int32_t at = section(day, s);
            const QTime begin = m_begins[s] ? m_begins[s]->time() : QTime(0, 0);
            const QTime end = m_ends.value(s) ? m_ends[s]->time() : QTime(0, 0);
            work.setInteger(at + TS::beginHour, begin.hour());
            work.setInteger(at + TS::beginMinute, begin.minute());
            const bool endOfDay = endOfDayAs24 && end == QTime(23, 59);
            work.setInteger(at + TS::endHour, endOfDay ? 24 : end.hour());
            work.setInteger(at + TS::endMinute, endOfDay ? 0 : end.minute());
            int64_t bits = 0;
            const QList<QCheckBox*> boxes = m_boxes.value(s);
            for (int b = 0; b < boxes.size() && b < int(m_bits.size()); ++b)
                if (boxes[b] && boxes[b]->isChecked())
                    bits |= m_bits[size_t(b)];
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

#endif
