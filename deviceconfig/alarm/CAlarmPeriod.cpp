/*
 * Edits a week schedule through one set of four section rows, which shows a single day, or Sunday
 * standing for all days. m_working takes each accepted change at once, m_saved is the copy Cancel
 * returns to, and m_shownWeek with the shown texts and boxes is the baseline that tells an edit
 * from an untouched value. Switching the day refills the form and takes a new baseline; text and
 * box signals then compare against it and write into m_working, which the time line paints.
 * m_loading must be set while code fills the widgets, so that those signals store nothing.
 */
#include "CAlarmPeriod.h"

#include "telvo/wire/RecordLayouts.h"
#include "widgets/DialogPlacement.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QToolButton>

using namespace alarmperiod;
namespace WS = kova::layout::WeekSchedule;

namespace {
constexpr int kAllDays = 7;
}

CAlarmPeriod::CAlarmPeriod(QWidget* parent)
    : QDialog(parent, (Qt::Dialog | Qt::FramelessWindowHint) & ~Qt::WindowContextHelpButtonHint),
      m_working(WS::size, '\0'), m_saved(WS::size, '\0')
{
    setObjectName(QStringLiteral("PeriodSettingDlg"));
    setWindowTitle(tr("Alarm period"));
    setFixedSize(600, 447);
    new FramelessDialogFrame(this);

    auto* labelWeek = new QLabel(tr("Week"), this);
    labelWeek->setObjectName(QStringLiteral("labelWeek"));
    labelWeek->setGeometry(40, 50, 60, 24);
    m_week = new QComboBox(this);
    m_week->setObjectName(QStringLiteral("comboBoxWeek"));
    m_week->setGeometry(120, 50, 140, 24);
    const char* days[] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                          "Thursday", "Friday", "Saturday", "All days"};
    for (int i = 0; i < 8; ++i)
        m_week->addItem(tr(days[i]), i);

    // Digits only: a typed "-9" never reaches the schedule.
    const QRegularExpression digits(QStringLiteral("^\\d{0,2}$"));
    // Two sections to a line: s = 3 lands at x = 310, y = 119. Appending in this order gives
    // section s the fields 4 * s to 4 * s + 3, which the index arithmetic of the other methods
    // relies on.
    for (int s = 0; s < kEditedSections; ++s) {
        const int x = 40 + (s % 2) * 270;
        const int y = 85 + (s / 2) * 34;
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("checkBoxTime%1").arg(s + 1));
        box->setGeometry(x, y, 22, 24);
        m_boxes << box;
        const char* names[] = {"lineEditBeginHour", "lineEditBeginMinter", "lineEditEndHour",
                               "lineEditEndMinter"};
        const char* separators[] = {":", "--", ":"};
        int fx = x + 26;
        for (int k = 0; k < kFieldsPerSection; ++k) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(names[k])).arg(s + 1));
            edit->setMaxLength(2);
            edit->setValidator(new QRegularExpressionValidator(digits, this));
            edit->setGeometry(fx, y, 34, 24);
            m_fields << edit;
            fx += 36;
            if (k < 3) {
                auto* sep = new QLabel(QLatin1String(separators[k]), this);
                sep->setAlignment(Qt::AlignCenter);
                sep->setGeometry(fx, y, 18, 24);
                fx += 20;
            }
        }
    }

    const char* dayLabels[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                               "Thursday", "Friday", "Saturday"};
    // The 24-pixel step matches the rows of the time line, where geometry() divides the
    // placeholder's 171 pixels by 7. Both start at y = 200, so moving one means moving the other.
    for (int d = 0; d < 7; ++d) {
        auto* l = new QLabel(tr(dayLabels[d]), this);
        l->setObjectName(QStringLiteral("label%1").arg(QLatin1String(dayLabels[d])));
        l->setGeometry(20, 200 + d * 24, 96, 24);
    }
    m_timeLinePlaceholder = new QWidget(this);
    m_timeLinePlaceholder->setObjectName(QStringLiteral("widgetTimeLine"));
    m_timeLinePlaceholder->setGeometry(120, 200, 441, 171);
    m_timeLinePlaceholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The dialog draws the time line where this widget lies, beneath it: a skin that
    // gives every widget a background must not paint this one over the time line.
    m_timeLinePlaceholder->setStyleSheet(QStringLiteral("background: transparent;"));

    m_ok = new QToolButton(this);
    m_ok->setObjectName(QStringLiteral("toolButtonOK"));
    m_ok->setText(tr("OK"));
    m_ok->setGeometry(380, 395, 80, 30);
    m_cancel = new QToolButton(this);
    m_cancel->setObjectName(QStringLiteral("toolButtonCancel"));
    m_cancel->setText(tr("Cancel"));
    m_cancel->setGeometry(480, 395, 80, 30);

    centreOnDesktop(this);

    // Connected after the widgets are filled: the first entry added to the combo becomes current
    // at once, and onWeekChanged would run before a schedule was set.
    connect(m_ok, &QToolButton::clicked, this, &CAlarmPeriod::onbtnOK);
    connect(m_cancel, &QToolButton::clicked, this, &CAlarmPeriod::onbtnCancel);
    connect(m_week, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CAlarmPeriod::onWeekChanged);
    for (QLineEdit* f : m_fields)
        connect(f, &QLineEdit::textChanged, this, &CAlarmPeriod::onTimeChanged);
    for (QCheckBox* b : m_boxes)
        connect(b, &QCheckBox::stateChanged, this, &CAlarmPeriod::onTimeStateChanged);
}

