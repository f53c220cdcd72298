/*
 * Makes the custom binding rows that join name edits, the group combo and rights lists to a
 * record. Each row carries a load, a state and a store function plus the fields it covers; these
 * run long after the factory returns, so the widgets, models and name table they point to must
 * outlive the row. Rights rows fetch the table afresh on each load and store, and match list rows
 * to it by position.
 */
#include "UserRows.h"

#include "UserForm.h"
#include "UserRecords.h"
#include "widgets/TextFit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>

using namespace kova::layout;

namespace users {

namespace {

QVariantList tickedRows(const QStandardItemModel* model)
{
    QVariantList ticks;
    for (int r = 0; r < model->rowCount(); ++r)
        ticks << rightChecked(model, r);
    return ticks;
}

// The count and every keyword of a rights list at `base`.
void rightFields(int32_t base, Field count, Field (*right)(int32_t), int maxRights,
                 std::vector<Field>& out)
{
    // Adds the count and then one field per possible slot, used or not: a maximum of 3 rights adds
    // 4 fields.
    out.push_back(base + count);
    for (int i = 0; i < maxRights; ++i)
        out.push_back(base + right(i));
}

// Zeroes a rights list before it is written anew (fewer keywords than before
// leave no old ones behind).
void clearRights(RecordView& r, int32_t base, Field (*right)(int32_t), int maxRights)
{
    const QByteArray zero(kNameSize, '\0');
    for (int i = 0; i < maxRights; ++i)
        r.setBytes(base + right(i), zero.constData(), size_t(zero.size()));
}

} // namespace

binding::Custom nameRow(QLineEdit* edit, Field field)
{
    textfit::keepWholeTextInTooltip(edit);
    binding::Custom row;
    row.load = [edit, field](const binding::Scope& s) {
        {
            const QSignalBlocker block(edit);
            edit->setText(nameAt(s.record, field.shifted(s.base)));
        }
        // Listeners to the edit's text signal heard nothing while it was blocked, so the tooltip
        // is brought up to date here.
        textfit::showWholeTextInTooltip(edit);
    };
    row.state = [edit] { return QVariant(edit->text()); };
    row.store = [edit, field](RecordView& r, const binding::Scope& s) {
        writeName(r, field.shifted(s.base), edit->text());
    };
    row.fields = {field};
    return row;
}

binding::Custom groupAndRightsRow(QComboBox* groups, QStandardItemModel* rights, TableSource table,
                                  const DeviceRightNameTable* names, int32_t base,
                                  std::function<bool()> listed, std::function<QString()> check)
{
    binding::Custom row;
    row.load = [=](const binding::Scope& s) {
        // Clearing, filling and choosing would each set off the dialog's group slot, which ticks
        // from the table. The rights are listed directly below instead, ticked from the record
        // being loaded.
        const QSignalBlocker block(groups);
        groups->clear();
        if (!listed()) {
            rights->removeRows(0, rights->rowCount());
            return;
        }
        const RecordView t = table();
        fillGroupCombo(groups, t);
        const int chosen = groupIndex(t, nameAt(s.record, base + UserAccount::groupName));
        // A group that is not found falls back to row 0, or to -1 when the combo is empty;
        // listGroupRights() then leaves the list empty.
        groups->setCurrentIndex(chosen >= 0 ? chosen : (groups->count() > 0 ? 0 : -1));
        listGroupRights(rights, t, groups->currentIndex(), *names, userRights(s.record, base));
    };
    row.state = [=] { return QVariant(QVariantList{groups->currentIndex(), tickedRows(rights)}); };
    row.check = std::move(check);
    row.store = [=](RecordView& r, const binding::Scope&) {
        r.setText(base + UserAccount::groupName, groups->currentData().toByteArray().toStdString());
        // Must come before the write, which fills only the slots it needs: going from 5 rights to
        // 2 leaves slots 2 to 4 zero.
        clearRights(r, base, UserAccount::right, UserAccount::maxRights);
        writeCheckedRights(r, base, rights, table(), groups->currentIndex());
    };
    row.fields = {base + UserAccount::groupName};
    rightFields(base, UserAccount::rightCount, UserAccount::right, UserAccount::maxRights,
                row.fields);
    return row;
}

binding::Custom groupRightsRow(QStandardItemModel* rights, TableSource table, int32_t base)
{
    binding::Custom row;
    row.load = [=](const binding::Scope& s) {
        const RecordView t = table();
        const QStringList held = groupRights(s.record, base);
        // Sets ticks only and adds no rows, so the dialog must have listed the device's rights, in
        // the device's order, before this runs.
        for (int r = 0; r < rights->rowCount(); ++r)
            setRightChecked(rights, r, held.contains(nameAt(t, UserTable::rightName(r))));
    };
    row.state = [=] { return QVariant(tickedRows(rights)); };
    row.store = [=](RecordView& r, const binding::Scope&) {
        clearRights(r, base, UserGroup::right, UserGroup::maxRights);
        writeDeviceRights(r, base, table(), [rights](int i, const QString&) {
            // A device right with no row counts as unticked.
            return i < rights->rowCount() && rightChecked(rights, i);
        });
    };
    rightFields(base, UserGroup::rightCount, UserGroup::right, UserGroup::maxRights, row.fields);
    return row;
}

} // namespace users
