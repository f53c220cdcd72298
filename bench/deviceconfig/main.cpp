// Benchmark of the configuration window and its pages against a loopback
// emulator (offscreen): window shown -> function buttons on; each page's
// creation and first show -> ready (form filled, overlay gone; the dialogs
// create their pages when they show), later shows -> ready; Apply -> toast
// (every round, at least 21 rounds: the 95th percentile is one of many); and
// the resident memory a page costs. Registered pages are measured as built,
// the other record sizes through bare pages. The media encode page also: shown
// -> form and both bit-rate lists filled; a main-resolution change -> both
// lists refilled and the extra stream fitted. The overlay page is also measured
// as the general dialog brings it to the front: record and a fresh picture of
// the play window (showing the device's live video) -> picture shown and
// items placed.
// The host dialogs as the user meets them (DialogTimes.h): a function button
// pressed -> the dialog's first page painted with the device's record, each
// further tab chosen -> its page painted; the first time in this process apart
// from the later ones. And each dialog's first page in a fresh process (the
// benchmark started again for it alone), where nothing of the configuration
// window has been shown before.
//
//     QT_QPA_PLATFORM=offscreen build-rel/bin/bench_deviceconfig [rounds]
#include "DevsimProcess.h"
#include "DialogTimes.h"
#include "TestPlaySurface.h"
#include "core/CClient.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/encode/CEncodeMediaConfig.h"
#include "deviceconfig/general/CEncodeOverlayConfig.h"
#include "platform/QuitOnSignal.h"
#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);

// Processes events until `done` holds; false after the time-out, or at once when a
// signal asked the benchmark to end (it then cleans up as after a failure).
bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs || kova::platform::QuitOnSignal::signalled())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

double residentMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

struct Stats
{
    double median;
    double p95;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {0, 0};
    return {v[v.size() / 2], v[std::min(v.size() - 1, size_t(v.size() * 0.95))]};
}

QString row(const QString& what, const Stats& s)
{
    return QStringLiteral("%1  median %2 ms  p95 %3 ms")
        .arg(what, -44)
        .arg(s.median, 0, 'f', 2)
        .arg(s.p95, 0, 'f', 2);
}

// A figure a page does not have (a page without Apply): a dash, not a zero.
QString noRow(const QString& what)
{
    return QStringLiteral("%1  \u2013").arg(what, -44);
}

// "Media" relayed to the window as the encode dialog relays it.
bool benchMediaPage(CDeviceConfigWidget& window, long device, int rounds)
{
    window.onBindDeviceChannel(0, device, 0);
    QElapsedTimer created;
    created.start();
    auto* page =
        qobject_cast<CEncodeMediaConfig*>(PageRegistry::create(ConfigType::EncodeMedia, nullptr));
    if (!page) {
        out << "the media page is not registered\n";
        return false;
    }
    std::unique_ptr<CEncodeMediaConfig> owner(page);
    int answers = 0;
    QObject::connect(&window, &CDeviceConfigWidget::updateEncodeBitRateValue, page,
                     [&answers, page](int stream, char* values, int wanted) {
                         ++answers;
                         page->onUpdateEncodeBitRateValue(stream, values, wanted);
                     });
    QObject::connect(&window, &CDeviceConfigWidget::updateQualifiedRate, page,
                     &CEncodeMediaConfig::onUpdateQualifiedRate);
    QObject::connect(page, &CEncodeMediaConfig::getCodeStearmValue, &window,
                     &CDeviceConfigWidget::ongetCodeStearmValue);
    auto* mainRates = page->findChild<QComboBox*>(QStringLiteral("comboBoxBitRateMain"));
    auto* extraRates = page->findChild<QComboBox*>(QStringLiteral("comboBoxBitRateExtra"));
    auto* mainResolution = page->findChild<QComboBox*>(QStringLiteral("comboBoxResolutionMain"));
    auto* extraResolution = page->findChild<QComboBox*>(QStringLiteral("comboBoxResolutionExtra"));
    std::vector<double> shown, changed;
    double firstShown = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        page->show();
        if (!waitFor([&] {
                return page->isEnabled() && page->isLoaded() && mainRates->count() > 0 &&
                       extraRates->count() > 0;
            })) {
            out << "Media: never filled\n";
            return false;
        }
        if (i == 0)
            firstShown = created.nsecsElapsed() / 1e6;
        else
            shown.push_back(t.nsecsElapsed() / 1e6);
        // The largest main resolution (the extra list shrinks to QCIF), then D1.
        for (int index : {3, 0}) {
            answers = 0;
            t.restart();
            mainResolution->setCurrentIndex(index);
            if (!waitFor([&] { return answers >= 2 && extraResolution->count() > 0; })) {
                out << "Media: no refill after a main-resolution change\n";
                return false;
            }
            changed.push_back(t.nsecsElapsed() / 1e6);
        }
        page->hide();
        waitFor([] { return false; }, 5); // answers still under way land before the next show
    }
    out << "type 37 media page\n";
    out << "  "
        << QStringLiteral("%1  %2 ms")
               .arg(QStringLiteral("creation + first show -> lists filled"), -44)
               .arg(firstShown, 0, 'f', 2)
        << "\n";
    out << "  " << row(QStringLiteral("later shows -> form and both lists filled"), stats(shown))
        << "\n";
    out << "  "
        << row(QStringLiteral("main resolution changed -> lists refilled, extra fitted"),
               stats(changed))
        << "\n";
    return true;
}

