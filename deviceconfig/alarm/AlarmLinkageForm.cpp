/*
 * Lays out the alarm linkage controls in code on a page's grid, under fixed object names by which
 * they can be looked up later. A small builder creates each control with the page as its parent,
 * so the page owns it, and the function places them from the given row downwards. The combos are
 * left without items.
 */
#include "AlarmLinkageForm.h"

#include "widgets/RangeIntValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

struct FormBuilder
{
    QWidget* page;
    const char* context;

    // Looks texts up in the caller's context, so one form serves several pages; a text with no
    // translation there comes back unchanged.
    QString tr(const char* text) const { return QCoreApplication::translate(context, text); }
    QLabel* label(const char* name, const char* text) const
    {
        auto* l = new QLabel(tr(text), page);
        l->setObjectName(QLatin1String(name));
        return l;
    }
    QComboBox* combo(const char* name, int minWidth = 120) const
    {
        auto* c = new QComboBox(page);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(minWidth);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents); // "Channel12-Pattern-255"
        return c;
    }
    QCheckBox* enableBox(const char* name) const
    {
        auto* b = new QCheckBox(tr("Enable"), page);
        b->setObjectName(QLatin1String(name));
        b->setLayoutDirection(Qt::RightToLeft); // text left of the box
        return b;
    }
    QLineEdit* number(const char* name, int lo, int hi) const
    {
        auto* e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        // setValidator() takes no ownership, so the edit is made the validator's parent. It
        // restricts typing only: setText() can still show a value outside lo..hi.
        e->setValidator(new RangeIntValidator(lo, hi, e));
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setFixedWidth(80);
        return e;
    }
};

} // namespace

int buildAlarmLinkageForm(QWidget* page, QGridLayout* grid, int row, const char* context,
                          const LinkageNames& names, const LinkageSwitchLines& switches)
{
    const FormBuilder b{page, context};
    // A channel list row: label, list, Enable box, optionally Delay edit and "Seconds".
    auto listRow = [&](const char* labelName, const char* text, const char* comboName,
                       const char* boxName) {
        grid->addWidget(b.label(labelName, text), row, 0);
        grid->addWidget(b.combo(comboName), row, 1);
        grid->addWidget(b.enableBox(boxName), row, 2);
    };
    // Fills columns 3 to 5 of the line listRow() has just begun. Both lambdas capture row by
    // reference, so call this before ++row.
    auto delay = [&](const char* labelName, const char* editName, const char* secondsName, int hi) {
        grid->addWidget(b.label(labelName, "Delay"), row, 3);
        grid->addWidget(b.number(editName, 10, hi), row, 4);
        grid->addWidget(b.label(secondsName, "Seconds"), row, 5);
    };

    listRow("labelAlarmOut", "AlarmOut", "comboBoxAlarmOutChannel", "checkBoxEnableAlarmOut");
    delay("labelDelayAlarmOut", "lineEditAlarmOutDelay", names.secondsAlarmOut, 3000);
    ++row;
    listRow("labelRecord", "Record", "comboBoxRecordChannel", "checkBoxEnableRecord");
    delay("labelDelayRecord", "lineEditRecordDelay", names.secondsRecord, 300);
    ++row;
    listRow("labelSnapshot", "Snapshot", "comboBoxSnapshotChannel", "checkBoxEnableSnapshot");
    ++row;
    listRow("labelTour", "Tour", "comboBoxTourChannel", "checkBoxEnableTour");
    ++row;
    grid->addWidget(b.label("labelPTZLink", "PTZ Activation"), row, 0);
    grid->addWidget(b.combo("comboBoxPTZActivitionChannel"), row, 1);
    grid->addWidget(b.combo("comboBoxPTZActionOpr", 80), row, 2);
    grid->addWidget(b.number("lineEditPTZActivitionParam", 0, 255), row, 3);
    ++row;

    // The five fixed lines are placed by now. Starting at row 2 they take 2 to 6, two switch lines
    // take 7 and 8, and 9 is returned.
    for (const std::vector<LinkageSwitch>& line : switches) {
        auto* h = new QHBoxLayout;
        h->setSpacing(10); // as the grid's columns, also where its rows stand closer
        for (const LinkageSwitch& pair : line) {
            QLabel* l = b.label(pair.labelName, pair.text);
            // An equal minimum width keeps the combos of successive lines roughly in column, as
            // each line has its own layout.
            l->setMinimumWidth(90);
            h->addWidget(l);
            h->addWidget(b.combo(pair.comboName, 80));
        }
        h->addStretch();
        grid->addLayout(h, row++, 0, 1, 6);
    }
    grid->setColumnStretch(7, 1);
    // Spare height goes below the returned row, which stays unstretched for the caller's next
    // line.
    grid->setRowStretch(row + 1, 1);
    return row;
}
