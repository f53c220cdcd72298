// kova-pageharness: one configuration page in the network dialog's frame, for
// looking at by hand. Starts an emulator of its own with one device, logs it
// in, binds a configuration window to it, wires the dialog's relays (access
// point search, PMS clear, mail test) and shows the page as the only tab.
// Every save result is printed with the bytes of the emulator's stored record
// that changed. Ended by Ctrl+C or a signal, it stops its emulator and removes
// its folders as on a normal exit.
//
// Usage: kova-pageharness <type>     kova-pageharness --help lists the types.
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "widgets/FancyMessageBox.h"

#include "../DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "platform/QuitOnSignal.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

void printTypes()
{
    out() << "Usage: kova-pageharness <type>\n"
             "Shows the configuration page of <type> in the network dialog's frame against an\n"
             "emulator of its own. Types:\n";
    std::vector<PageRegistry::Entry> pages = PageRegistry::pages();
    std::sort(
        pages.begin(), pages.end(),
        [](const PageRegistry::Entry& a, const PageRegistry::Entry& b) { return a.type < b.type; });
    for (const PageRegistry::Entry& e : pages)
        out() << QStringLiteral("  %1  %2\n")
                     .arg(kova::wire::code(e.type), 2)
                     .arg(QLatin1String(e.pageClass));
    out().flush();
}

// "offset..end" ranges of the bytes that differ.
QString changedRanges(const QByteArray& before, const QByteArray& after)
{
    QStringList ranges;
    const int n = qMin(before.size(), after.size());
    for (int i = 0; i < n; ++i) {
        if (before[i] == after[i])
            continue;
        int end = i;
        while (end + 1 < n && before[end + 1] != after[end + 1])
            ++end;
        ranges << (end == i ? QString::number(i) : QStringLiteral("%1..%2").arg(i).arg(end));
        i = end;
    }
    return ranges.isEmpty() ? QStringLiteral("none") : ranges.join(QLatin1String(", "));
}

} // namespace

int main(int argc, char** argv)
{
    registerAllConfigPages();
    // The type is read before the display is opened, so --help needs none.
    const QString arg = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    bool isNumber = false;
    const ConfigType type = kova::wire::configTypeOf(arg.toInt(&isNumber));
    if (!isNumber || !PageRegistry::isRegistered(type)) {
        printTypes();
        return arg == QLatin1String("--help") || arg == QLatin1String("-h") ? 0 : 2;
    }
    QApplication app(argc, argv);
    kova::platform::QuitOnSignal quitOnSignal;

    DevsimProcess sim(DevsimOptions(1, 1));
    if (!sim.start()) {
        QTextStream(stderr) << "cannot start kova-devsim: " << sim.errorString() << "\n";
        return 1;
    }
    TelvoTestEnvironment env(&sim, 5000);
    const long device = loginEmulatedDevice(sim, 0);
    if (device <= 0) {
        QTextStream(stderr) << "the emulated device did not log in\n";
        return 1;
    }
    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    window.onBindDeviceChannel(0, device, 0);

    QByteArray stored = sim.control().record(0, 0, type);
    QObject::connect(CClient::Instance(), &CClient::deviceConfigSaved, &app,
                     [&](long, int, ConfigType savedType, int result) {
                         const QByteArray now = sim.control().record(0, 0, type);
                         out() << "saved type " << kova::wire::code(savedType) << ": result "
                               << result << "; stored bytes changed: " << changedRanges(stored, now)
                               << "\n";
                         out().flush();
                         stored = now;
                     });
    // The toast's texts, printed as they appear.
    QTimer toastWatch;
    QString lastToast;
    QObject::connect(&toastWatch, &QTimer::timeout, &app, [&lastToast] {
        FancyMessageBox* toast = FancyMessageBox::instance();
        if (!toast->isVisible()) {
            lastToast.clear();
        } else if (toast->text() != lastToast) {
            lastToast = toast->text();
            out() << "message: " << lastToast << "\n";
            out().flush();
        }
    });
    toastWatch.start(100);

    CNetworkConfig host(nullptr, type);
    window.wireNetworkRelays(&host);
    QObject::connect(&host, &QDialog::finished, &app, &QApplication::quit);
    host.show();
    out() << "kova-pageharness: ready" << Qt::endl;
    const int rc = app.exec();
    Telvo_Client_UnInit();
    return rc;
}
