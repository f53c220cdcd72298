// The controls of one stream of the encode record, as the stream settings and
// the media encode page show them: combos and boxes named by their field and
// stream ("comboBoxResolutionMain", "checkBoxAudioExtra", ...).
#pragma once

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
};

// Creates the controls of stream 0 (main) or 1 (extra) as children of `parent`.
StreamControls createStreamControls(QWidget* parent, int stream, bool withCompression);

// Replaces the items of `box` by the numbers `from` to `to`, its signals blocked.
void fillNumbers(QComboBox* box, int from, int to);

} // namespace kova::encode
