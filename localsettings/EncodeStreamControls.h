// The controls of one stream of the encode record, as the stream settings and
// the media encode page show them: combos and boxes named by their field and
// stream ("comboBoxResolutionMain", "checkBoxAudioExtra", ...).
#pragma once

#include <optional>

class QCheckBox;
class QComboBox;
class QWidget;

namespace kova::encode {

struct StreamControls
{
    QComboBox* compression = nullptr; // only where the form has a compression row
    QComboBox* resolution = nullptr;
    QComboBox* quality = nullptr;
    QComboBox* frameRate = nullptr;
    QComboBox* control = nullptr;
    QComboBox* bitRate = nullptr;
    QComboBox* iFrame = nullptr;
    QCheckBox* video = nullptr;
    QCheckBox* audio = nullptr;
    // The user picked a bit rate or changed what the device's rates depend on.
    // Only then does a save write the rate shown: the list shows the device's
    // offer nearest the stored rate (or its own choice), not the stored rate.
    bool rateChosen = false;
};

// Creates the controls of stream 0 (main) or 1 (extra) as children of `parent`.
StreamControls createStreamControls(QWidget* parent, int stream, bool withCompression);

// Sets `c.rateChosen` when the user picks a rate from the stream's list; `c`
// lives as long as its list (the page's member).
void watchRatePicks(StreamControls& c);

// The bit rate a save writes: the list's, when chosen and the list shows one.
std::optional<int> rateToSave(const StreamControls& c);

// Replaces the items of `box` by the numbers `from` to `to`, its signals blocked.
void fillNumbers(QComboBox* box, int from, int to);

} // namespace kova::encode