void CAlarmPeriod::setPeriod(const QByteArray& schedule)
{
    // A schedule of another size is replaced by zeros, so the section offsets stay inside the
    // buffer.
    m_working = schedule.size() == WS::size ? schedule : QByteArray(WS::size, '\0');
    m_saved = m_working;
    const int today = dayIndex(m_today().dayOfWeek());
    // Going through -1, which onWeekChanged ignores, makes today a change even when it is already
    // current. The direct call afterwards refills from the same m_working, so running twice alters
    // nothing.
    m_week->setCurrentIndex(-1);
    m_week->setCurrentIndex(today);
    onWeekChanged(today);
}

void CAlarmPeriod::onWeekChanged(int day)
{
    if (day < 0)
        return;
    m_loading = true;
    const int source = day == kAllDays ? 0 : day;
    for (int s = 0; s < kEditedSections; ++s)
        showSection(s, section(m_working, source, s));
    m_shownWeek = m_working;
    // The baseline is read back from the widgets because they may not show the stored value: an
    // hour of 100 is cut to "10" by the two-character limit, and compared with the number it would
    // look edited.
    m_shownTexts.clear();
    for (const QLineEdit* f : m_fields)
        m_shownTexts << f->text();
    m_shownBoxes.clear();
    for (const QCheckBox* b : m_boxes)
        m_shownBoxes << b->isChecked();
    m_loading = false;
    update();
}

void CAlarmPeriod::showSection(int s, const Section& v)
{
    const int values[] = {v.beginHour, v.beginMinute, v.endHour, v.endMinute};
    for (int k = 0; k < kFieldsPerSection; ++k)
        m_fields[s * kFieldsPerSection + k]->setText(QString::number(values[k]));
    m_boxes[s]->setChecked(v.enable != 0);
}

Section CAlarmPeriod::formSection(int s) const
{
    auto at = [&](int k) { return m_fields[s * kFieldsPerSection + k]->text().toInt(); };
    return {m_boxes[s]->isChecked() ? 1 : 0, at(0), at(1), at(2), at(3)};
}

bool CAlarmPeriod::fieldEdited(int field) const
{
    // Before the first fill there is no baseline, and a field then counts as edited.
    return field >= m_shownTexts.size() || m_fields[field]->text() != m_shownTexts[field];
}

bool CAlarmPeriod::boxEdited(int s) const
{
    return s >= m_shownBoxes.size() || m_boxes[s]->isChecked() != m_shownBoxes[s];
}

bool CAlarmPeriod::sectionEdited(int s) const
{
    for (int k = 0; k < kFieldsPerSection; ++k)
        if (fieldEdited(s * kFieldsPerSection + k))
            return true;
    return boxEdited(s);
}

// Starts from the stored section and overlays only what differs from the baseline. With a stored
// begin hour of 100 shown as "10", an edit of the end minute alone leaves the 100 in place; a
// stored enable other than 0 or 1 likewise survives until the box is changed.
Section CAlarmPeriod::editedSection(int day, int s) const
{
    Section v = section(m_shownWeek, day, s);
    const Section form = formSection(s);
    int* words[] = {&v.beginHour, &v.beginMinute, &v.endHour, &v.endMinute};
    const int shown[] = {form.beginHour, form.beginMinute, form.endHour, form.endMinute};
    for (int k = 0; k < kFieldsPerSection; ++k)
        if (fieldEdited(s * kFieldsPerSection + k))
            *words[k] = shown[k];
    if (boxEdited(s))
        v.enable = form.enable;
    return v;
}

void CAlarmPeriod::onTimeStateChanged(int)
{
    if (m_loading)
        return;
    const int day = m_week->currentIndex();
    // Only the enable word changes, on top of times already stored. Under All days, with Sunday on
    // and Monday off, clearing the box turns both off, and ticking it again gives Sunday on and
    // Monday off.
    for (int d = 0; d < 7; ++d) {
        if (day != kAllDays && d != day)
            continue;
        for (int s = 0; s < kEditedSections; ++s) {
            // A box back in its shown state gives each day its own state back.
            Section v = section(m_working, d, s);
            v.enable = boxEdited(s) ? (m_boxes[s]->isChecked() ? 1 : 0)
                                    : section(m_shownWeek, d, s).enable;
            setSection(m_working, d, s, v);
        }
    }
    update();
}

