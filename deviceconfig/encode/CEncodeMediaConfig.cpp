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

const char* const kNoBlock =
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "This channel has no encode settings on the device");
const char* const kNoFit = QT_TRANSLATE_NOOP(
    "CEncodeMediaConfig", "The extra stream does not fit the device's encoding capacity");

const char* const kProfileNames[] = {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "baseline"),
                                     QT_TRANSLATE_NOOP("CEncodeMediaConfig", "main profile"),
                                     QT_TRANSLATE_NOOP("CEncodeMediaConfig", "high profile")};

int boundChannel()
{
    return currentDevice().channel;
}

bool channelHasBlock(int channel)
{
    return channel >= 0 && channel < layout::kMaxChannels;
}

Stream streamOf(int stream)
{
    return stream == 0 ? MainStream : ExtraStream;
}

// A word of the bound channel's stream block as a kit field (nothing for a
// channel past the blocks).
void streamField(std::vector<Field>& out, int stream, int32_t offsetInPart, bool byte = false)
{
    const int channel = boundChannel();
    if (!channelHasBlock(channel))
        return;
    const int32_t at = layout::streamPartOffset(channel, stream) + offsetInPart;
    out.push_back(byte ? kova::wire::u8(at) : kova::wire::i32(at));
}

void setIndex(QComboBox* box, int index)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

QVariant indexState(QComboBox* box)
{
    return box->currentIndex();
}

} // namespace

