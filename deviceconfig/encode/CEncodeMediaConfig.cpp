/*
 * Edits both encode streams of one channel directly in the page's record buffer and keeps the
 * bit-rate lists in step with the device's answers. The constructor builds the form, fills the
 * fixed lists and sets up the binding table before it connects its slots. onUpdateConfig fills the
 * page and then raises m_configLoaded; from there a change slot writes its word, sets rateChosen
 * and emits a question, and rates arrive in onUpdateEncodeBitRateValue or onUpdateQualifiedRate.
 * After a main-resolution change, the next answer in the former also runs adjustExtraStream, which
 * asks again for the extra stream unless the fit fails.
 */
#include "CEncodeMediaConfig.h"

#include "EncodeMediaMath.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/ConfigLogging.h"
#include "deviceconfig/CurrentDevice.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>

using namespace kova::encode;
using binding::Scope;
using kova::wire::Field;
using kova::wire::RecordView;

namespace {

// Only marked for translation here; both channelBlock calls, for the stream blocks and the static
// blocks, receive the same untranslated text.
const char* const kNoBlock =
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "This channel has no encode settings on the device");
const char* const kNoFit = QT_TRANSLATE_NOOP(
    "CEncodeMediaConfig", "The extra stream does not fit the device's encoding capacity");

// The same literals that profileChoice returns, marked so that the translation tools find them;
// bindProfile passes the returned text through tr() at run time, where no literal is visible. A
// profile renamed there needs the same change here.
const char* const kProfileNames[] = {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "baseline"),
                                     QT_TRANSLATE_NOOP("CEncodeMediaConfig", "main profile"),
                                     QT_TRANSLATE_NOOP("CEncodeMediaConfig", "high profile")};

// Valid channels run from 0 to kMaxChannels - 1. The change slots and adjustExtraStream test this
// before they write, since the channel number decides where in the record the write lands.
bool channelHasBlock(int channel)
{
    return channel >= 0 && channel < layout::kMaxChannels;
}

// Anything but 0 counts as the extra stream, the same rule as controls().
Stream streamOf(int stream)
{
    return stream == 0 ? MainStream : ExtraStream;
}

// Signals are blocked so that showing a stored value does not run the change slots, which would
// write to the record and question the device. An index outside the list clears the selection: 3
// in a box of three items gives -1.
void setIndex(QComboBox* box, int index)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// EncodeRecordView takes a mutable pointer while the scope's record is read-only, hence the cast.
// Use the result for lookups only, as the fills below do; writes belong in the save callbacks,
// which get a RecordView.
EncodeRecordView encodeView(const Scope& s)
{
    return EncodeRecordView(const_cast<char*>(reinterpret_cast<const char*>(s.record.data())),
                            int(s.record.size()));
}

} // namespace