// The configuration window's functions that open a host dialog.
const std::pair<int, const char*> kFunctions[] = {
    {CDeviceConfigWidget::General, "General"}, {CDeviceConfigWidget::Network, "Network"},
    {CDeviceConfigWidget::Encode, "Encode"},   {CDeviceConfigWidget::Alarm, "Alarm"},
    {CDeviceConfigWidget::Disk, "Disk"},       {CDeviceConfigWidget::System, "System"},
    {CDeviceConfigWidget::User, "User"},
};

// Adds the device of `key` and waits for its login; the device's id, or 0.
long logIn(const QByteArray& key)
{
    Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0);
    Telvo_DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceByID(key.constData(), &record);
    const long device = record.deviceId;
    Telvo_Client_ReadAllData(4, 0);
    const bool loggedIn = waitFor([device] {
        Telvo_DeviceInfoRecord r = {};
        return Telvo_Client_GetDeviceInfo(device, &r) > 0 && r.loginState == TELVO_LOGIN_OK;
    });
    return loggedIn ? device : 0;
}

// Shows the configuration window bound to the device; false when its function
// buttons did not come on.
bool showWindowFor(CDeviceConfigWidget& window, long device)
{
    window.onBindDeviceChannel(0, device, 0);
    window.show();
    QAbstractButton* general = window.panel()->buttons()->button(CDeviceConfigWidget::General);
    return waitFor([general] { return general->isEnabled(); });
}

// The benchmark started for one dialog alone: its first page in this fresh
// process. Prints "first page painted <ms>" or why not.
int firstPageInFreshProcess(int function, const QByteArray& key)
{
    TelvoTestEnvironment env(nullptr, 10000);
    CClient::Instance();
    FancyMessageBox::instance();
    const long device = logIn(key);
    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    if (device == 0 || !showWindowFor(window, device)) {
        out << "the device did not log in\n";
        return 1;
    }
    const DialogTimes t = timeDialog(window, function, false, 20000);
    if (!t.error.isEmpty() || t.ms.empty()) {
        out << t.error << "\n";
        return 1;
    }
    out << "first page painted " << QString::number(t.ms.front(), 'f', 2) << "\n";
    out.flush();
    Telvo_Client_UnInit();
    return 0;
}

// Each dialog's first page in a fresh process, one process after the other.
void benchFreshProcesses(const QByteArray& key)
{
    out << "First page of each dialog in a fresh process (button -> page painted with its "
           "record)\n";
    for (const auto& [function, name] : kFunctions) {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--first"), QString::number(function), QString::fromUtf8(key)});
        waitFor([&child] { return child.state() == QProcess::NotRunning; }, 120000);
        const QString output = QString::fromLocal8Bit(child.readAll());
        const int at = output.indexOf(QStringLiteral("first page painted "));
        out << "  " << QStringLiteral("%1").arg(QString::fromLatin1(name), -8)
            << (at >= 0 ? output.mid(at + 19).section(QLatin1Char('\n'), 0, 0) + " ms"
                        : QStringLiteral("failed: ") + output.trimmed().right(200))
            << "\n";
        out.flush();
    }
}

