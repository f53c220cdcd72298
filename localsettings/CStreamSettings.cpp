/*
 * Shows and edits the main and extra stream encoder settings of one device, held as a single
 * binary record in m_record. Picking a row requests that record; its answer fills the lists and
 * raises m_loaded, and only then do edits count. Resolution, quality, frame rate and control edits
 * go straight into the record and ask for new bit-rate choices, while the other values are
 * gathered when OK sends the record back. A change of the main resolution also rebuilds the extra
 * stream's lists once the main bit rates have arrived. Answers come through signals of the shared
 * CClient, so the slots compare the device before using them.
 */
#include "localsettings/CStreamSettings.h"

#include "core/CClient.h"
#include "core/DeviceLookup.h"
#include "core/RightsGate.h"
#include "localsettings/EncodeRecord.h"
#include "localsettings/LocalSettingsLogging.h"
#include "localsettings/UserRightType.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

using telvo::LogCode;

using namespace kova::encode;

namespace {

constexpr kova::wire::ConfigType kStreamSettings = kova::wire::ConfigType::StreamSettings;
// The record is read, edited and sent as channel 0 throughout; the chosen list row decides the
// device, not this number.
constexpr int kRecordChannel = 0;
// Doubles as an index: fillBitRates takes the integer right after the six choices as the current
// rate.
constexpr int kBitRateChoices = 6;

// Reads the integer at a position counted in 4-byte steps. An index outside the array gives 0, so
// a 24-byte answer yields values for 0 to 5 and 0 for index 6, which needs 28 bytes. fillBitRates
// relies on that 0 to end its list.
int32_t intOf(const QByteArray& values, int index)
{
    if (index < 0 || (index + 1) * 4 > values.size())
        return 0;
    // Copying the bytes avoids reading an int through a pointer that may not be aligned.
    int32_t v = 0;
    std::memcpy(&v, values.constData() + index * 4, 4);
    return v;
}

} // namespace

// m_record gets its full size here because onChannelChanged hands its data pointer to the library
// together with kRecordSize.
CStreamSettings::CStreamSettings(QWidget* parent)
    : QWidget(parent), m_record(layout::kRecordSize, '\0'),
      m_previousBlock(layout::kStreamBlockSize, '\0')
{
    buildForm();
    // The fixed lists are filled before the connections below, since adding the first item to an
    // empty combo box selects it and emits currentIndexChanged.
    for (int stream = 0; stream < 2; ++stream) {
        StreamControls& c = controls(stream);
        c.quality->addItems(qualityNames());
        c.control->addItems(bitRateControlNames());
        // The list starts at 2, so setConfig adds 2 to the position to get the interval back.
        fillNumbers(c.iFrame, 2, 12);
    }
    setWorkingControlsEnabled(false);

    connect(m_main.resolution, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CStreamSettings::onChangeCurrentIndexResolutionMain);
    connect(m_main.quality, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CStreamSettings::onChangeCurrentIndexQualityMain);
    connect(m_main.frameRate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CStreamSettings::onChangeCurrentIndexFPSMain);
    connect(m_main.control, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CStreamSettings::onChangeCurrentIndexStreamCtrlMain);
    connect(m_extra.resolution, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CStreamSettings::onChangeCurrentIndexResolutionExtra);
    connect(m_extra.quality, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CStreamSettings::onChangeCurrentIndexQualityExtra);
    connect(m_extra.frameRate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CStreamSettings::onChangeCurrentIndexFPSExtra);
    connect(m_extra.control, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CStreamSettings::onChangeCurrentIndexStreamCtrlExtra);
    connect(m_extra.video, &QCheckBox::stateChanged, this,
            &CStreamSettings::onExtraVideoCheckStateChanged);
    // A rate the user picks is written at OK.
    watchRatePicks(m_main);
    watchRatePicks(m_extra);
    connect(toolButtonOk, &QToolButton::clicked, this, &CStreamSettings::onBtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CStreamSettings::onBtnCancel);
    // This connection also serves setChannel, which only moves the current row and leaves the
    // loading to onChannelChanged.
    connect(listWidget, &QListWidget::currentRowChanged, this, &CStreamSettings::onChannelChanged);

    CClient* client = CClient::Instance();
    connect(client, &CClient::deviceConfigUpdatedbyStream, this,
            &CStreamSettings::onResponseGetConfig);
    connect(client, &CClient::getQualifiedRatebyStream, this,
            &CStreamSettings::onUpdateQualifiedRate);
    connect(client, &CClient::deviceConfigSavedByStream, this,
            &CStreamSettings::onResponseSetConfig);
    connect(client, &CClient::deviceConfigGetEncodeBitRateValueByStream, this,
            &CStreamSettings::onUpdateEncodeBitRateValue);
}

