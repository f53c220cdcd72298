/*
 * Replaces ill-formed bytes in the texts of a system information record in place, skipping a field
 * the received record is too short to hold.
 */
#include "DeviceTexts.h"

#include "InputChecks.h"
#include "Text.h"

#include "telvo/wire/RecordLayouts.h"

namespace telvo {

void repairSystemInfoTexts(std::vector<uint8_t>& record)
{
    namespace info = kova::layout::SystemInfo;
    kova::wire::RecordView view(record.data(), record.size());
    for (const kova::wire::Field& field :
         {info::version, info::natText, info::cloudId, info::cloudIdCheck}) {
        if (!view.contains(field))
            continue;
        const std::string text = view.text(field);
        if (isValidUtf8(text))
            continue;
        const std::string repaired = validUtf8(text);
        // One bad byte becomes three, so a repaired text can outgrow its field and must be cut.
        view.setText(field, repaired.substr(0, utf8Prefix(repaired, size_t(field.length))));
    }
}

} // namespace telvo
