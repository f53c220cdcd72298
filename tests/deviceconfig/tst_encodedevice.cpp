// "Encode Config" through the configuration window, the device library and the
// emulator: the bit-rate lists of the shown channel arrive with the record,
// each change asks once, Apply stores exactly what changed, the extra stream
// is fitted after a main-resolution change, and the emulator refuses what its
// capacity and tables do not allow (types 37 and 39).
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/encode/CEncodeMediaConfig.h"
#include "localsettings/EncodeRecord.h"
#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"

#include <QComboBox>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kova::encode;

namespace {

// The tests work on channel 1 because init() gives it other stream settings than channel 0. A page
// or device library that read channel 0's block by mistake would then show other rates and fail.
constexpr int kChannel = 1;
// Resolution codes as the record stores them. The same number is a stream's resolution word and
// the index of that resolution's flag in the support tables, which hold one 4-byte word for each
// code.
constexpr int kCodeCIF = 3;
constexpr int kCodeQCIF = 4;
constexpr int kResolution720P = 11;

// Reads one word of a stream's part, with `field` as the byte offset of the word in that part. The
// view is built on a non-const array because it can also write, so a const record has to be copied
// first.
int word(const QByteArray& record, int channel, Stream s, int field)
{
    QByteArray copy = record;
    return EncodeRecordView(copy).streamInt(channel, s, field);
}

} // namespace

// One emulator, one library environment and one configuration window serve the whole run. What
// separates the tests is init(), which puts the channel's record back and empties the request log
// before each of them.
class TstEncodeDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void showingMediaBringsTheShownChannelsRates();
    void untouchedApplyStoresTheSameRecord();
    void mainVbrChangesOnlyWord2();
    void frameRateChangeAsksWithThePreviousPart();
    void largestMainResolutionShrinksTheExtraList();
    void settingAboveTheCapacityIsRefused();
    void emulatorRefusals_data();
    void emulatorRefusals();

private:
    // Runs `body` while "Encode Config" is open and its page has loaded.
    QString
    withEncodeDialog(const std::function<QString(CEncodeConfig*, CEncodeMediaConfig*)>& body);
    int bitRateRequests(int stream) const;

    // Members are destroyed in the reverse of this order: first the window, then the library
    // environment, then the emulator process and last the program directory. Moving a declaration
    // changes that teardown order.
    ProgramDirWithSkin m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CDeviceConfigWidget> m_window;
    // Handle of the bound device, filled in by startBoundConfigWindow(). The helpers that talk to
    // the library directly, waitForEarlierRequests() and storeAndCompare(), need it.
    long m_device = 0;
    QByteArray m_default; // the emulator's record as it starts
    // The record as init() put it for the running test. Expected results are this array itself or
    // a copy with a single word changed, so a stray write anywhere else in the record shows up
    // too.
    QByteArray m_put;
};

// Runs once, before the first init(). The start helper reports trouble as text, and an empty
// string means that the emulator runs and the window is bound to channel 1.
void TstEncodeDevice::initTestCase()
{
    // Qt can carry a char* argument through queued signals and signal spies only when the type is
    // registered, so this comes before anything is connected or started.
    qRegisterMetaType<char*>("char*");
    registerAllConfigPages();
    const QString failed = startBoundConfigWindow(DevsimOptions(1, 2).withProfile("2:2:0:1:1"),
                                                  5000, m_sim, m_env, m_device, m_window, kChannel);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    currentDevice().deviceKind = 2;
    // Read before any test has stored something, so init() can go back to it each time. The size
    // check below guards the fixed offsets at which the tests later read and write.
    m_default = m_sim->control().record(0, kChannel, ConfigType::EncodeMedia);
    QCOMPARE(m_default.size(), int(layout::kRecordSize));
}

// Every test starts from the emulator's record, with channel 1's main stream at CIF (384 Kb/s), so
// that its rates differ from channel 0's D1.
void TstEncodeDevice::init()
{
    // The view writes into `r`, which is a copy, so m_default keeps the emulator's own values for
    // the next test.
    QByteArray r = m_default;
    EncodeRecordView v(r);
    v.setStreamInt(kChannel, MainStream, layout::kPartResolution, kCodeCIF);
    v.setStreamInt(kChannel, MainStream, layout::kPartBitRate, 384);
    QVERIFY(m_sim->control().putRecord(0, kChannel, ConfigType::EncodeMedia, r));
    m_put = r;
    // The log is emptied last, so what a test finds in it was asked after this point, including
    // the questions that opening the dialog causes.
    QVERIFY(m_sim->control().clearRequests(0));
}