// Column 0 holds the row labels, column 1 the main stream and column 2 the extra stream. Several
// widgets are created and then hidden; they still carry values from fillFromRecord to setConfig,
// so removing one would change what is sent.
void CStreamSettings::buildForm()
{
    setWindowTitle(tr("CStreamSettings"));
    auto* root = new QHBoxLayout(this);
    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setMaximumWidth(140);
    root->addWidget(listWidget);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Main Stream"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Extra Stream"), this), 0, 2);
    // The order must match the boxes array below, because labels and boxes are placed by the same
    // row number. The texts are only marked here and translated by tr() when the labels are made.
    const char* const rowNames[] = {QT_TR_NOOP("Resolution"),    QT_TR_NOOP("Quality"),
                                    QT_TR_NOOP("FPS"),           QT_TR_NOOP("Stream Control"),
                                    QT_TR_NOOP("BitRate(Kb/s)"), QT_TR_NOOP("I Frame Interval"),
                                    QT_TR_NOOP("Video/Audio")};
    QLabel* rowLabels[7];
    for (int r = 0; r < 7; ++r) {
        rowLabels[r] = new QLabel(tr(rowNames[r]), this);
        grid->addWidget(rowLabels[r], r + 1, 0);
    }
    for (int stream = 0; stream < 2; ++stream) {
        StreamControls& c = controls(stream);
        // c is a reference, so this assignment fills m_main or m_extra itself.
        c = kova::encode::createStreamControls(this, stream, false);
        QComboBox* boxes[] = {c.resolution, c.quality, c.frameRate, c.control, c.bitRate, c.iFrame};
        for (int r = 0; r < 6; ++r)
            grid->addWidget(boxes[r], r + 1, stream + 1);
        auto* flags = new QHBoxLayout;
        flags->addWidget(c.video);
        flags->addWidget(c.audio);
        grid->addLayout(flags, 7, stream + 1);
        c.iFrame->hide();
        c.video->hide();
        c.audio->hide();
    }
    // The main stream's video flag is shown by no editable control. showEvent has to disable the
    // box again because it enables all direct children first.
    m_main.video->setEnabled(false);
    rowLabels[5]->hide();
    rowLabels[6]->hide();
    auto* compressionLabel = new QLabel(tr("Compression"), this);
    comboBoxCompressionMain = new QComboBox(this);
    comboBoxCompressionMain->setObjectName(QStringLiteral("comboBoxCompressionMain"));
    grid->addWidget(compressionLabel, 8, 0);
    grid->addWidget(comboBoxCompressionMain, 8, 1);
    compressionLabel->hide();
    comboBoxCompressionMain->hide();
    labelStaticEncode = new QLabel(tr("Static Encode Config"), this);
    comboBoxStaticEncodeMain = new QComboBox(this);
    comboBoxStaticEncodeMain->setObjectName(QStringLiteral("comboBoxStaticEncodeMain"));
    grid->addWidget(labelStaticEncode, 9, 0);
    grid->addWidget(comboBoxStaticEncodeMain, 9, 1);
    labelStaticEncode->hide();
    comboBoxStaticEncodeMain->hide();

    auto* right = new QVBoxLayout;
    right->addLayout(grid);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    toolButtonOk = new QToolButton(this);
    toolButtonOk->setObjectName(QStringLiteral("toolButtonOk"));
    toolButtonOk->setText(tr("OK"));
    toolButtonOk->setMinimumSize(75, 23);
    toolButtonCancel = new QToolButton(this);
    toolButtonCancel->setObjectName(QStringLiteral("toolButtonCancel"));
    toolButtonCancel->setText(tr("Cancel"));
    toolButtonCancel->hide();
    buttons->addWidget(toolButtonOk);
    buttons->addWidget(toolButtonCancel);
    right->addLayout(buttons);
    root->addLayout(right, 1);
}

