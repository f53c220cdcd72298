// One edit of a control a page's table binds, made as a user makes it, and the
// save after it: the next item of a combo, a click on a box or a radio button,
// a text a field takes, a spin box or slider stepped, a title or a mask dragged,
// the dialogs behind a button (the week schedule, the motion region), the
// lists a button edits (the IP filter's) and an access point searched and chosen.
#pragma once

#include "deviceconfig/CConfigPageBase.h"
#include "widgets/FancyMessageBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QValidator>

#include <functional>

namespace pageedits {

// Saves the page; true when it sent its record.
using Save = std::function<bool()>;

// The texts a line edit is offered in turn until one is taken and saved:
// small numbers (a delay, a port, a minute), milliseconds, an address, a
// mask, a name.
inline QString typeAndSave(QLineEdit* edit, const Save& save)
{
    static const char* const kTexts[] = {"20",           "7",           "1",   "300", "1.5",
                                         "192.168.7.23", "255.255.0.0", "Kova"};
    if (edit->isReadOnly())
        return QStringLiteral("read-only");
    const QString before = edit->text();
    QStringList refused;
    for (const char* t : kTexts) {
        QString text = QString::fromLatin1(t);
        int at = 0;
        if (edit->validator() && edit->validator()->validate(text, at) != QValidator::Acceptable)
            continue;
        edit->setText(text);
        if (edit->text() == before)
            continue;
        emit edit->textEdited(edit->text());
        if (save())
            return {};
        refused << QStringLiteral("%1 (%2)").arg(text, FancyMessageBox::instance()->text());
        edit->setText(before);
        emit edit->textEdited(before);
    }
    return QStringLiteral("no text saved: ") + refused.join(QStringLiteral(", "));
}

// Drags `item` by `by` with the left button, as the user moves a title or a mask.
inline void drag(QWidget* item, const QPoint& from, const QPoint& by)
{
    // Hovering first: a mask takes its cursor (move or resize) from where the mouse is.
    QMouseEvent hover(QEvent::MouseMove, from, item->mapToGlobal(from), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(item, &hover);
    QTest::mousePress(item, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, from + by, item->mapToGlobal(from + by), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(item, &move);
    QTest::mouseRelease(item, Qt::LeftButton, Qt::NoModifier, from + by);
}

// The visible dialog of `page` whose child `part` is named so.
inline QDialog* openDialogWith(QWidget* page, const char* part)
{
    for (QDialog* d : page->findChildren<QDialog*>())
        if (d->isVisible() && d->findChild<QWidget*>(QLatin1String(part)))
            return d;
    return nullptr;
}

// The edits behind buttons, by the button's name. Empty when made.
inline QString pressAndEdit(CConfigPageBase& page, QAbstractButton* button)
{
    const QString name = button->objectName();
    if (!button->isEnabled())
        return QStringLiteral("disabled");
    if (name.startsWith(QLatin1String("toolButtonPeriod")) ||
        name.startsWith(QLatin1String("toolButtoPeriod"))) {
        // The week schedule: the first section of the day shown switched, then OK.
        button->click();
        QDialog* period = openDialogWith(&page, "checkBoxTime1");
        if (!period)
            return QStringLiteral("no schedule dialog");
        period->findChild<QAbstractButton*>(QStringLiteral("checkBoxTime1"))->click();
        period->findChild<QAbstractButton*>(QStringLiteral("toolButtonOK"))->click();
        if (period->isVisible()) {
            period->hide();
            return QStringLiteral("the schedule dialog refused the times shown");
        }
        return {};
    }
    if (name == QLatin1String("toolButtonRegionSetting")) {
        // The motion region over a picture of the channel: every cell, then OK.
        button->click();
        page.onUpdateCapturePic(QStringLiteral("/nonexistent/picture.jpg"));
        QDialog* region = openDialogWith(&page, "motionDetectArea");
        if (!region)
            return QStringLiteral("no region editor");
        region->findChild<QAbstractButton*>(QStringLiteral("toolButtonSelectAll"))->click();
        region->findChild<QAbstractButton*>(QStringLiteral("toolButtonOK"))->click();
        return {};
    }
    if (name == QLatin1String("toolButtonAdd")) {
        // The IP filter: an address typed and added to the list shown.
        auto* address = page.findChild<QLineEdit*>(QStringLiteral("lineEditIPAddress"));
        auto* table = page.findChild<QAbstractItemView*>(QStringLiteral("tableViewIP"));
        const int rows = table->model()->rowCount();
        address->setText(QStringLiteral("10.20.30.40"));
        button->click();
        return table->model()->rowCount() > rows
                   ? QString()
                   : QStringLiteral("not added: ") + FancyMessageBox::instance()->text();
    }
    if (name == QLatin1String("toolButtonDelete")) {
        // The IP filter: the first address of the list shown ticked and deleted.
        auto* table = page.findChild<QAbstractItemView*>(QStringLiteral("tableViewIP"));
        auto* model = qobject_cast<QStandardItemModel*>(table->model());
        if (!model || model->rowCount() == 0)
            return QStringLiteral("no address listed");
        model->item(0, 0)->setCheckState(Qt::Checked);
        button->click();
        return {};
    }
    return QStringLiteral("no edit known for the button");
}

// Makes one edit of `control` and saves. Empty when an edit was saved, else
// why none could be made or saved for the record the page shows.
inline QString editAndSave(CConfigPageBase& page, QWidget* control, const Save& save)
{
    QString made;
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return typeAndSave(edit, save);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->count() < 2)
            return QStringLiteral("nothing to choose");
        // As a click on an item: the index changes, then the item is activated.
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        emit combo->activated(combo->currentIndex());
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
        const QString before = spin->text();
        spin->stepBy(1);
        if (spin->text() == before)
            spin->stepBy(-1);
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        slider->setValue(slider->value() < slider->maximum() ? slider->value() + 1
                                                             : slider->value() - 1);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (!button->isCheckable())
            made = pressAndEdit(page, button);
        else if (button->isChecked() &&
                 (button->autoExclusive() || (button->group() && button->group()->exclusive())))
            return QStringLiteral("already chosen");
        else
            button->click();
    } else if (auto* list = qobject_cast<QAbstractItemView*>(control)) {
        // The access points the device sees: searched, the first one chosen.
        auto* search = page.findChild<QAbstractButton*>(QStringLiteral("toolButtonSearch"));
        if (!search)
            return QStringLiteral("no edit known for the list");
        search->click();
        if (!QTest::qWaitFor([list] { return list->model()->rowCount() > 0; }, 10000))
            return QStringLiteral("no access point listed");
        const QModelIndex first = list->model()->index(0, 0);
        list->setCurrentIndex(first);
        emit list->clicked(first);
    } else if (control->inherits("COverplayOSDWidget") ||
               control->inherits("CRegionalCoverageWidget")) {
        // A title or a mask moved: right and down, or back where that cannot go.
        const QPoint before = control->pos();
        const QPoint inside(control->width() / 2, control->height() / 2);
        drag(control, inside, QPoint(12, 6));
        if (control->pos() == before)
            drag(control, inside, QPoint(-12, -6));
        if (control->pos() == before)
            return QStringLiteral("does not move");
    } else {
        return QStringLiteral("no edit known for a ") +
               QLatin1String(control->metaObject()->className());
    }
    if (!made.isEmpty())
        return made;
    return save() ? QString() : QStringLiteral("not saved: ") + FancyMessageBox::instance()->text();
}

} // namespace pageedits
