/*
 * Builds the widgets of one stream and decides whether a save may write the bit rate shown.
 * createStreamControls() returns the struct by value, so watchRatePicks() must be called on the
 * stored member, whose address its handler keeps.
 */
#include "EncodeStreamControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

namespace kova::encode {

StreamControls createStreamControls(QWidget* parent, int stream, bool withCompression)
{
    const QString suffix = QLatin1String(stream == 0 ? "Main" : "Extra");
    auto combo = [parent, &suffix](const char* name) {
        auto* box = new QComboBox(parent);
        box->setObjectName(QLatin1String(name) + suffix);
        return box;
    };
    auto check = [parent, &suffix](const char* name) {
        auto* box = new QCheckBox(parent);
        box->setObjectName(QLatin1String(name) + suffix);
        return box;
    };
    StreamControls c;
    if (withCompression)
        c.compression = combo("comboBoxCompression");
    c.resolution = combo("comboBoxResolution");
    c.quality = combo("comboBoxQuality");
    c.frameRate = combo("comboBoxFPS");
    c.control = combo("comboBoxStreamCtrl");
    c.bitRate = combo("comboBoxBitRate");
    c.iFrame = combo("comboBoxIFrameInter");
    c.video = check("checkBoxVideo");
    c.audio = check("checkBoxAudio");
    return c;
}

void watchRatePicks(StreamControls& c)
{
    // activated comes only from the user's picks, so filling the list or setting its index in code
    // does not set the flag.
    QObject::connect(c.bitRate, QOverload<int>::of(&QComboBox::activated), c.bitRate,
                     [&c] { c.rateChosen = true; });
}

std::optional<int> rateToSave(const StreamControls& c)
{
    bool ok = false;
    const int rate = c.bitRate->currentText().toInt(&ok); // an empty list shows ""
    if (!c.rateChosen || !ok)
        return std::nullopt;
    return rate;
}

void fillNumbers(QComboBox* box, int from, int to)
{
    // Without the blocker, clearing and refilling would send index changes to the page's slots.
    // The list stays empty when from is greater than to.
    const QSignalBlocker block(box);
    box->clear();
    for (int i = from; i <= to; ++i)
        box->addItem(QString::number(i));
}

} // namespace kova::encode