// The user's right overrides the argument, so callers need not test it. Bit rate and quality are
// switched together here; onResponseGetConfig then narrows them by the control mode.
void CStreamSettings::setWorkingControlsEnabled(bool enabled)
{
    enabled = enabled && m_permitted;
    for (StreamControls* c : {&m_main, &m_extra}) {
        for (QComboBox* box : {c->resolution, c->quality, c->frameRate, c->control, c->bitRate})
            box->setEnabled(enabled);
    }
    // OK also needs a loaded record. While a request is running the lists are already enabled but
    // OK stays off.
    toolButtonOk->setEnabled(enabled && m_loaded);
}

// Selects the channel from outside and always leads to a fresh request, even when the window is
// the one already shown. A window of -1 is ignored.
void CStreamSettings::setChannel(int window, bool)
{
    if (window == -1)
        return;
    // The right has to be read before the row changes below, because onChannelChanged decides by
    // m_permitted.
    m_permitted = RightsGate::loggedInUserHolds(StreamSetting);
    m_window = window;
    const int count = devicelookup::deviceCount();
    if (count != listWidget->count()) {
        // Clearing and refilling the list could move the current row and start a load for a row
        // nobody chose.
        const QSignalBlocker block(listWidget);
        listWidget->clear();
        for (int i = 0; i < count; ++i)
            listWidget->addItem(tr("Channel%1").arg(i + 1));
    }
    // The list emits currentRowChanged only on a real change. Going through -1, which
    // onChannelChanged ignores, makes the next line load again for an unchanged row.
    listWidget->setCurrentRow(-1);
    listWidget->setCurrentRow(window);
}

// Resets the state of the previous channel before any early return, then requests the record if
// the device can be configured. The checks run in order: other protocol, offline, no local
// channels; the first that applies gives the message.
void CStreamSettings::onChannelChanged(int row)
{
    if (row == -1)
        return;
    m_window = row;
    // From here until the new record arrives, edits and bit-rate answers are dropped by the
    // handlers that test m_loaded.
    m_loaded = false;
    m_awaitingRecord = false;
    // Lets the first bit-rate lists after a load select the stored rates; onUpdateQualifiedRate
    // lowers it.
    m_firstFill = true;
    m_extraRefreshPending = false;
    if (!m_permitted) {
        setWorkingControlsEnabled(false);
        return;
    }
    m_device = devicelookup::deviceOfWindow(row);
    Telvo_DeviceInfoRecord info;
    if (!devicelookup::readDevice(m_device, info)) {
        setWorkingControlsEnabled(false);
        return;
    }
    if (info.protocolKind != 0) {
        setWorkingControlsEnabled(false);
        FancyMessageBox::showText(tr("Onvif device is not support Channel Config!"));
    } else if (info.onlineState <= 0) {
        setWorkingControlsEnabled(false);
        FancyMessageBox::showText(tr("The Device is not Online!"));
    } else if (info.localChannels == 0) {
        setWorkingControlsEnabled(false);
        FancyMessageBox::showText(tr("NVR device is not support Channel Config!"));
    } else {
        setWorkingControlsEnabled(true);
        // Raised before the call, so an answer delivered while the call is still running would be
        // accepted too.
        m_awaitingRecord = true;
        Telvo_Client_GetDeviceConfig(m_device, kRecordChannel, kova::wire::code(kStreamSettings),
                                     m_record.data(), layout::kRecordSize, -1);
    }
}