CEncodeMediaConfig::CEncodeMediaConfig(QWidget* parent)
    : CConfigPageBase(parent), m_channelBlockCopy(layout::kStreamBlockSize, '\0')
{
    buildForm();
    setConfigType(ConfigType::EncodeMedia, &m_record, layout::kRecordSize);
    for (int stream = 0; stream < 2; ++stream) {
        StreamControls& c = controls(stream);
        for (const QString& name : qualityNames())
            c.quality->addItem(tr(name.toUtf8().constData()));
        c.control->addItems({tr("CBR"), tr("VBR")});
        fillNumbers(c.iFrame, 2, 12);
    }
    buildTable();

    connect(m_extra.video, &QCheckBox::stateChanged, this,
            &CEncodeMediaConfig::onExtraVideoCheckStateChanged);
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
    for (int stream = 0; stream < 2; ++stream) {
        connect(controls(stream).bitRate, QOverload<int>::of(&QComboBox::activated), this,
                [this, stream] { m_rateChosen[stream] = true; });
    }

    // The encode dialog relays the bit-rate questions and answers.
    if (auto* host = qobject_cast<CEncodeConfig*>(parent ? parent->window() : nullptr)) {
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
    const char* const rows[] = {QT_TR_NOOP("Compression"),      QT_TR_NOOP("Resolution"),
                                QT_TR_NOOP("Quality"),          QT_TR_NOOP("FPS"),
                                QT_TR_NOOP("Stream Control"),   QT_TR_NOOP("BitRate(Kb/s)"),
                                QT_TR_NOOP("I Frame Interval"), QT_TR_NOOP("Video/Audio")};
    for (int r = 0; r < 8; ++r)
        grid->addWidget(new QLabel(tr(rows[r]), this), r + 1, 0);
    for (int stream = 0; stream < 2; ++stream) {
        StreamControls& c = controls(stream);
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
    m_profileLabel->hide();
    m_profile->hide();
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(10, 1);
}

EncodeRecordView CEncodeMediaConfig::record() const
{
    return EncodeRecordView(buffer(), recordSize());
}

// Every row addresses the bound channel's block, so each is a custom row; an
// untouched control writes nothing and its word goes back as received.
void CEncodeMediaConfig::buildTable()
{
    RecordBinding& f = binding();
    auto view = [](const Scope& s) {
        return EncodeRecordView(const_cast<char*>(reinterpret_cast<const char*>(s.record.data())),
                                int(s.record.size()));
    };
    auto words = [](int stream, std::initializer_list<int32_t> offsets) {
        return [stream, offsets = std::vector<int32_t>(offsets)](const Scope&,
                                                                 std::vector<Field>& out) {
            for (int32_t offset : offsets)
                streamField(out, stream, offset);
        };
    };

    for (int stream = 0; stream < 2; ++stream) {
        StreamControls& c = controls(stream);
        const Stream s = streamOf(stream);
        // Compression: the offered ones, item data = code; no match shows the first.
        QComboBox* compression = c.compression;
        f.custom({[=](const Scope& sc) {
                      const EncodeRecordView r = view(sc);
                      const QSignalBlocker block(compression);
                      compression->clear();
                      for (int code : offeredCompressions(r, s))
                          compression->addItem(compressionName(code), code);
                      const int stored = r.streamInt(boundChannel(), s, layout::kPartCompression);
                      const int at = compression->findData(stored);
                      compression->setCurrentIndex(at >= 0 ? at : 0);
                  },
                  [compression] { return indexState(compression); },
                  {},
                  [compression, stream](RecordView& rv, const Scope&) {
                      if (compression->currentIndex() < 0 || !channelHasBlock(boundChannel()))
                          return;
                      rv.setInteger(layout::streamPartOffset(boundChannel(), stream) +
                                        kova::wire::i32(layout::kPartCompression),
                                    compression->currentData().toInt());
                  },
                  {},
                  words(stream, {layout::kPartCompression})});
        // Resolution: the offered ones; the slot writes the word on a change.
        QComboBox* resolution = c.resolution;
        f.custom({[=](const Scope& sc) {
                      const EncodeRecordView r = view(sc);
                      const QSignalBlocker block(resolution);
                      resolution->clear();
                      const QVector<int> codes = supportedResolutions(r, s);
                      for (int code : codes)
                          resolution->addItem(tr(resolutionName(code).toUtf8().constData()));
                      resolution->setCurrentIndex(positionOfCode(
                          codes, r.streamInt(boundChannel(), s, layout::kPartResolution)));
                  },
                  [resolution] { return indexState(resolution); },
                  {},
                  [](RecordView&, const Scope&) {},
                  {},
                  words(stream, {layout::kPartResolution})});
        // Quality 1-6, frame rate 1..highest, CBR/VBR, I-frame 2-12: written
        // by their slots at the change; a stored value without an item shows none.
        QComboBox* quality = c.quality;
        QComboBox* frameRate = c.frameRate;
        QComboBox* control = c.control;
        QComboBox* bitRate = c.bitRate;
        QComboBox* iFrame = c.iFrame;
        f.custom({[=](const Scope& sc) {
                      const EncodeRecordView r = view(sc);
                      const int ch = boundChannel();
                      setIndex(quality, qualityPosition(r.streamInt(ch, s, layout::kPartQuality)));
                      const int highest = listedFrameRates(r.highestFrameRate(s));
                      fillNumbers(frameRate, 1, highest);
                      setIndex(frameRate, frameRatePosition(
                                              r.streamInt(ch, s, layout::kPartFrameRate), highest));
                      const int mode = r.streamInt(ch, s, layout::kPartBitRateControl);
                      setIndex(control, mode);
                      bitRate->setEnabled(mode == 0);
                      quality->setEnabled(mode != 0);
                  },
                  [=] {
                      return QVariantList{quality->currentIndex(), frameRate->currentIndex(),
                                          control->currentIndex()};
                  },
                  {},
                  [](RecordView&, const Scope&) {},
                  {},
                  words(stream, {layout::kPartQuality, layout::kPartFrameRate,
                                 layout::kPartBitRateControl})});
        f.custom({[=](const Scope& sc) {
                      setIndex(iFrame, iFramePosition(view(sc).streamInt(
                                           boundChannel(), s, layout::kPartIFrameInterval)));
                  },
                  [iFrame] { return indexState(iFrame); },
                  {},
                  [iFrame, stream](RecordView& rv, const Scope&) {
                      if (iFrame->currentIndex() >= 0 && channelHasBlock(boundChannel()))
                          rv.setInteger(layout::streamPartOffset(boundChannel(), stream) +
                                            kova::wire::i32(layout::kPartIFrameInterval),
                                        iFrame->currentIndex() + 2);
                  },
                  {},
                  words(stream, {layout::kPartIFrameInterval})});
        // Bit rate: filled by the device's answers; written only from a
        // non-empty list the user picked from or whose stream the user changed.
        f.custom({[this, bitRate, stream](const Scope&) {
                      const QSignalBlocker block(bitRate);
                      bitRate->clear();
                      m_rateChosen[stream] = false;
                  },
                  [this, bitRate, stream] {
                      return m_rateChosen[stream] ? QVariant(bitRate->currentText()) : QVariant();
                  },
                  {},
                  [this, bitRate, stream](RecordView& rv, const Scope&) {
                      bool ok = false;
                      const int rate = bitRate->currentText().toInt(&ok);
                      if (m_rateChosen[stream] && ok && bitRate->count() > 0 &&
                          channelHasBlock(boundChannel()))
                          rv.setInteger(layout::streamPartOffset(boundChannel(), stream) +
                                            kova::wire::i32(layout::kPartBitRate),
                                        rate);
                  },
                  {},
                  words(stream, {layout::kPartBitRate})});
        // Video and audio boxes.
        for (QCheckBox* box : {c.video, c.audio}) {
            const int32_t at =
                box == c.video ? layout::kPartVideoEnabled : layout::kPartAudioEnabled;
            f.custom(
                {[=](const Scope& sc) {
                     const QSignalBlocker block(box);
                     box->setChecked(view(sc).streamFlag(boundChannel(), s, at));
                 },
                 [box] { return QVariant(box->isChecked()); },
                 {},
                 [box, stream, at](RecordView& rv, const Scope&) {
                     if (channelHasBlock(boundChannel()))
                         rv.setInteger(
                             kova::wire::u8(layout::streamPartOffset(boundChannel(), stream) + at),
                             box->isChecked() ? 1 : 0);
                 },
                 {},
                 [stream, at](const Scope&, std::vector<Field>& out) {
                     streamField(out, stream, at, true);
                 }});
        }
    }
    // The extra audio can be switched only while the extra video is on.
    f.custom({[this](const Scope&) {
                  m_savedExtraAudio = m_extra.audio->isChecked();
                  m_extra.audio->setEnabled(m_extra.video->isChecked());
              },
              [] { return QVariant(); },
              {},
              [](RecordView&, const Scope&) {},
              {}});

    // Profile: per channel (profile 1-3 and its code in the channel's static
    // block) or by the device's mask (the index too).
    f.custom({[this, view](const Scope& sc) {
                  const EncodeRecordView r = view(sc);
                  const ProfileChoice choice = profileChoice(r, boundChannel());
                  const QSignalBlocker block(m_profile);
                  m_profile->clear();
                  for (int i = 0; i < choice.items.size(); ++i)
                      m_profile->addItem(tr(choice.items.at(i).toUtf8().constData()),
                                         choice.byMask ? QVariant() : QVariant(choice.codes.at(i)));
                  setIndex(m_profile, choice.index);
                  m_profileVisible = choice.visible;
                  m_profileLabel->setVisible(choice.visible);
                  m_profile->setVisible(choice.visible);
              },
              [this] { return indexState(m_profile); },
              {},
              [this](RecordView& rv, const Scope&) {
                  const int index = m_profile->currentIndex();
                  const int channel = boundChannel();
                  if (!m_profileVisible || index < 0 || !channelHasBlock(channel))
                      return;
                  const int32_t block =
                      layout::kStaticEncode + layout::kStaticEncodeStride * channel;
                  rv.setInteger(kova::wire::i32(block), index + 1);
                  rv.setInteger(kova::wire::i32(block + 4), m_profile->currentData().toInt());
                  rv.setInteger(kova::wire::i32(layout::kSelectedProfile), index);
              },
              {kova::wire::i32(layout::kSelectedProfile)},
              [](const Scope&, std::vector<Field>& out) {
                  const int channel = boundChannel();
                  if (!channelHasBlock(channel))
                      return;
                  const int32_t block =
                      layout::kStaticEncode + layout::kStaticEncodeStride * channel;
                  out.push_back(kova::wire::i32(block));
                  out.push_back(kova::wire::i32(block + 4));
              }});
}

void CEncodeMediaConfig::showEvent(QShowEvent* event)
{
    m_configLoaded = false;
    m_firstRateFill = true;
    CConfigPageBase::showEvent(event);
}

void CEncodeMediaConfig::onUpdateConfig(int type, long device, int channel)
{
    if (!isForThisPage(type, device, channel)) {
        CConfigPageBase::onUpdateConfig(type, device, channel);
        return;
    }
    qCDebug(lcConfig) << "Update Encode Media Config";
    m_configLoaded = false;
    m_mainResolutionChanged = false;
    m_currentChannel = channel;
    m_channelBlockCopy = record().streamBlock(channel);
    CConfigPageBase::onUpdateConfig(type, device, channel);
    m_configLoaded = true;
}

void CEncodeMediaConfig::onSaveConfig()
{
    // The record holds 32 channel blocks: a later channel has none to write.
    if (!channelHasBlock(boundChannel())) {
        FancyMessageBox::showText(tr(kNoBlock));
        return;
    }
    CConfigPageBase::onSaveConfig();
    if (isLoaded())
        m_channelBlockCopy = record().streamBlock(m_currentChannel);
}

void CEncodeMediaConfig::ask(int stream)
{
    std::fill(std::begin(m_scratch), std::end(m_scratch), 0);
    emit getCodeStearmValue(buffer(), m_currentChannel, stream, m_scratch);
}

void CEncodeMediaConfig::resolutionChanged(int stream, int index)
{
    if (!m_configLoaded && !(stream == 1 && m_extraAdjusting))
        return;
    if (stream == 0)
        m_mainResolutionChanged = false;
    EncodeRecordView r = record();
    const int code = codeAtPosition(supportedResolutions(r, streamOf(stream)), index);
    if (code < 0 || !channelHasBlock(m_currentChannel))
        return;
    r.setStreamInt(m_currentChannel, streamOf(stream), layout::kPartResolution, code);
    m_rateChosen[stream] = true;
    ask(stream);
    if (stream == 0)
        m_mainResolutionChanged = true;
}

void CEncodeMediaConfig::qualityChanged(int stream, int index)
{
    if (!m_configLoaded || !channelHasBlock(m_currentChannel) || index < 0)
        return;
    record().setStreamInt(m_currentChannel, streamOf(stream), layout::kPartQuality, index + 1);
    m_rateChosen[stream] = true;
    ask(stream);
}

void CEncodeMediaConfig::frameRateChanged(int stream, int index)
{
    if (!m_configLoaded || !channelHasBlock(m_currentChannel) || index < 0)
        return;
    record().setStreamInt(m_currentChannel, streamOf(stream), layout::kPartFrameRate, index + 1);
    m_rateChosen[stream] = true;
    std::fill(std::begin(m_scratch), std::end(m_scratch), 0);
    emit getCodeStreamValueByFrameChanged(
        buffer(), 0, m_channelBlockCopy.data() + layout::kStreamPartSize * stream, stream,
        m_scratch);
}

void CEncodeMediaConfig::streamControlChanged(int stream, int index)
{
    if (!m_configLoaded || !channelHasBlock(m_currentChannel) || index < 0)
        return;
    StreamControls& c = controls(stream);
    c.bitRate->setEnabled(index == 0);
    c.quality->setEnabled(index != 0);
    record().setStreamInt(m_currentChannel, streamOf(stream), layout::kPartBitRateControl, index);
    m_rateChosen[stream] = true;
    ask(stream);
}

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
        m_savedExtraAudio = m_extra.audio->isChecked();
        m_extra.audio->setChecked(false);
    } else {
        m_extra.audio->setChecked(m_savedExtraAudio);
    }
    m_extra.audio->setEnabled(state == Qt::Checked);
}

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
    std::memcpy(list, values, sizeof list);
    const Stream s = streamOf(stream != 0 ? 1 : 0);
    // The stored control and rate of the channel shown.
    const EncodeRecordView r = record();
    const bool cbr = r.streamInt(m_currentChannel, s, layout::kPartBitRateControl) == 0;
    const int stored = r.streamInt(m_currentChannel, s, layout::kPartBitRate);
    fillBitRateCombo(controls(s).bitRate, list, cbr && m_firstRateFill ? stored : -1);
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
    const QByteArray before = r.streamBlock(m_currentChannel);
    const ExtraAdjustment a = kova::encode::adjustExtraStream(r, m_currentChannel);
    setExtraStreamVisible(a.visible);
    if (a.failed) {
        m_extraAdjusting = false;
        FancyMessageBox::showText(tr(kNoFit));
        return;
    }
    {
        const QSignalBlocker block(m_extra.resolution);
        m_extra.resolution->clear();
        for (int code : a.resolutions)
            m_extra.resolution->addItem(resolutionName(code));
        m_extra.resolution->setCurrentIndex(a.resolutions.indexOf(a.resolution));
    }
    fillNumbers(m_extra.frameRate, 1, a.frameRates);
    setIndex(m_extra.frameRate, a.frameRate - 1);
    m_extraAdjusting = false;
    if (r.streamBlock(m_currentChannel) != before)
        m_rateChosen[1] = true;
    ask(1);
}

void CEncodeMediaConfig::setExtraStreamVisible(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_extra.audio, m_extra.video, m_extra.bitRate, m_extra.frameRate, m_extra.iFrame,
             m_extra.quality, m_extra.resolution, m_extra.control})
        w->setVisible(visible);
}
