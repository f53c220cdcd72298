// Benchmark of the configuration window and its pages against a loopback
// emulator (offscreen): window shown -> function buttons on; each page's first
// and later shows -> ready (form filled, overlay gone); Apply -> toast; and
// the resident memory a page costs. Registered pages are measured as built,
// the other record sizes through bare pages.
//
//     QT_QPA_PLATFORM=offscreen build-rel/bin/bench_deviceconfig [rounds]
#include "DevsimProcess.h"
#include "core/CClient.h"
#include "core/FancyMessageBox.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/alarm/AlarmPages.h"
#include "deviceconfig/alarmio/AlarmIoPages.h"
#include "deviceconfig/encode/EncodePages.h"
#include "deviceconfig/general/GeneralPages.h"
#include "deviceconfig/network/NetworkPages.h"
#include "telvo/TelvoClient.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);

// Processes events until `done` holds; false after the time-out.
bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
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

} // namespace

int main(int argc, char** argv)
{
    registerAlarmPages();
    registerAlarmIoPages();
    registerGeneralPages();
    registerEncodePages();
    QApplication app(argc, argv);
    registerNetworkPages();
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 41;
    DevsimProcess sim(DevsimOptions(1, 1));
    if (!sim.start()) {
        out << "cannot start kova-devsim: " << sim.errorString() << "\n";
        return 1;
    }
    TelvoTestEnvironment env(&sim, 10000);
    CClient::Instance();
    FancyMessageBox::instance();
    const QByteArray key = sim.addressKey(0).toUtf8();
    Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0);
    Telvo_DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceByID(key.constData(), &record);
    const long device = record.deviceId;
    Telvo_Client_ReadAllData(4, 0);
    if (!waitFor([device] {
            Telvo_DeviceInfoRecord r = {};
            return Telvo_Client_GetDeviceInfo(device, &r) > 0 && r.loginState == TELVO_LOGIN_OK;
        })) {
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

    // Registered pages, then bare pages over the range of record sizes.
    std::vector<int> types;
    for (const PageRegistry::Entry& e : PageRegistry::pages())
        types.push_back(e.type);
    for (int t : {25, 2, 43, 38, 50, 59, 37})
        if (std::find(types.begin(), types.end(), t) == types.end())
            types.push_back(t);

    std::vector<double> allLater;
    for (int type : types) {
        const double before = residentMB();
        CConfigPageBase* made = PageRegistry::create(type, nullptr);
        std::unique_ptr<CConfigPageBase> page(made ? made : new CBarePage(type));
        const QString name = QStringLiteral("type %1 (%2 B, %3)")
                                 .arg(type)
                                 .arg(page->recordSize())
                                 .arg(made ? QString::fromLatin1(page->metaObject()->className())
                                           : QStringLiteral("bare"));
        std::vector<double> first, later, apply;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer t;
            t.start();
            page->show();
            if (!waitFor([&page] { return page->isEnabled(); })) {
                out << name << ": never ready\n";
                return 1;
            }
            (i == 0 ? first : later).push_back(t.nsecsElapsed() / 1e6);
            if (i < 5) { // Apply -> toast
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
        out << name << "\n";
        out << "  " << row(QStringLiteral("first show -> ready"), stats(first)) << "\n";
        out << "  " << row(QStringLiteral("later shows -> ready"), stats(later)) << "\n";
        out << "  " << row(QStringLiteral("Apply -> toast"), stats(apply)) << "\n";
        out << "  resident memory of the page: " << QString::number(after - before, 'f', 1)
            << " MB\n";
    }
    out << row(QStringLiteral("all pages, later shows -> ready"), stats(allLater)) << "\n";
    Telvo_Client_UnInit();
    return 0;
}