// Takes one answer per request: the flag falls on the first match, so a repeated answer cannot
// overwrite edits made since. Listeners of getStreamConfigResult hear of failures as well as
// successes.
void CStreamSettings::onResponseGetConfig(long device, int channel, kova::wire::ConfigType type,
                                          const QByteArray& record, int size, int result)
{
    if (device != m_device || channel != kRecordChannel || type != kStreamSettings ||
        !m_awaitingRecord)
        return;
    m_awaitingRecord = false;
    emit getStreamConfigResult(result);
    // The layout reads at fixed offsets, so a record of another length must not replace m_record.
    // Results below 1 count as failure and leave m_loaded false.
    if (size != layout::kRecordSize || record.size() != layout::kRecordSize || result < 1) {
        FancyMessageBox::showText(CClient::resultText(result));
        toolButtonOk->setEnabled(false);
        return;
    }
    m_record = record;
    qCDebug(lcLocalSettings) << "Update Encode Media Config";
    labelStaticEncode->hide();
    comboBoxStaticEncodeMain->hide();
    // Runs while m_loaded is still false, so index changes during the fill neither write to the
    // record nor request bit rates.
    fillFromRecord();
    m_loaded = true;
    setWorkingControlsEnabled(true);
    // The control lists decide which of bit rate and quality is editable.
    for (int stream = 0; stream < 2; ++stream) {
        StreamControls& c = controls(stream);
        // Position 0 of the control list means the bit rate is set and the quality follows; at
        // other positions it is the reverse. onControlChanged applies the same rule.
        const bool cbr = c.control->currentIndex() == 0;
        c.bitRate->setEnabled(cbr);
        c.quality->setEnabled(!cbr);
    }
}

// Copies the record into the widgets with their signals blocked. A stored value that a list does
// not contain leaves that list without a selection, which setConfig treats as "keep the stored
// value".
void CStreamSettings::fillFromRecord()
{
    EncodeRecordView r(m_record);
    // Keeps the streams as the device reported them; requestBitRatesAfterFrameChange needs them
    // after the record has been edited.
    m_previousBlock = r.streamBlock(kRecordChannel);
    {
        const QSignalBlocker block(comboBoxCompressionMain);
        comboBoxCompressionMain->clear();
        // Each item carries its code as data, so the value to save does not depend on the position
        // in a list that varies by device.
        for (int code : supportedCompressions(r))
            comboBoxCompressionMain->addItem(compressionName(code), code);
        comboBoxCompressionMain->setCurrentIndex(comboBoxCompressionMain->findData(
            r.streamInt(kRecordChannel, MainStream, layout::kPartCompression)));
    }
    for (int s = 0; s < 2; ++s) {
        const auto stream = Stream(s);
        StreamControls& c = controls(s);
        // The list position is the only link to the code. onResolutionChanged works out the same
        // list again from the record, so both must use supportedResolutions in the same order.
        const QVector<int> codes = supportedResolutions(r, stream);
        {
            const QSignalBlocker block(c.resolution);
            c.resolution->clear();
            for (int code : codes)
                c.resolution->addItem(
                    QCoreApplication::translate("CStreamSettings", resolutionEntry(code).name));
            c.resolution->setCurrentIndex(positionOfCode(
                codes, r.streamInt(kRecordChannel, stream, layout::kPartResolution)));
        }
        const QSignalBlocker q(c.quality);
        c.quality->setCurrentIndex(
            qualityPosition(r.streamInt(kRecordChannel, stream, layout::kPartQuality)));
        const int highestListed = listedFrameRates(r.highestFrameRate(stream));
        // The list starts at 1, so a rate sits one position below its number: 25 frames are at
        // position 24.
        fillNumbers(c.frameRate, 1, highestListed);
        {
            const QSignalBlocker f(c.frameRate);
            c.frameRate->setCurrentIndex(frameRatePosition(
                r.streamInt(kRecordChannel, stream, layout::kPartFrameRate), highestListed));
        }
        const QSignalBlocker k(c.control);
        c.control->setCurrentIndex(
            r.streamInt(kRecordChannel, stream, layout::kPartBitRateControl));
        const QSignalBlocker i(c.iFrame);
        c.iFrame->setCurrentIndex(
            iFramePosition(r.streamInt(kRecordChannel, stream, layout::kPartIFrameInterval)));
        // Without the blocker, setChecked on the extra stream would run
        // onExtraVideoCheckStateChanged and alter the audio box and its remembered state.
        const QSignalBlocker v(c.video);
        c.video->setChecked(r.streamFlag(kRecordChannel, stream, layout::kPartVideoEnabled));
        c.audio->setChecked(r.streamFlag(kRecordChannel, stream, layout::kPartAudioEnabled));
        // The choices come later with a bit-rate answer. Until then the list is empty, and
        // setConfig refuses to save an enabled stream.
        c.bitRate->clear();
        c.rateChosen = false;
    }
    comboBoxStaticEncodeMain->clear();
}