// The copy of the stream block starts at full size, so the pointer frameRateChanged takes into it
// stays in range even before the first load.
CEncodeMediaConfig::CEncodeMediaConfig(QWidget* parent)
    : CConfigPageBase(parent), m_channelBlockCopy(layout::kStreamBlockSize, '\0')
{
    // Must come first: it creates the controls that the loop below, buildTable and the connections
    // use.
    buildForm();
    setConfigType(ConfigType::EncodeMedia, &m_record, layout::kRecordSize);
    for (int stream = 0; stream < 2; ++stream) {
        StreamControls& c = controls(stream);
        for (const QString& name : qualityNames())
            c.quality->addItem(tr(name.toUtf8().constData()));
        // The position is the stored value: 0 for CBR, 1 for VBR. streamControlChanged and
        // onUpdateConfig rely on this order.
        c.control->addItems({tr("CBR"), tr("VBR")});
        // Starts at 2, the same base bindStream gives this row; the two must change together.
        fillNumbers(c.iFrame, 2, 12);
    }
    buildTable();

    // Connected after the lists are filled, so that adding the first items does not run the slots.
    connect(m_extra.video, &QCheckBox::stateChanged, this,
            &CEncodeMediaConfig::onExtraVideoCheckStateChanged);
    // currentIndexChanged has more than one overload in Qt 5, so the int version is named
    // explicitly.
    auto changed = [this](QComboBox* box, void (CEncodeMediaConfig::*slot)(int)) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, slot);
    };
    changed(m_main.resolution, &CEncodeMediaConfig::onChangeCurrentIndexResolutionMain);
    changed(m_main.quality, &CEncodeMediaConfig::onChangeCurrentIndexQualityMain);
    changed(m_main.frameRate, &CEncodeMediaConfig::onChangeCurrentIndexFPSMain);
    changed(m_main.control, &CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlMain);
    changed(m_extra.resolution, &CEncodeMediaConfig::onChangeCurrentIndexResolutionExtra);
    changed(m_extra.quality, &CEncodeMediaConfig::onChangeCurrentIndexQualityExtra);
    changed(m_extra.frameRate, &CEncodeMediaConfig::onChangeCurrentIndexFPSExtra);
    changed(m_extra.control, &CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlExtra);
    // A rate the user picks is written at save.
    watchRatePicks(m_main);
    watchRatePicks(m_extra);

    // The encode dialog relays the bit-rate questions and answers.
    if (auto* host = qobject_cast<CEncodeConfig*>(parent ? parent->window() : nullptr)) {
        // Connected only when the page's window is the encode dialog; in another window, or
        // without a parent, the cast gives null and none of these four connections is made.
        connect(host, &CEncodeConfig::updateEncodeBitRateValue, this,
                &CEncodeMediaConfig::onUpdateEncodeBitRateValue);
        connect(this, &CEncodeMediaConfig::getCodeStearmValue, host,
                &CEncodeConfig::getCodeStearmValue);
        connect(this, &CEncodeMediaConfig::getCodeStreamValueByFrameChanged, host,
                &CEncodeConfig::getCodeStreamValueByFrameChanged);
        connect(host, &CEncodeConfig::updateQualifiedRate, this,
                &CEncodeMediaConfig::onUpdateQualifiedRate);
    }
}