void CAlarmPeriod::onTimeChanged(const QString&)
{
    if (m_loading)
        return;
    QStringList texts;
    for (const QLineEdit* f : m_fields)
        texts << f->text();
    // Only the sections the user edits are corrected; an untouched one keeps
    // what it shows, however far out of range.
    const QStringList corrected = normalisedFields(texts);
    // Without the flag each setText would re-enter this handler and store a half-corrected form.
    // Dividing the index gives the field's section: field 6 belongs to s = 1.
    m_loading = true;
    for (int i = 0; i < m_fields.size(); ++i)
        if (corrected[i] != texts[i] && sectionEdited(i / kFieldsPerSection))
            m_fields[i]->setText(corrected[i]);
    m_loading = false;
    storeForm(m_week->currentIndex());
    update();
}

// Checks the edited sections and moves them from the form into m_working; the caller has already
// corrected the texts. For one day a refused section is skipped and the others are still stored,
// but under All days one refusal returns before the first write.
void CAlarmPeriod::storeForm(int day)
{
    if (day < 0)
        return;
    if (day != kAllDays) {
        for (int s = 0; s < kEditedSections; ++s) {
            if (!sectionEdited(s)) {
                // This undoes an earlier edit: changing an hour from 8 to 9 stores 9, and putting
                // the 8 back returns the section to its stored words.
                setSection(m_working, day, s, section(m_shownWeek, day, s)); // as it was
                continue;
            }
            const Section v = formSection(s);
            if (beginAfterEnd(v.beginHour, v.beginMinute, v.endHour, v.endMinute)) {
                FancyMessageBox::showText(tr("The BeginTime must before the EndTime!"));
                m_loading = true;
                // m_working still holds the last accepted times, so the form returns to those and
                // not to the baseline.
                showSection(s, section(m_working, day, s));
                m_loading = false;
                continue;
            }
            setSection(m_working, day, s, editedSection(day, s));
        }
        return;
    }
    for (int s = 0; s < kEditedSections; ++s) {
        const Section v = formSection(s);
        if (sectionEdited(s) && beginAfterEnd(v.beginHour, v.beginMinute, v.endHour, v.endMinute)) {
            FancyMessageBox::showText(tr("The BeginTime must before the EndTime!"));
            m_loading = true;
            showSection(s, section(m_working, 0, s));
            m_loading = false;
            return;
        }
    }
    // An edited section, as shown (Sunday's), goes into every day.
    for (int s = 0; s < kEditedSections; ++s) {
        // Unless the box was changed, this carries Sunday's enable, so a time edit under All days
        // spreads that state too.
        const Section v = editedSection(0, s);
        for (int d = 0; d < 7; ++d)
            setSection(m_working, d, s, sectionEdited(s) ? v : section(m_shownWeek, d, s));
    }
}

void CAlarmPeriod::onbtnOK()
{
    // With All days selected, Monday to Saturday take Sunday's four sections, edited or not. This
    // has to come before the signal, because the owner reads period() in its handler.
    if (m_week->currentIndex() == kAllDays)
        for (int d = 1; d < 7; ++d)
            for (int s = 0; s < kEditedSections; ++s)
                setSection(m_working, d, s, section(m_working, 0, s));
    accept();
    emit getAlarmPeriod();
}

void CAlarmPeriod::onbtnCancel()
{
    m_working = m_saved;
    close();
}

void CAlarmPeriod::showEvent(QShowEvent* event)
{
    m_geometry = alarmperiod::geometry(m_timeLinePlaceholder->geometry());
    QDialog::showEvent(event);
}

void CAlarmPeriod::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    drawTimeLine();
}

void CAlarmPeriod::drawTimeLine()
{
    const Geometry& g = m_geometry;
    if (g.width <= 0)
        return;
    QPainter p(this);
    p.fillRect(QRect(g.left, g.top, g.right - g.left, g.bottom - g.top + 1), Qt::white);
    p.setPen(QColor(0, 128, 0));
    for (int d = 0; d < 7; ++d) {
        for (int s = 0; s < kEditedSections; ++s) {
            const Section v = section(m_working, d, s);
            int xb = 0, xe = 0;
            if (!barEnds(g, v, &xb, &xe))
                continue;
            // Stays one pixel inside the row's lines: the first row, from 200 to 224, is filled
            // from 201 to 223.
            const int y0 = g.rowBounds[size_t(d)] + 1, y1 = g.rowBounds[size_t(d + 1)] - 1;
            if (y1 >= y0)
                p.fillRect(QRect(QPoint(xb, y0), QPoint(xe, y1)), QColor(0, 128, 0));
        }
    }
    // The lines come after the bars, which would otherwise cover the ticks.
    p.setPen(Qt::black);
    for (int y : g.rowBounds)
        p.drawLine(g.left, y, g.right, y);
    p.drawLine(g.left, g.top, g.left, g.bottom);
    p.drawLine(g.right, g.top, g.right, g.bottom);
    for (int d = 0; d < 7; ++d)
        for (int x : g.columns)
            p.drawLine(x, g.rowBounds[size_t(d)], x, g.rowBounds[size_t(d)] + 7);
}

#include "moc_CAlarmPeriod.cpp"