// Sends the whole edited record, so the choices fit the settings on screen rather than those
// stored in the device. The slots take the values from the signal's byte array, not from m_answer.
void CStreamSettings::requestBitRates(int stream)
{
    Telvo_Client_GetDeviceEncodeConfigBitRateValue(m_device, kRecordChannel, m_record.constData(),
                                                   kRecordChannel, stream, m_answer, 1);
}

// Also passes the stream's part as it was at the last load or save, not as it was before the
// latest edit. The block holds the two parts one after the other, so the extra stream's part
// starts at kStreamPartSize.
void CStreamSettings::requestBitRatesAfterFrameChange(int stream)
{
    const QByteArray previousPart =
        m_previousBlock.mid(stream * layout::kStreamPartSize, layout::kStreamPartSize);
    Telvo_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(
        m_device, kRecordChannel, m_record.constData(), 0, previousPart.constData(), stream,
        m_answer, 1);
}

// Stores the chosen code and asks for matching bit rates. For the main stream it also arranges a
// rebuild of the extra stream, whose options depend on the main settings.
void CStreamSettings::onResolutionChanged(int stream, int position)
{
    const bool acts = stream == 0 ? m_loaded : (m_loaded || m_rebuilding);
    if (!acts)
        return;
    EncodeRecordView r(m_record);
    // A negative code means the position is not in the list, for example -1 from an emptied box;
    // the record then stays as it is.
    const int code = codeAtPosition(supportedResolutions(r, Stream(stream)), position);
    if (code < 0)
        return;
    r.setStreamInt(kRecordChannel, Stream(stream), layout::kPartResolution, code);
    // The old rate may not suit the new resolution, so the one selected afterwards is to be
    // written at OK.
    controls(stream).rateChosen = true;
    if (stream == 0)
        m_extraRefreshPending = false;
    // The pending flag is down during this call and raised after it, so the rebuild starts from a
    // main-stream answer handled once the request has returned.
    requestBitRates(stream);
    if (stream == 0)
        m_extraRefreshPending = true;
}

// Quality is stored counting from 1, so position 0 becomes 1. A negative position comes from an
// emptied list and must not be stored.
void CStreamSettings::onQualityChanged(int stream, int position)
{
    if (!m_loaded || position < 0)
        return;
    EncodeRecordView(m_record).setStreamInt(kRecordChannel, Stream(stream), layout::kPartQuality,
                                            position + 1);
    controls(stream).rateChosen = true;
    requestBitRates(stream);
}

// Position 14 stores 15 frames, as the list starts at 1. Unlike the other edits, this one uses the
// request that compares with the previous stream settings.
void CStreamSettings::onFrameRateChanged(int stream, int position)
{
    if (!m_loaded || position < 0)
        return;
    EncodeRecordView(m_record).setStreamInt(kRecordChannel, Stream(stream), layout::kPartFrameRate,
                                            position + 1);
    controls(stream).rateChosen = true;
    requestBitRatesAfterFrameChange(stream);
}

// Switches between editing the bit rate and editing the quality. The position is stored unchanged
// here, without the +1 used for quality and frame rate.
void CStreamSettings::onControlChanged(int stream, int position)
{
    if (!m_loaded || position < 0)
        return;
    StreamControls& c = controls(stream);
    c.bitRate->setEnabled(position == 0);
    c.quality->setEnabled(position != 0);
    EncodeRecordView(m_record).setStreamInt(kRecordChannel, Stream(stream),
                                            layout::kPartBitRateControl, position);
    c.rateChosen = true;
    requestBitRates(stream);
}