// Lays out a grid with the labels in column 0, the main stream in column 1, a spacer in column 2
// and the extra stream in column 3. Row 0 holds the headings, rows 1 to 8 the settings and row 9
// the profile, which exists for the main stream only.
void CEncodeMediaConfig::buildForm()
{
    setWindowTitle(QStringLiteral("CEncodeMediaConfig"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(30, 16, 30, 16);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(new QLabel(tr("Main Stream"), this), 0, 1);
    auto* spacer = new QFrame(this);
    spacer->setMinimumWidth(20);
    grid->addWidget(spacer, 0, 2);
    grid->addWidget(new QLabel(tr("Extra Stream"), this), 0, 3);
    // The order must match boxes[] below: label r and box r share grid row r + 1. The eighth label
    // has no combo box; its row 8 takes the video and audio check boxes.
    const char* const rows[] = {QT_TR_NOOP("Compression"),      QT_TR_NOOP("Resolution"),
                                QT_TR_NOOP("Quality"),          QT_TR_NOOP("FPS"),
                                QT_TR_NOOP("Stream Control"),   QT_TR_NOOP("BitRate(Kb/s)"),
                                QT_TR_NOOP("I Frame Interval"), QT_TR_NOOP("Video/Audio")};
    for (int r = 0; r < 8; ++r)
        grid->addWidget(new QLabel(tr(rows[r]), this), r + 1, 0);
    for (int stream = 0; stream < 2; ++stream) {
        StreamControls& c = controls(stream);
        // bindStream addresses most of these controls by names such as comboBoxQualityMain and
        // comboBoxQualityExtra, so the names given at creation have to agree with the ones it
        // builds.
        c = kova::encode::createStreamControls(this, stream, true);
        const int column = stream == 0 ? 1 : 3;
        QComboBox* boxes[] = {c.compression, c.resolution, c.quality, c.frameRate,
                              c.control,     c.bitRate,    c.iFrame};
        for (int r = 0; r < 7; ++r) {
            boxes[r]->setMinimumWidth(150);
            grid->addWidget(boxes[r], r + 1, column);
        }
        auto* pair = new QHBoxLayout;
        pair->addWidget(c.video);
        pair->addWidget(c.audio);
        pair->addStretch(1);
        grid->addLayout(pair, 8, column);
    }
    // The main video cannot be switched off here.
    m_main.video->setChecked(true);
    m_main.video->setEnabled(false);
    m_profileLabel = new QLabel(tr("Static Encode Config"), this);
    m_profileLabel->setObjectName(QStringLiteral("labelStaticEncode"));
    grid->addWidget(m_profileLabel, 9, 0);
    m_profile = new QComboBox(this);
    m_profile->setObjectName(QStringLiteral("comboBoxStaticEncodeMain"));
    grid->addWidget(m_profile, 9, 1);
    // Hidden until a fill has read from the record whether the device offers profiles at all.
    m_profileLabel->hide();
    m_profile->hide();
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(10, 1);
}

// A view over the page's own buffer, so a setStreamInt through it changes the record that is later
// asked about and saved.
EncodeRecordView CEncodeMediaConfig::record() const
{
    return EncodeRecordView(buffer(), recordSize());
}

// The rows address the bound channel's stream block (main part, then extra
// part) and its static encode block. The selectors that bear on the bit rate
// also write their word at the change (the device's bit-rate question reads
// the record); the save writes the same value again.
void CEncodeMediaConfig::buildTable()
{
    RecordBinding& f = binding();
    RecordBinding& streams = f.channelBlock(layout::kStreamBlocks, layout::kStreamBlockSize,
                                            layout::kMaxChannels, kNoBlock);
    for (int stream = 0; stream < 2; ++stream)
        bindStream(streams, stream);
    // Bound from the top-level binding, because the static blocks have their own start and stride,
    // apart from the stream blocks.
    bindProfile(f);
}

// The rows of one stream's part of the channel's stream block (0 main, 1 extra).
void CEncodeMediaConfig::bindStream(RecordBinding& streams, int stream)
{
    // Refers to the member m_main or m_extra, which is why the bit-rate callbacks may keep the
    // reference after this function has returned.
    StreamControls& c = controls(stream);
    const Stream s = streamOf(stream);
    const QByteArray suffix = stream == 0 ? "Main" : "Extra";
    const auto name = [&suffix](const char* control) { return control + suffix; };
    // Offset of the stream within the channel's block: 0 for main, one part size for extra.
    const int32_t part = layout::kStreamPartSize * stream;
    // Gives a field relative to the channel's block. The custom rows below must add
    // shifted(sc.base) themselves to reach the bound channel.
    const auto word = [part](int32_t inPart) { return kova::wire::i32(part + inPart); };

    // The compressions and resolutions the device offers; a compression
    // no item stands for shows the first.
    streams.offered(
        name("comboBoxCompression").constData(), word(layout::kPartCompression),
        [s](const Scope& sc) {
            std::vector<binding::OfferedItem> items;
            for (int code : offeredCompressions(encodeView(sc), s))
                items.push_back({code, compressionName(code)});
            return items;
        },
        0);
    streams.offered(name("comboBoxResolution").constData(), word(layout::kPartResolution),
                    [s](const Scope& sc) {
                        std::vector<binding::OfferedItem> items;
                        for (int code : supportedResolutions(encodeView(sc), s))
                            items.push_back({code, tr(resolutionName(code).toUtf8().constData())});
                        return items;
                    });
    // Base 1: the first quality is stored as 1, the same mapping qualityChanged writes.
    streams.index(name("comboBoxQuality").constData(), word(layout::kPartQuality), 1);
    // Frame rates 1..the highest the device offers; a stored rate above it
    // shows the highest.
    QComboBox* frameRate = c.frameRate;
    streams
        .custom({[frameRate, s, word](const Scope& sc) {
                     // The list is rebuilt at each fill, as its length comes from the record and
                     // may differ between channels and streams.
                     const int highest = listedFrameRates(encodeView(sc).highestFrameRate(s));
                     fillNumbers(frameRate, 1, highest);
                     setIndex(frameRate,
                              frameRatePosition(int(sc.record.integer(
                                                    word(layout::kPartFrameRate).shifted(sc.base))),
                                                highest));
                 },
                 [frameRate] { return QVariant(frameRate->currentIndex()); },
                 {},
                 [frameRate, word](RecordView& r, const Scope& sc) {
                     // Without a selection the stored word is left alone. Otherwise position 24 is
                     // saved as 25 frames.
                     if (frameRate->currentIndex() >= 0)
                         r.setInteger(word(layout::kPartFrameRate).shifted(sc.base),
                                      frameRate->currentIndex() + 1);
                 },
                 {word(layout::kPartFrameRate)}})
        .editedWith({frameRate});
    streams.index(name("comboBoxStreamCtrl").constData(), word(layout::kPartBitRateControl));
    streams.index(name("comboBoxIFrameInter").constData(), word(layout::kPartIFrameInterval), 2);
    // Bit rate: filled by the device's answers; written only from a
    // non-empty list the user picked from or whose stream the user changed.
    streams
        .custom({[&c](const Scope&) {
                     // Each fill empties the list and drops rateChosen, so a rate belonging to the
                     // channel shown before cannot be saved into this one. The signal is blocked
                     // to keep the clearing from passing for a pick.
                     const QSignalBlocker block(c.bitRate);
                     c.bitRate->clear();
                     c.rateChosen = false;
                 },
                 [&c] { return c.rateChosen ? QVariant(c.bitRate->currentText()) : QVariant(); },
                 {},
                 [&c, word](RecordView& r, const Scope& sc) {
                     // No rate to save means no write, and the word keeps what the device sent.
                     if (const auto rate = rateToSave(c))
                         r.setInteger(word(layout::kPartBitRate).shifted(sc.base), *rate);
                 },
                 {word(layout::kPartBitRate)}})
        .editedWith({c.bitRate});
    streams.flag(name("checkBoxVideo").constData(),
                 kova::wire::u8(part + layout::kPartVideoEnabled));
    streams.flag(name("checkBoxAudio").constData(),
                 kova::wire::u8(part + layout::kPartAudioEnabled));
}

void CEncodeMediaConfig::bindProfile(RecordBinding& f)
{
    // Profile: per channel (profile 1-3 and its code in the channel's static
    // block) or by the device's mask (the index too; the code written is 0).
    RecordBinding& statics = f.channelBlock(layout::kStaticEncode, layout::kStaticEncodeStride,
                                            layout::kMaxChannels, kNoBlock);
    statics
        .custom({[this](const Scope& sc) {
                     // Items, selection and visibility are all decided by profileChoice from the
                     // record; this callback only transfers them. Signals stay blocked while the
                     // list is rebuilt.
                     const ProfileChoice choice =
                         profileChoice(encodeView(sc), currentDevice().channel);
                     const QSignalBlocker block(m_profile);
                     m_profile->clear();
                     // With a mask the items carry no data, and toInt() on the empty value gives
                     // the code 0 at save. With the per-channel form each item carries its own
                     // code.
                     for (int i = 0; i < choice.items.size(); ++i)
                         m_profile->addItem(tr(choice.items.at(i).toUtf8().constData()),
                                            choice.byMask ? QVariant()
                                                          : QVariant(choice.codes.at(i)));
                     setIndex(m_profile, choice.index);
                     m_profileVisible = choice.visible;
                     m_profileLabel->setVisible(choice.visible);
                     m_profile->setVisible(choice.visible);
                 },
                 [this] { return QVariant(m_profile->currentIndex()); },
                 {},
                 [this](RecordView& r, const Scope& sc) {
                     const int index = m_profile->currentIndex();
                     // A hidden list leaves all three words untouched.
                     if (!m_profileVisible || index < 0)
                         return;
                     // In the per-channel form "high profile" at position 2 saves profile 3 and
                     // code 40 into the channel's block, and 2 as the selected index.
                     r.setInteger(kova::wire::i32(0).shifted(sc.base), index + 1);
                     r.setInteger(kova::wire::i32(4).shifted(sc.base),
                                  m_profile->currentData().toInt());
                     // Not shifted by the base: the selected index is one word for the whole
                     // record, not one per channel.
                     r.setInteger(kova::wire::i32(layout::kSelectedProfile), index);
                 },
                 {kova::wire::i32(0), kova::wire::i32(4)},
                 [](const Scope&, std::vector<Field>& out) {
                     // Declared through this callback because it lies outside the channel's block,
                     // while the two fields above are relative to it.
                     out.push_back(kova::wire::i32(layout::kSelectedProfile));
                 }})
        .editedWith({m_profile});
}

// Both flags are reset before the base class handles the event, so that whatever it starts already
// finds them set: the change slots stay quiet, and the first rate answers select the stored rate
// again.
void CEncodeMediaConfig::showEvent(QShowEvent* event)
{
    m_configLoaded = false;
    m_firstRateFill = true;
    CConfigPageBase::showEvent(event);
}

// Updates meant for another page, device or channel go straight to the base class and leave this
// page's state as it is.
void CEncodeMediaConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    if (!isForThisPage(type, device, channel)) {
        CConfigPageBase::onUpdateConfig(type, device, channel);
        return;
    }
    qCDebug(lcConfig) << "Update Encode Media Config";
    // Held down for the whole fill; a change signal raised by filling would otherwise write to the
    // record and question the device.
    m_configLoaded = false;
    m_mainResolutionChanged = false;
    m_currentChannel = channel;
    // Taken before the fill, as the state a later frame-rate question compares with.
    m_channelBlockCopy = record().streamBlock(channel);
    CConfigPageBase::onUpdateConfig(type, device, channel);
    // CBR offers the bit rates, VBR the quality, as the record says; the extra
    // audio can be switched only while the extra video is on.
    for (int stream = 0; stream < 2; ++stream) {
        const int mode = record().streamInt(channel, streamOf(stream), layout::kPartBitRateControl);
        controls(stream).bitRate->setEnabled(mode == 0);
        controls(stream).quality->setEnabled(mode != 0);
    }
    // Read after the fill so that it holds the loaded state; switching the extra video off and on
    // again brings this value back.
    m_savedExtraAudio = m_extra.audio->isChecked();
    m_extra.audio->setEnabled(m_extra.video->isChecked());
    // Raised last, once controls, channel and copy all belong to the new record.
    m_configLoaded = true;
}

void CEncodeMediaConfig::onSaveConfig()
{
    // Goes first because it stores the rows into the record; a copy taken earlier would miss the
    // values just saved.
    CConfigPageBase::onSaveConfig();
    // A frame-rate question compares with the stream as last saved.
    if (isLoaded())
        m_channelBlockCopy = record().streamBlock(m_currentChannel);
}

// Asks for the rates the record's current settings allow, so callers must write their change
// first. The scratch area is a member because its address leaves with the signal; it is zeroed so
// nothing remains from the previous question.
void CEncodeMediaConfig::ask(int stream)
{
    std::fill(std::begin(m_scratch), std::end(m_scratch), 0);
    emit getCodeStearmValue(buffer(), m_currentChannel, stream, m_scratch);
}

void CEncodeMediaConfig::resolutionChanged(int stream, int index)
{
    // Until the page is loaded, only an extra-stream change made during adjustExtraStream passes.
    if (!m_configLoaded && !(stream == 1 && m_extraAdjusting))
        return;
    // Dropped before the checks below, so a change that is turned away leaves no extra-stream
    // adjustment pending.
    if (stream == 0)
        m_mainResolutionChanged = false;
    EncodeRecordView r = record();
    // The list holds only the offered resolutions, so its position is not the stored code and has
    // to be looked up in the same list that filled it.
    const int code = codeAtPosition(supportedResolutions(r, streamOf(stream)), index);
    if (code < 0 || !channelHasBlock(m_currentChannel))
        return;
    r.setStreamInt(m_currentChannel, streamOf(stream), layout::kPartResolution, code);
    // The old rate may not suit the new setting, so the rate is marked for saving even though the
    // user did not pick one.
    controls(stream).rateChosen = true;
    ask(stream);
    // Set only after the question has gone out; the next answer to reach
    // onUpdateEncodeBitRateValue uses it up and fits the extra stream once.
    if (stream == 0)
        m_mainResolutionChanged = true;
}

void CEncodeMediaConfig::qualityChanged(int stream, int index)
{
    // An index below 0 means that the list has no selection, for example after clear(); storing
    // index + 1 would then write 0.
    if (!m_configLoaded || !channelHasBlock(m_currentChannel) || index < 0)
        return;
    record().setStreamInt(m_currentChannel, streamOf(stream), layout::kPartQuality, index + 1);
    controls(stream).rateChosen = true;
    ask(stream);
}

// Unlike the other changes, this one sends the stream's part as last loaded or saved along with
// the changed record, so that both states are at hand for the answer.
void CEncodeMediaConfig::frameRateChanged(int stream, int index)
{
    if (!m_configLoaded || !channelHasBlock(m_currentChannel) || index < 0)
        return;
    record().setStreamInt(m_currentChannel, streamOf(stream), layout::kPartFrameRate, index + 1);
    controls(stream).rateChosen = true;
    std::fill(std::begin(m_scratch), std::end(m_scratch), 0);
    // The copy holds both parts one after the other, so the extra stream's part starts one part
    // size in.
    emit getCodeStreamValueByFrameChanged(
        buffer(), 0, m_channelBlockCopy.data() + layout::kStreamPartSize * stream, stream,
        m_scratch);
}

void CEncodeMediaConfig::streamControlChanged(int stream, int index)
{
    if (!m_configLoaded || !channelHasBlock(m_currentChannel) || index < 0)
        return;
    StreamControls& c = controls(stream);
    // The same rule onUpdateConfig applies after a fill: CBR opens the bit rate, VBR the quality.
    c.bitRate->setEnabled(index == 0);
    c.quality->setEnabled(index != 0);
    record().setStreamInt(m_currentChannel, streamOf(stream), layout::kPartBitRateControl, index);
    controls(stream).rateChosen = true;
    ask(stream);
}

// These eight slots only add the stream number, 0 for main and 1 for extra, to the index the
// signal delivers.
void CEncodeMediaConfig::onChangeCurrentIndexResolutionMain(int index)
{
    resolutionChanged(0, index);
}
void CEncodeMediaConfig::onChangeCurrentIndexQualityMain(int index)
{
    qualityChanged(0, index);
}
void CEncodeMediaConfig::onChangeCurrentIndexFPSMain(int index)
{
    frameRateChanged(0, index);
}
void CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlMain(int index)
{
    streamControlChanged(0, index);
}
void CEncodeMediaConfig::onChangeCurrentIndexResolutionExtra(int index)
{
    resolutionChanged(1, index);
}
void CEncodeMediaConfig::onChangeCurrentIndexQualityExtra(int index)
{
    qualityChanged(1, index);
}
void CEncodeMediaConfig::onChangeCurrentIndexFPSExtra(int index)
{
    frameRateChanged(1, index);
}
void CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlExtra(int index)
{
    streamControlChanged(1, index);
}

void CEncodeMediaConfig::onExtraVideoCheckStateChanged(int state)
{
    if (state != Qt::Checked) {
        // Remembered before the box is unticked. With audio on, switching video off saves true and
        // clears the box; switching video on again ticks it.
        m_savedExtraAudio = m_extra.audio->isChecked();
        m_extra.audio->setChecked(false);
    } else {
        m_extra.audio->setChecked(m_savedExtraAudio);
    }
    m_extra.audio->setEnabled(state == Qt::Checked);
}

// values must hold seven words, as bitRateItems reads the seventh when wanted is -1. Signals are
// blocked so that filling the list does not look like a pick by the user; an empty list leaves
// nothing selected.
void CEncodeMediaConfig::fillBitRateCombo(QComboBox* combo, const int32_t* values, int wanted)
{
    if (!combo || !values)
        return;
    const BitRateItems items = bitRateItems(values, wanted);
    const QSignalBlocker block(combo);
    combo->clear();
    for (int i = 0; i < items.texts.size(); ++i)
        qCDebug(lcConfig) << "pBitrateValueArr " << i << items.texts.at(i);
    combo->addItems(items.texts);
    combo->setCurrentIndex(items.current);
}

void CEncodeMediaConfig::onUpdateQualifiedRate(int stream, char* values)
{
    if (!values)
        return;
    int32_t list[7];
    // The answer arrives as raw bytes and must be at least seven 32-bit words long; copying avoids
    // relying on its alignment.
    std::memcpy(list, values, sizeof list);
    const Stream s = streamOf(stream != 0 ? 1 : 0);
    // The stored control and rate of the channel shown.
    const EncodeRecordView r = record();
    const bool cbr = r.streamInt(m_currentChannel, s, layout::kPartBitRateControl) == 0;
    const int stored = r.streamInt(m_currentChannel, s, layout::kPartBitRate);
    // On the first fill after the page is shown, a CBR stream selects its stored rate. In other
    // cases -1 leaves the choice to the value the device sends after the six rates.
    fillBitRateCombo(controls(s).bitRate, list, cbr && m_firstRateFill ? stored : -1);
    // Lowered by the extra stream's answer alone, so a main answer arriving before it also gets
    // its stored rate selected.
    if (s == ExtraStream && m_firstRateFill)
        m_firstRateFill = false;
}

void CEncodeMediaConfig::onUpdateEncodeBitRateValue(int stream, char* values, int wanted)
{
    if (!values)
        return;
    int32_t list[7];
    std::memcpy(list, values, sizeof list);
    fillBitRateCombo(controls(stream != 0 ? 1 : 0).bitRate, list, wanted);
    if (m_mainResolutionChanged) {
        // Cleared before the call, since adjustExtraStream asks again and the answer to that may
        // come back to this slot.
        m_mainResolutionChanged = false;
        adjustExtraStream();
    }
}

void CEncodeMediaConfig::adjustExtraStream()
{
    if (!channelHasBlock(m_currentChannel))
        return;
    m_extraAdjusting = true;
    EncodeRecordView r = record();
    // Kept to find out below whether the fit altered the channel's block.
    const QByteArray before = r.streamBlock(m_currentChannel);
    // Qualified because the member function of the same name hides the one in EncodeMediaMath.
    // That one changes the record through r; the rest of this function brings the controls in
    // line.
    const ExtraAdjustment a = kova::encode::adjustExtraStream(r, m_currentChannel);
    setExtraStreamVisible(a.visible);
    // After a failed fit the lists keep their content and no new rates are asked for; only the
    // visibility has been updated.
    if (a.failed) {
        m_extraAdjusting = false;
        FancyMessageBox::showText(tr(kNoFit));
        return;
    }
    {
        // Blocked so that clearing and refilling does not run resolutionChanged, which would write
        // the resolution and ask again.
        const QSignalBlocker block(m_extra.resolution);
        m_extra.resolution->clear();
        for (int code : a.resolutions)
            m_extra.resolution->addItem(resolutionName(code), code);
        m_extra.resolution->setCurrentIndex(a.resolutions.indexOf(a.resolution));
    }
    fillNumbers(m_extra.frameRate, 1, a.frameRates);
    // Rates start at 1, so rate 15 sits at position 14.
    setIndex(m_extra.frameRate, a.frameRate - 1);
    m_extraAdjusting = false;
    // A resolution or frame rate changed by the fit makes the old bit rate doubtful, so the new
    // one is saved with it. An unchanged block leaves rateChosen as it was.
    if (r.streamBlock(m_currentChannel) != before)
        m_extra.rateChosen = true;
    ask(1);
}

// Affects visibility only; checks and selections keep their values while the controls are hidden.
void CEncodeMediaConfig::setExtraStreamVisible(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_extra.audio, m_extra.video, m_extra.bitRate, m_extra.frameRate, m_extra.iFrame,
             m_extra.quality, m_extra.resolution, m_extra.control})
        w->setVisible(visible);
}

#include "moc_CEncodeMediaConfig.cpp"