// Returns an empty string on success, otherwise the text of the first failure. The body reports in
// the same way instead of using QVERIFY, because that macro would only return from the lambda and
// leave the dialog's outcome unknown to the test.
QString TstEncodeDevice::withEncodeDialog(
    const std::function<QString(CEncodeConfig*, CEncodeMediaConfig*)>& body)
{
    QString failure;
    // onFunctionSelected() below blocks until the dialog closes, so the work is queued first and
    // runs in the dialog's own event loop. Capturing by reference holds because this function is
    // still waiting there while the lambda runs.
    QTimer::singleShot(0, m_window.get(), [&] {
        auto* host = qobject_cast<CEncodeConfig*>(m_window->host(21));
        auto* page =
            host ? qobject_cast<CEncodeMediaConfig*>(host->tabs()->currentWidget()) : nullptr;
        if (!page) {
            failure = QStringLiteral("Encode Config has no media page");
        } else if (!QTest::qWaitFor(
                       [&] {
                           // Loaded and enabled is not enough: the rates come in answers of their
                           // own after the record. Waiting for both lists keeps those answers from
                           // arriving in the middle of the body, after it has cleared the request
                           // log.
                           return page->isLoaded() && page->isEnabled() &&
                                  page->findChild<QComboBox*>("comboBoxBitRateMain")->count() > 0 &&
                                  page->findChild<QComboBox*>("comboBoxBitRateExtra")->count() > 0;
                       },
                       30000)) {
            failure = QStringLiteral("the page did not load with both bit-rate lists");
        } else {
            failure = body(host, page);
        }
        // Closes the dialog after success and failure alike. Without it onFunctionSelected() would
        // not return and the test would hang.
        if (host)
            host->reject();
    });
    m_window->onFunctionSelected(21); // returns when the dialog closes
    return failure;
}

// Counts the logged bit-rate questions for kChannel and one stream, where 0 is main and 1 is
// extra. The log is cumulative, so callers clear it first when they want only the questions of one
// action.
int TstEncodeDevice::bitRateRequests(int stream) const
{
    int n = 0;
    for (const QJsonValue& v : m_sim->control().requests(0)) {
        const QJsonObject o = v.toObject();
        if (o.value("op").toString() == "bit-rate" && o.value("type").toInt() == stream &&
            o.value("channel").toInt() == kChannel)
            ++n;
    }
    return n;
}