// These eight slots only add the stream number, 0 for main and 1 for extra, so that both streams
// share one set of handlers.
void CStreamSettings::onChangeCurrentIndexResolutionMain(int p)
{
    onResolutionChanged(0, p);
}
void CStreamSettings::onChangeCurrentIndexQualityMain(int p)
{
    onQualityChanged(0, p);
}
void CStreamSettings::onChangeCurrentIndexFPSMain(int p)
{
    onFrameRateChanged(0, p);
}
void CStreamSettings::onChangeCurrentIndexStreamCtrlMain(int p)
{
    onControlChanged(0, p);
}
void CStreamSettings::onChangeCurrentIndexResolutionExtra(int p)
{
    onResolutionChanged(1, p);
}
void CStreamSettings::onChangeCurrentIndexQualityExtra(int p)
{
    onQualityChanged(1, p);
}
void CStreamSettings::onChangeCurrentIndexFPSExtra(int p)
{
    onFrameRateChanged(1, p);
}
void CStreamSettings::onChangeCurrentIndexStreamCtrlExtra(int p)
{
    onControlChanged(1, p);
}
void CStreamSettings::onChangeCurrentIndexCompressionMain(int) {}

// Lists the rates up to the first value below 1 and selects the first that reaches the wanted one;
// -1 means the current rate given in the answer. With 512, 1024, 2048, 0 and 1000 wanted, three
// items are listed and 1024 is selected. If none is high enough, the box keeps the selection Qt
// made on the first item added.
void CStreamSettings::fillBitRates(int stream, const QByteArray& values, int wanted)
{
    if (wanted == -1)
        wanted = intOf(values, kBitRateChoices);
    qCDebug(lcLocalSettings) << "CurBitrateValue " << wanted;
    QComboBox* box = controls(stream).bitRate;
    box->clear();
    int selected = -1;
    for (int i = 0; i < kBitRateChoices; ++i) {
        const int value = intOf(values, i);
        if (value < 1)
            break;
        qCDebug(lcLocalSettings) << "pBitrateValueArr " << i << value;
        box->addItem(QString::number(value));
        // Testing selected < 0 keeps the first match; without it the last value that is large
        // enough would win.
        if (selected < 0 && value >= wanted)
            selected = i;
    }
    if (selected >= 0)
        box->setCurrentIndex(selected);
}

// On the first fill after a load, a stream with a set bit rate selects the rate stored in the
// record. Otherwise -1 lets the answer's own current rate decide.
void CStreamSettings::onUpdateQualifiedRate(long device, int channel, int stream,
                                            const QByteArray& values)
{
    if (!m_loaded || device != m_device || channel != kRecordChannel || stream < 0 || stream > 1)
        return;
    EncodeRecordView r(m_record);
    const bool cbr = r.streamInt(kRecordChannel, Stream(stream), layout::kPartBitRateControl) == 0;
    const int wanted =
        cbr && m_firstFill ? r.streamInt(kRecordChannel, Stream(stream), layout::kPartBitRate) : -1;
    fillBitRates(stream, values, wanted);
    // The extra stream's answer ends the first fill, so the main stream's answer has to come
    // before it to get its stored rate.
    if (stream == 1)
        m_firstFill = false;
}

// Handles the answers to bit-rate requests made after edits; the wanted rate comes with the
// signal.
void CStreamSettings::onUpdateEncodeBitRateValue(long device, int, int stream,
                                                 const QByteArray& values, int wanted)
{
    if (!m_loaded || device != m_device || stream < 0 || stream > 1)
        return;
    fillBitRates(stream, values, wanted);
    if (stream == 0 && m_extraRefreshPending) {
        // Lowered before the rebuild, so one main resolution change causes one rebuild.
        m_extraRefreshPending = false;
        refreshExtraStream();
    }
}

