// Helpers of the record-binding kit's rows (used by the row files only).
#pragma once

#include "RecordBinding.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <string>

namespace binding {

using kova::wire::FieldType;

// The value a field of this type can hold, nearest to v.
inline int64_t fitToField(Field field, int64_t v)
{
    switch (field.type) {
    case FieldType::U8:
        return std::clamp<int64_t>(v, 0, 0xFF);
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
inline int64_t readInteger(const QString& text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// The device text encoding, the one codec for reading and writing every record
// text: UTF-8. A text that is not valid UTF-8 shows replacement characters,
// and goes back unchanged unless the user edits it.
inline QString fromDeviceText(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), int(bytes.size()));
}

// `text` in the device encoding, cut on a character boundary to at most `limit` bytes.
inline QByteArray cutUtf8(const QString& text, int limit)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit)
        return bytes;
    int end = std::max(limit, 0);
    while (end > 0 && (uchar(bytes.at(end)) & 0xC0) == 0x80)
        --end;
    return bytes.left(end);
}

// Sets whether `reason` (an Enable box's name, "entry" for an entry being listed)
// lets `control` be used; the control is enabled while every reason does.
inline void allowControl(QWidget* control, const QByteArray& reason, bool allowed)
{
    static const QByteArray prefix("_kovaEnabledBy_");
    control->setProperty((prefix + reason).constData(), allowed);
    bool enabled = true;
    for (const QByteArray& name : control->dynamicPropertyNames())
        if (name.startsWith(prefix))
            enabled = enabled && control->property(name.constData()).toBool();
    control->setEnabled(enabled);
}

inline void setButtonsUnchecked(const QList<QAbstractButton*>& buttons)
{
    // An exclusive group or auto-exclusive buttons refuse to uncheck their
    // checked button; both are lifted for the moment.
    for (QAbstractButton* b : buttons) {
        QButtonGroup* group = b->group();
        const bool groupExclusive = group && group->exclusive();
        if (group)
            group->setExclusive(false);
        const bool exclusive = b->autoExclusive();
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(exclusive);
        if (group)
            group->setExclusive(groupExclusive);
    }
}

} // namespace binding