// The record's answer brings both streams' rates, main first, computed from
// the shown channel's block (CIF: 96 .. 768, 384 selected).
void TstEncodeDevice::showingMediaBringsTheShownChannelsRates()
{
    // The six expected rates are 1/4, 1/2, 3/4, 1, 3/2 and 2 times the nominal 384. Problems are
    // collected rather than returned at the first one, so a single run reports title, rates and
    // request order together.
    const QString failure = withEncodeDialog([this](CEncodeConfig* host, CEncodeMediaConfig* page) {
        QStringList problems;
        if (host->windowTitle() != "Encode Config" || host->tabs()->count() != 1 ||
            host->tabs()->tabText(0) != "Media")
            problems << "dialog: " + host->windowTitle();
        auto* main = page->findChild<QComboBox*>("comboBoxBitRateMain");
        if (itemTexts(main) != QStringList{"96", "192", "288", "384", "576", "768"} ||
            main->currentText() != "384")
            problems << "main rates: " + itemTexts(main).join(',') + " at " + main->currentText();
        // Each entry is channel/stream. Comparing the whole list checks three things at once:
        // exactly two questions, main before extra, and both for channel 1.
        QStringList order;
        for (const QJsonValue& v : m_sim->control().requests(0)) {
            const QJsonObject o = v.toObject();
            if (o.value("op").toString() == "bit-rate")
                order << QStringLiteral("%1/%2")
                             .arg(o.value("channel").toInt())
                             .arg(o.value("type").toInt());
        }
        if (order != QStringList{"1/0", "1/1"})
            problems << "bit-rate requests: " + order.join(',');
        return problems.join('\n');
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TstEncodeDevice::untouchedApplyStoresTheSameRecord()
{
    ConfigSaveAnswers saved;
    const QString failure = withEncodeDialog([&](CEncodeConfig* host, CEncodeMediaConfig*) {
        // The spy was created before the dialog opened, so the answer cannot be missed. Its
        // argument 3 is the library's result, 1 for success.
        host->applyButton()->click();
        return QTest::qWaitFor([&] { return saved.count() == 1; }, 30000) &&
                       saved.at(0).at(3).toInt() == 1
                   ? QString()
                   : QStringLiteral("the untouched record was not stored");
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The whole record is compared, so filling the page and preselecting the rates must not leave
    // a trace in what Apply sends.
    QVERIFY(m_sim->control().record(0, kChannel, ConfigType::EncodeMedia) == m_put);
}

// VBR on the main stream: one question for stream 0, at most six rates, the
// rate greyed and the quality free; Apply changes word 2 only.
void TstEncodeDevice::mainVbrChangesOnlyWord2()
{
    ConfigSaveAnswers saved;
    const QString failure = withEncodeDialog([&](CEncodeConfig* host, CEncodeMediaConfig* page) {
        // Loading the page has already asked once for each stream. Dropping those entries makes
        // the counts below those of the VBR switch alone.
        m_sim->control().clearRequests(0);
        auto* rates = page->findChild<QComboBox*>("comboBoxBitRateMain");
        // The item's index is also the word that is stored: 0 for CBR, 1 for VBR.
        page->findChild<QComboBox*>("comboBoxStreamCtrlMain")->setCurrentIndex(1);
        // The list held six rates under CBR, so a count of three shows that the answer to the
        // switch has arrived. The request log is read only after that, when the question is
        // certain to be in it.
        if (!QTest::qWaitFor([&] { return rates->count() == 3; }, 30000))
            return "VBR rates: " + itemTexts(rates).join(',');
        if (rates->isEnabled() || !page->findChild<QComboBox*>("comboBoxQualityMain")->isEnabled())
            return QStringLiteral("VBR enables");
        if (bitRateRequests(0) != 1 || bitRateRequests(1) != 0)
            return QStringLiteral("not one question for stream 0");
        host->applyButton()->click();
        return QTest::qWaitFor([&] { return saved.count() == 1; }, 30000) &&
                       saved.at(0).at(3).toInt() == 1
                   ? QString()
                   : QStringLiteral("not stored");
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Only the control word differs from m_put. The bit-rate word must therefore still be 384,
    // although its list was refilled by the answer.
    QByteArray expected = m_put;
    EncodeRecordView(expected).setStreamInt(kChannel, MainStream, layout::kPartBitRateControl, 1);
    QVERIFY(m_sim->control().record(0, kChannel, ConfigType::EncodeMedia) == expected);
}

// A new extra frame rate: one frame-changed question for the shown
// channel's extra stream (channel, stream, frame changed), whose answer
// fills the extra list.
void TstEncodeDevice::frameRateChangeAsksWithThePreviousPart()
{
    const QString failure = withEncodeDialog([&](CEncodeConfig*, CEncodeMediaConfig* page) {
        m_sim->control().clearRequests(0);
        auto* rates = page->findChild<QComboBox*>("comboBoxBitRateExtra");
        // The items start at 1, so index 9 is 10 fps. The expected rates are 1/4, 1/2, 3/4, 1, 3/2
        // and 2 times 153, each cut down to a multiple of 32: 38 gives 32, 76 gives 64, 114 gives
        // 96, 153 gives 128, 229 gives 224 and 306 gives 288.
        page->findChild<QComboBox*>("comboBoxFPSExtra")->setCurrentIndex(9);
        // CIF at 10 fps, quality 4: nominal 153, so 32, 64, 96, 128, 224, 288.
        const QStringList expected{"32", "64", "96", "128", "224", "288"};
        if (!QTest::qWaitFor([&] { return itemTexts(rates) == expected; }, 30000))
            return "extra rates: " + itemTexts(rates).join(',');
        QStringList asked;
        for (const QJsonValue& v : m_sim->control().requests(0)) {
            const QJsonObject o = v.toObject();
            if (o.value("op").toString() == "bit-rate")
                asked << QStringLiteral("%1/%2/%3")
                             .arg(o.value("channel").toInt())
                             .arg(o.value("type").toInt())
                             .arg(int(o.value("frameChanged").toBool()));
        }
        return asked == QStringList{"1/1/1"} ? QString() : "asked: " + asked.join(',');
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// 720P, the largest main resolution: beside it the device allows QCIF only,
// which the capacity takes at 25; Apply is accepted.
void TstEncodeDevice::largestMainResolutionShrinksTheExtraList()
{
    ConfigSaveAnswers saved;
    const QString failure = withEncodeDialog([&](CEncodeConfig* host, CEncodeMediaConfig* page) {
        auto* extra = page->findChild<QComboBox*>("comboBoxResolutionExtra");
        if (itemTexts(extra) != QStringList{"CIF", "QCIF"})
            return "extra before: " + itemTexts(extra).join(',');
        // Index 3 has to be the 720P item of the emulator's main list; the stored word is checked
        // against code 11 at the end. The extra list changes only later, when the answer for the
        // main rates comes in, hence the wait.
        page->findChild<QComboBox*>("comboBoxResolutionMain")->setCurrentIndex(3);
        if (!QTest::qWaitFor([&] { return itemTexts(extra) == QStringList{"QCIF"}; }, 30000))
            return "extra after: " + itemTexts(extra).join(',');
        // The extra stream's rates, asked for after the adjustment, have come.
        if (!waitForEarlierRequests(m_device))
            return QStringLiteral("the library did not answer");
        // The pattern matches the main and the extra list. Each must hold one to six rates before
        // Apply, since an empty list would mean that an answer is still on its way.
        for (auto* box : page->findChildren<QComboBox*>(QRegularExpression("comboBoxBitRate.*")))
            if (box->count() > 6 || box->count() == 0)
                return box->objectName() + ": " + itemTexts(box).join(',');
        host->applyButton()->click();
        return QTest::qWaitFor([&] { return saved.count() == 1; }, 30000) &&
                       saved.at(0).at(3).toInt() == 1
                   ? QString()
                   : QStringLiteral("not accepted");
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The user chose only the main resolution. The extra stream's QCIF is the page's own
    // adjustment, and without it the device would refuse the save for its capacity.
    const QByteArray stored = m_sim->control().record(0, kChannel, ConfigType::EncodeMedia);
    QCOMPARE(word(stored, kChannel, MainStream, layout::kPartResolution), kResolution720P);
    QCOMPARE(word(stored, kChannel, ExtraStream, layout::kPartResolution), kCodeQCIF);
}

// A device whose capacity is below what the channels stream refuses the
// save; the page shows the base's refusal.
void TstEncodeDevice::settingAboveTheCapacityIsRefused()
{
    // The budget counts pixels a second. One CIF frame has 101376 pixels, so 1000 does not cover a
    // single frame of any stream. The emulator's control channel accepts such a record, while a
    // save with a changed capacity would be refused.
    QByteArray r = m_put;
    EncodeRecordView(r).setIntAt(layout::kTotalBudget, 1000);
    QVERIFY(m_sim->control().putRecord(0, kChannel, ConfigType::EncodeMedia, r));
    ConfigSaveAnswers saved;
    const QString failure = withEncodeDialog([&](CEncodeConfig* host, CEncodeMediaConfig*) {
        host->applyButton()->click();
        if (!QTest::qWaitFor([&] { return saved.count() == 1; }, 30000))
            return QStringLiteral("no answer");
        // The page hears of the answer after this test's spy.
        (void)QTest::qWaitFor(
            [] {
                // The result of this wait is dropped on purpose: the comparison after it decides,
                // and on failure it returns the text that was shown instead.
                return FancyMessageBox::instance()->text() == "Encode Save Config Invalid Param";
            },
            30000);
        return FancyMessageBox::instance()->text() == "Encode Save Config Invalid Param"
                   ? QString()
                   : "toast: " + FancyMessageBox::instance()->text();
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(m_sim->control().record(0, kChannel, ConfigType::EncodeMedia) == r);
}

// Each row changes one word of a record that is otherwise as stored, so the result, 1 for taken
// and -1 for refused, belongs to that word. Offsets are bytes from the start of the record.
void TstEncodeDevice::emulatorRefusals_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("result");
    const int main1 = layout::streamPartOffset(kChannel, 0);
    const int extra1 = layout::streamPartOffset(kChannel, 1);
    QTest::newRow("37: main H.265 not offered")
        << ConfigType::EncodeMedia << main1 + layout::kPartCompression << 8 << -1;
    QTest::newRow("37: extra D1 not offered")
        << ConfigType::EncodeMedia << extra1 + layout::kPartResolution << 0 << -1;
    QTest::newRow("37: quality 7")
        << ConfigType::EncodeMedia << main1 + layout::kPartQuality << 7 << -1;
    QTest::newRow("37: frame rate 26 of 25")
        << ConfigType::EncodeMedia << extra1 + layout::kPartFrameRate << 26 << -1;
    QTest::newRow("37: I-frame 13")
        << ConfigType::EncodeMedia << main1 + layout::kPartIFrameInterval << 13 << -1;
    QTest::newRow("37: stream control 2")
        << ConfigType::EncodeMedia << main1 + layout::kPartBitRateControl << 2 << -1;
    // Only the main word changes here, so the extra stream stays at CIF and the sum passes the
    // capacity. The page avoids this refusal by taking the extra stream down to QCIF.
    QTest::newRow("37: 720P and CIF above the capacity")
        << ConfigType::EncodeMedia << main1 + layout::kPartResolution << kResolution720P << -1;
    QTest::newRow("37: capacity raised")
        << ConfigType::EncodeMedia << int(layout::kTotalBudget) << INT32_MAX << -1;
    // The flag of code 5 lies 4 * 5 bytes into the table. What the main stream offers belongs to
    // the device, so a save may not switch it on.
    QTest::newRow("37: main resolution flag")
        << ConfigType::EncodeMedia << layout::kMainResolutionSupport + 4 * 5 << 1 << -1;
    // Unlike the main flags, the extra flags may change in a save, because the page rewrites them
    // itself when it fits the extra stream to a new main resolution.
    QTest::newRow("37: extra resolution flag: taken")
        << ConfigType::EncodeMedia << layout::kExtraResolutionSupport + 4 * kCodeQCIF << 0 << 1;
    QTest::newRow("37: main quality 6: taken")
        << ConfigType::EncodeMedia << main1 + layout::kPartQuality << 6 << 1;
    // The snapshot words: the first channel's main block.
    const int first = layout::streamPartOffset(0, 0);
    // The type 39 record keeps its settings in the first channel's main block, whichever channel
    // it is read for. The frame-rate word holds the interval there: a negative number is the
    // interval itself, so -300 stands for 300.
    QTest::newRow("39: interval -300: taken")
        << ConfigType::EncodeSnapShot << first + layout::kPartFrameRate << -300 << 1;
    QTest::newRow("39: interval 7")
        << ConfigType::EncodeSnapShot << first + layout::kPartFrameRate << 7 << -1;
    QTest::newRow("39: quality 0")
        << ConfigType::EncodeSnapShot << first + layout::kPartQuality << 0 << -1;
    // The snapshot defaults offer codes 0 to 4 only, so 19 lies outside the mask.
    QTest::newRow("39: size 19") << ConfigType::EncodeSnapShot << first + layout::kPartResolution
                                 << 19 << -1;
}

void TstEncodeDevice::emulatorRefusals()
{
    QFETCH(ConfigType, type);
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(int, result);
    // For type 37 this is the record init() put, with CIF on the main stream. init() does not
    // touch the type 39 record, so that one still has the emulator's defaults, which the next
    // block checks.
    const QByteArray stored = m_sim->control().record(0, kChannel, type);
    if (type == ConfigType::EncodeSnapShot) {
        // The snapshot defaults: sizes D1-QCIF, fallback D1-CIF, CIF, quality 4.
        QCOMPARE(word(stored, 0, MainStream, layout::kPartResolution), kCodeCIF);
        QCOMPARE(word(stored, 0, MainStream, layout::kPartQuality), 4);
        QByteArray copy = stored;
        // One bit for each code: 0x1f is codes 0 to 4, D1 to QCIF, and 0x0f is codes 0 to 3, D1 to
        // CIF.
        QCOMPARE(EncodeRecordView(copy).intAt(layout::kSnapshotResolutions), 0x1f);
        QCOMPARE(EncodeRecordView(copy).intAt(layout::kSnapshotFallback), 0x0f);
    }
    QByteArray changed = stored;
    // Written by raw offset, since some rows change words outside the stream blocks, such as the
    // capacity and the support flags.
    EncodeRecordView(changed).setIntAt(offset, value);
    // The library's result (1 success, -1 refused), what the device kept, and
    // the record put back.
    const QString failure = storeAndCompare(*m_sim, m_device, type, changed, result, kChannel);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The macro creates the QApplication that the widgets need. The moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstEncodeDevice)
#include "tst_encodedevice.moc"