// Fits the extra stream to the changed main stream: applies the budget rule to the record,
// rebuilds the resolution and frame-rate lists, then selects the resolution again so that new bit
// rates are requested.
void CStreamSettings::refreshExtraStream()
{
    m_rebuilding = true;
    EncodeRecordView r(m_record);
    // The extra rate is written when the rebuild changed the extra stream, as
    // the user's own change would; a rebuild that changed nothing leaves it.
    const QByteArray before = r.streamBlock(kRecordChannel);
    const bool chosen = m_extra.rateChosen;
    const ExtraFit fit = applyExtraBudgetRule(r, kRecordChannel);
    // Read after the budget rule, because the rule works on the record and the controls must show
    // its result.
    const bool video = r.streamFlag(kRecordChannel, ExtraStream, layout::kPartVideoEnabled);
    for (QComboBox* box : {m_extra.bitRate, m_extra.frameRate, m_extra.iFrame, m_extra.quality,
                           m_extra.resolution, m_extra.control})
        box->setEnabled(video);
    if (video) {
        const bool cbr = r.streamInt(kRecordChannel, ExtraStream, layout::kPartBitRateControl) == 0;
        m_extra.quality->setEnabled(!cbr);
        m_extra.bitRate->setEnabled(cbr);
    }
    const int extraCode = r.streamInt(kRecordChannel, ExtraStream, layout::kPartResolution);
    // A code outside the resolution table ends the rebuild; m_rebuilding has to be lowered on this
    // path too.
    if (extraCode < 0 || extraCode >= layout::kResolutionCodes) {
        m_rebuilding = false;
        return;
    }
    const QVector<int> codes = supportedResolutions(r, ExtraStream);
    {
        const QSignalBlocker block(m_extra.resolution);
        m_extra.resolution->clear();
        for (int code : codes)
            m_extra.resolution->addItem(resolutionName(code));
    }
    // Without a limit from the budget the stored frame rate stays the highest offered.
    const int stored = r.streamInt(kRecordChannel, ExtraStream, layout::kPartFrameRate);
    // With a limit of 10 and 25 stored, the list ends at 10 and 10 is selected. With no limit and
    // 15 stored, it ends at 15 and 15 is selected. With a limit of 30 and 0 stored, the rate
    // becomes 1.
    const int limit = fit.frameRateLimit > 0 ? fit.frameRateLimit : qMax(1, stored);
    fillNumbers(m_extra.frameRate, 1, limit);
    const int frameRate = stored < limit ? qMax(1, stored) : limit;
    {
        const QSignalBlocker block(m_extra.frameRate);
        m_extra.frameRate->setCurrentIndex(frameRate - 1);
    }
    r.setStreamInt(kRecordChannel, ExtraStream, layout::kPartFrameRate, frameRate);
    m_rebuilding = false;
    // Selecting the stored resolution stores it again and asks its bit rates. One the
    // rebuilt list no longer offers gives way to the first offered, which the list shows.
    int position = positionOfCode(codes, extraCode);
    if (position < 0 && !codes.isEmpty())
        position = 0;
    // Refilling the list has already selected its first item, so choosing position 0 would emit no
    // signal. The handler is then called directly; in the other case the signal calls it. With an
    // empty list the position is -1 and the handler returns without a request.
    if (position >= 0 && position != m_extra.resolution->currentIndex())
        m_extra.resolution->setCurrentIndex(position);
    else
        onResolutionChanged(1, position);
    // onResolutionChanged has just raised rateChosen, so it is set anew here: an earlier choice is
    // kept, otherwise the flag depends on whether the block differs from its copy.
    m_extra.rateChosen = chosen || r.streamBlock(kRecordChannel) != before;
}

// Audio cannot stay on without video. Its state is remembered when video goes off and restored
// when video comes back.
void CStreamSettings::onExtraVideoCheckStateChanged(int state)
{
    if (state != Qt::Checked) {
        m_extraAudioRemembered = m_extra.audio->isChecked();
        m_extra.audio->setChecked(false);
        m_extra.audio->setEnabled(false);
    } else {
        m_extra.audio->setChecked(m_extraAudioRemembered);
        m_extra.audio->setEnabled(true);
    }
}

void CStreamSettings::onBtnOK()
{
    setConfig();
}