// Each dialog opened `rounds` times by its button in this process, every tab
// chosen in turn: the first opening (its pages made) apart from the later ones.
bool benchHostDialogs(CDeviceConfigWidget& window, long device, int rounds)
{
    out << "Host dialogs: button -> first page painted with its record, tab chosen -> page "
           "painted; "
        << rounds << " openings each\n";
    if (!showWindowFor(window, device)) {
        out << "the function buttons did not come on\n";
        return false;
    }
    std::vector<double> allFirst, allLater;
    for (const auto& [function, name] : kFunctions) {
        std::vector<DialogTimes> runs;
        for (int i = 0; i < rounds; ++i) {
            runs.push_back(timeDialog(window, function, true, 20000));
            if (!runs.back().error.isEmpty()) {
                out << name << ": " << runs.back().error << "\n";
                return false;
            }
        }
        const DialogTimes& first = runs.front();
        out << QString::fromLatin1(name) << " (\"" << first.title << "\")\n";
        for (int tab = 0; tab < first.tabs.size(); ++tab) {
            std::vector<double> later;
            for (size_t r = 1; r < runs.size(); ++r)
                if (size_t(tab) < runs[r].ms.size())
                    later.push_back(runs[r].ms[size_t(tab)]);
            allFirst.push_back(first.ms[size_t(tab)]);
            allLater.insert(allLater.end(), later.begin(), later.end());
            const QString what = (tab == 0 ? QStringLiteral("button -> \"%1\" painted")
                                           : QStringLiteral("tab -> \"%1\" painted"))
                                     .arg(first.tabs[tab]);
            out << "  " << row(what, stats(later)) << "  first "
                << QString::number(first.ms[size_t(tab)], 'f', 2) << " ms\n";
        }
    }
    const Stats firsts = stats(allFirst);
    out << row(QStringLiteral("all dialog pages, later openings"), stats(allLater)) << "\n";
    out << QStringLiteral("%1  median %2 ms  slowest %3 ms")
               .arg(QStringLiteral("all dialog pages, first opening"), -44)
               .arg(firsts.median, 0, 'f', 2)
               .arg(*std::max_element(allFirst.begin(), allFirst.end()), 0, 'f', 2)
        << "\n";
    window.hide();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    registerAllConfigPages();
    QApplication app(argc, argv);
    out.setCodec("UTF-8");
    kova::platform::QuitOnSignal quitOnSignal([] {});
    if (argc == 4 && QByteArray(argv[1]) == "--first")
        return firstPageInFreshProcess(QByteArray(argv[2]).toInt(), QByteArray(argv[3]));
    // At least 21 rounds: the 95th percentile is then not the slowest one.
    constexpr int kMinRounds = 21;
    const int rounds = std::max(kMinRounds, argc > 1 ? QByteArray(argv[1]).toInt() : 41);
    DevsimProcess sim(DevsimOptions(1, 1));
    if (!sim.start()) {
        out << "cannot start kova-devsim: " << sim.errorString() << "\n";
        return 1;
    }
    TelvoTestEnvironment env(&sim, 10000);
    CClient::Instance();
    FancyMessageBox::instance();
    const QByteArray key = sim.addressKey(0).toUtf8();
    const long device = logIn(key);
    if (device == 0) {
        out << "the device did not log in\n";
        return 1;
    }

    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    QAbstractButton* general = window.panel()->buttons()->button(18);
    std::vector<double> buttonsOn;
    for (int i = 0; i < rounds; ++i) {
        window.onBindDeviceChannel(i % 2, device, 0); // a new binding: buttons off again
        QElapsedTimer t;
        t.start();
        window.show();
        if (!waitFor([general] { return general->isEnabled(); })) {
            out << "the function buttons did not come on\n";
            return 1;
        }
        buttonsOn.push_back(t.nsecsElapsed() / 1e6);
        window.hide();
    }
    out << row(QStringLiteral("window shown -> buttons on"), stats(buttonsOn)) << "\n";
    if (!benchHostDialogs(window, device, std::min(rounds, 11)))
        return 1;

    // Registered pages, then bare pages over the range of record sizes.
    std::vector<ConfigType> types;
    for (const PageRegistry::Entry& e : PageRegistry::pages())
        types.push_back(e.type);
    for (ConfigType t : {ConfigType::NetPhoneMultiMediaMsg, ConfigType::NetTCPIP,
                         ConfigType::VDMotionDetect, ConfigType::EncodeOverlay,
                         ConfigType::UserManager, ConfigType::Unrequested, ConfigType::EncodeMedia})
        if (std::find(types.begin(), types.end(), t) == types.end())
            types.push_back(t);

    std::vector<double> allLater, allFirst;
    for (ConfigType type : types) {
        const double before = residentMB();
        // The first show is timed from the page's creation on.
        QElapsedTimer created;
        created.start();
        CConfigPageBase* made = PageRegistry::create(type, nullptr);
        std::unique_ptr<CConfigPageBase> page(made ? made : new CBarePage(type));
        const QString name = QStringLiteral("type %1 (%2 B, %3)")
                                 .arg(kova::wire::code(type))
                                 .arg(page->recordSize())
                                 .arg(made ? QString::fromLatin1(page->metaObject()->className())
                                           : QStringLiteral("bare"));
        // Apply -> toast, for the pages that save a setting: the system
        // version and the device log are read-only, a disk save is a
        // storage command.
        const bool saves = type != ConfigType::SystemVersion && type != ConfigType::LogInfoDevice &&
                           type != ConfigType::Disk;
        std::vector<double> first, later, apply;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer t;
            t.start();
            page->show();
            if (!waitFor([&page] { return page->isEnabled(); })) {
                out << name << ": never ready\n";
                return 1;
            }
            if (i == 0)
                first.push_back(created.nsecsElapsed() / 1e6);
            else
                later.push_back(t.nsecsElapsed() / 1e6);
            if (saves) {
                FancyMessageBox::instance()->clear();
                t.restart();
                page->onSaveConfig();
                if (!waitFor([] { return !FancyMessageBox::instance()->text().isEmpty(); })) {
                    out << name << ": no save toast\n";
                    return 1;
                }
                apply.push_back(t.nsecsElapsed() / 1e6);
            }
            page->hide();
        }
        const double after = residentMB();
        allLater.insert(allLater.end(), later.begin(), later.end());
        allFirst.insert(allFirst.end(), first.begin(), first.end());
        out << name << "\n";
        out << "  "
            << QStringLiteral("%1  %2 ms")
                   .arg(QStringLiteral("creation + first show -> ready"), -44)
                   .arg(first.front(), 0, 'f', 2)
            << "\n";
        out << "  " << row(QStringLiteral("later shows -> ready"), stats(later)) << "\n";
        const QString applyRow = QStringLiteral("Apply -> toast (%1 times)").arg(apply.size());
        out << "  "
            << (saves ? row(applyRow, stats(apply)) : noRow(QStringLiteral("Apply -> toast")))
            << "\n";
        out << "  resident memory of the page: " << QString::number(after - before, 'f', 1)
            << " MB\n";
    }
    out << row(QStringLiteral("all pages, later shows -> ready"), stats(allLater)) << "\n";
    const Stats firsts = stats(allFirst);
    out << QStringLiteral("%1  median %2 ms  slowest %3 ms (target <= 100 ms each)")
               .arg(QStringLiteral("all pages, creation + first show -> ready"), -44)
               .arg(firsts.median, 0, 'f', 2)
               .arg(*std::max_element(allFirst.begin(), allFirst.end()), 0, 'f', 2)
        << "\n";
    if (!benchMediaPage(window, device, rounds))
        return 1;

    // Overlay to the front: the record and a picture of play window 0.
    TestPlaySurface surface;
    surface.show();
    Telvo_Client_CreatePlayWindow(0, surface.handle(), 0);
    Telvo_Client_StartPreview(0, 0);
    if (!waitFor([&surface] { return surface.presentedCount() > 0; }, 30000)) {
        out << "the play window shows no video\n";
        return 1;
    }
    window.onBindDeviceChannel(0, device, 0);
    CEncodeOverlayConfig overlay;
    overlay.resize(678, 442);
    QObject::connect(&window, &CDeviceConfigWidget::updateCapturePic, &overlay,
                     &CEncodeOverlayConfig::onUpdateCapturePic);
    auto* picture = overlay.findChild<QLabel*>(QStringLiteral("Video"));
    std::vector<double> front, overlayApply;
    for (int i = 0; i < rounds; ++i) {
        picture->clear();
        QElapsedTimer t;
        t.start();
        overlay.show();
        window.onCatchPicture();
        if (!waitFor([&] {
                return overlay.isEnabled() && overlay.titleItem(1) &&
                       !picture->pixmap(Qt::ReturnByValue).isNull();
            })) {
            out << "overlay: no picture or no titles\n";
            return 1;
        }
        front.push_back(t.nsecsElapsed() / 1e6);
        FancyMessageBox::instance()->clear();
        t.restart();
        overlay.onSaveConfig();
        if (!waitFor([] { return !FancyMessageBox::instance()->text().isEmpty(); })) {
            out << "overlay: no save toast\n";
            return 1;
        }
        overlayApply.push_back(t.nsecsElapsed() / 1e6);
        overlay.hide();
    }
    out << "Overlay page in the general dialog\n";
    out << "  " << row(QStringLiteral("to the front -> picture shown, items placed"), stats(front))
        << "\n";
    out << "  " << row(QStringLiteral("Apply -> toast"), stats(overlayApply)) << "\n";
    benchFreshProcesses(key);
    Telvo_Client_UnInit();
    return 0;
}
