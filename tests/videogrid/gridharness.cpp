// kova-gridharness: a live video grid for looking at by hand. Starts an
// emulator of its own with 36 cameras, hands the 40 play windows of a
// CVideoWnd to the device library and shows 1 to 36 panes of their live
// video; the box at the top changes the number of panes. Ended by Ctrl+C or
// a signal, it stops its emulator and removes its folders as on a normal exit.
//
// Usage: kova-gridharness [panes] [main|extra]   (default 16, extra)
#include "DevsimProcess.h"
#include "platform/QuitOnSignal.h"
#include "telvo/TelvoClient.h"
#include "videogrid/CVideoWnd.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int kCameras = 36;
constexpr int kPlayWindows = 40;

void onLibraryEvent(int, int, long, int, int, void*, intptr_t, int, void*) {}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kova::platform::QuitOnSignal quitOnSignal;
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const int panes = qBound(1, args.value(1, QStringLiteral("16")).toInt(), kCameras);
    const int stream = args.value(2) == QLatin1String("main") ? 0 : 1;

    DevsimProcess sim(DevsimOptions(kCameras, 1));
    if (!sim.start()) {
        err << "cannot start kova-devsim: " << sim.errorString() << "\n";
        return 1;
    }
    TelvoTestEnvironment env(&sim);
    Telvo_Client_Init(0, &onLibraryEvent, nullptr);
    for (int i = 0; i < kCameras; ++i)
        Telvo_Client_AddDeviceByID(sim.addressKey(i).toUtf8().constData(), "admin", "", 0, "", 0);
    Telvo_Client_ReadAllData(kCameras, 0);

    QWidget top;
    top.setWindowTitle(QStringLiteral("KOVA grid harness"));
    auto* layout = new QVBoxLayout(&top);
    auto* bar = new QWidget(&top);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(new QLabel(QStringLiteral("Panes"), bar));
    auto* count = new QComboBox(bar);
    for (int n : {1, 4, 5, 6, 8, 9, 13, 16, 20, 22, 25, 27, 33, 36})
        count->addItem(QString::number(n), n);
    barLayout->addWidget(count);
    barLayout->addStretch();
    layout->addWidget(bar);
    auto* grid = new CVideoWnd(&top);
    grid->setupWindows(0, kPlayWindows, 5, false);
    layout->addWidget(grid, 1);
    QObject::connect(
        count, QOverload<int>::of(&QComboBox::currentIndexChanged), grid,
        [grid, count](int index) { grid->SetShowWndNum(count->itemData(index).toInt()); });
    const int start = count->findData(panes);
    grid->SetShowWndNum(panes);
    if (start >= 0)
        count->setCurrentIndex(start);
    top.resize(1280, 800);
    top.show();

    for (int i = 0; i < kPlayWindows; ++i)
        Telvo_Client_CreatePlayWindow(i, grid->getWndHandle(i), 0);
    for (int i = 0; i < kCameras; ++i)
        Telvo_Client_StartPreview(i, stream);
    QTextStream(stdout) << "kova-gridharness: ready" << Qt::endl;

    const int rc = app.exec();
    Telvo_Client_UnInit();
    return rc;
}