// Completes the record with the values the handlers do not write themselves and sends it.
// Resolution, quality and frame rate are already in it from the edits. The bit-rate check runs for
// both streams before the first write, so a refusal leaves the record untouched.
void CStreamSettings::setConfig()
{
    if (!m_permitted || !m_loaded)
        return;
    // An enabled stream without bit-rate choices would be stored with 0 Kb/s.
    for (int stream = 0; stream < 2; ++stream) {
        StreamControls& c = controls(stream);
        if (c.video->isChecked() && c.bitRate->count() == 0) {
            FancyMessageBox::showText(
                tr("The device has not offered bit rates yet: nothing was stored!"));
            return;
        }
    }
    EncodeRecordView r(m_record);
    for (int s = 0; s < 2; ++s) {
        const auto stream = Stream(s);
        StreamControls& c = controls(s);
        // A stored value the lists do not hold shows nothing and goes back unchanged.
        if (c.control->currentIndex() >= 0)
            r.setStreamInt(kRecordChannel, stream, layout::kPartBitRateControl,
                           c.control->currentIndex());
        // An empty result leaves the stored bit rate as it is.
        if (const auto rate = rateToSave(c))
            r.setStreamInt(kRecordChannel, stream, layout::kPartBitRate, *rate);
        // Position 0 is an interval of 2 and position 10 is 12, matching the list filled in the
        // constructor.
        if (c.iFrame->currentIndex() >= 0)
            r.setStreamInt(kRecordChannel, stream, layout::kPartIFrameInterval,
                           c.iFrame->currentIndex() + 2);
        r.setStreamFlag(kRecordChannel, stream, layout::kPartVideoEnabled, c.video->isChecked());
        r.setStreamFlag(kRecordChannel, stream, layout::kPartAudioEnabled, c.audio->isChecked());
    }
    if (comboBoxStaticEncodeMain->isVisible()) {
        r.setIntAt(layout::kStaticEncode + layout::kStaticEncodeStride * kRecordChannel,
                   comboBoxStaticEncodeMain->currentIndex() + 1);
        r.setIntAt(layout::kStaticEncode + layout::kStaticEncodeStride * kRecordChannel + 4,
                   comboBoxStaticEncodeMain->currentData().toInt());
    }
    if (comboBoxCompressionMain->currentIndex() >= 0)
        r.setStreamInt(kRecordChannel, MainStream, layout::kPartCompression,
                       comboBoxCompressionMain->currentData().toInt());
    // The block being sent becomes the baseline for later frame-rate requests. This happens on
    // sending, before the device has answered.
    m_previousBlock = r.streamBlock(kRecordChannel);
    Telvo_Client_SetDeviceConfig(m_device, kRecordChannel, kova::wire::code(kStreamSettings),
                                 m_record.constData(), layout::kRecordSize);
}

// Reports the outcome of a save and logs it. A result that takes effect only after a restart is
// logged as a success, offers the restart and returns early, so the change is not logged twice.
void CStreamSettings::onResponseSetConfig(long device, int channel, kova::wire::ConfigType,
                                          int result)
{
    if (device != m_device || channel != kRecordChannel)
        return;
    CClient* client = CClient::Instance();
    if (result == TELVO_OK_AFTER_REBOOT) {
        client->writeLocalLog(m_device, m_window, LogCode::StreamSettingChanged, 1);
        const auto answer = QMessageBox::information(
            this, tr("information"),
            tr("Configuring the device you need to set up after the restart to take effect, "
               "whether to restart the device now?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            Telvo_Client_RebootDevice(m_device, 0);
            client->writeLocalLog(m_device, m_window, LogCode::DeviceRebooted, 1);
        }
        return;
    }
    FancyMessageBox::showText(CClient::resultText(result));
    // Results above 0 are logged as 1; zero and negative ones as 0.
    client->writeLocalLog(m_device, m_window, LogCode::StreamSettingChanged, result > 0 ? 1 : 0);
}

void CStreamSettings::onBtnCancel()
{
    close();
}

void CStreamSettings::getConfig() {}

// Reads the right again at each showing, since another user may have logged in while the widget
// was hidden.
void CStreamSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_permitted = RightsGate::loggedInUserHolds(StreamSetting);
    // Only direct children are switched, because Qt passes a disabled state on to the widgets
    // inside them.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setEnabled(m_permitted);
    if (!m_permitted) {
        CClient::rightName(StreamSetting, false);
        return;
    }
    m_main.video->setEnabled(false);
    // Enabling all children above also enabled OK, so the rules for the lists and OK are applied
    // again, last.
    setWorkingControlsEnabled(m_loaded);
}

#include "moc_CStreamSettings.cpp"
