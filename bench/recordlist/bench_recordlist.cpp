// Benchmark of the record list ("PlayFile Backup") as it fills, against the emulator:
// five one-channel recorders, one day of short motion and regular records, none on
// the first channel and 500, 1,000, 2,000 and 4,000 on the others. The dialog is shown
// (with the program's style sheet) and switched from the empty channel to each of the
// others, as the operator chooses a channel; printed per channel:
//  - the fill: the choice until the list holds its rows, and the rows shown their
//    buttons (the program does nothing else meanwhile), and until the view has laid
//    itself out and painted;
//  - the reference: the same query through CClient with the same rows appended to a
//    model of the same columns that no view shows, so without the operation cells;
//  - the fill over the reference;
//  - the choice of the empty channel after it (the list cleared).
//
// Usage: bench_recordlist [runs (5)]
#include "DevsimProcess.h"
#include "app/StartUp.h"
#include "core/CClient.h"
#include "core/Settings.h"
#include "platform/QuitOnSignal.h"
#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackRecordListDlg.h"
#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

QTextStream out(stdout);

const int kRecords[] = {0, 500, 1000, 2000, 4000}; // per channel
constexpr int kChannels = int(std::size(kRecords));

bool signalled()
{
    return kova::platform::QuitOnSignal::signalled();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString figures(const std::vector<double>& v)
{
    return QString("%1 ms (%2-%3)")
        .arg(median(v), 0, 'f', 1)
        .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
        .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 1);
}

// 20-second records 20 s apart from 00:01, motion alarms and now and then a regular one,
// in the emulator's recordings file of each device (it must not run).
bool seed(const DevsimProcess& sim, const QDate& day)
{
    const qint64 midnight = QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
    for (int device = 0; device < kChannels; ++device) {
        QJsonArray records;
        for (int i = 0; i < kRecords[device]; ++i) {
            const qint64 begin = midnight + 60 + i * 20;
            records.append(QJsonObject{{"channel", 0},
                                       {"type", i % 5 == 0 ? 3 : 2},
                                       {"begin", begin},
                                       {"end", begin + 15 + i % 5},
                                       {"sizeKb", 900 + i % 700}});
        }
        const QString folder = sim.stateDir() + "/" + sim.serial(device);
        QDir().mkpath(folder);
        QFile f(folder + "/recordings.json");
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QJsonDocument(records).toJson(QJsonDocument::Compact));
    }
    return true;
}

// The reference row: the list's own texts and roles, no operation cell.
void appendRow(QStandardItemModel& model, const Telvo_RecordInfo& record)
{
    model.appendRow(CPlaybackRecordList::rowItems(record, 0));
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool run(int runs, const QDate& day)
{
    CClient* client = CClient::Instance();
    CPlaybackRecordListDlg dialog;
    dialog.resize(780, 400);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        out << "the dialog did not show\n";
        return false;
    }
    dialog.prepare(day);
    if (dialog.channelBox()->count() != kChannels) {
        out << "channels listed: " << dialog.channelBox()->count() << "\n";
        return false;
    }
    CPlaybackRecordList* list = dialog.recordList();
    QStandardItemModel reference(0, 6);
    std::vector<std::vector<double>> filled(kChannels), shown(kChannels), alone(kChannels),
        cleared(kChannels);
    for (int r = 0; r < runs && !signalled(); ++r) {
        for (int channel = 1; channel < kChannels && !signalled(); ++channel) {
            settle();
            QElapsedTimer t;
            t.start();
            dialog.channelBox()->setCurrentIndex(channel);
            filled[size_t(channel)].push_back(t.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents(); // the view's layout and paint
            shown[size_t(channel)].push_back(t.nsecsElapsed() / 1e6);
            if (list->model()->rowCount() != kRecords[channel] ||
                !list->operationButton(0, CPlaybackRecordList::Convert)->isVisible()) {
                out << "channel " << channel + 1 << ": " << list->model()->rowCount()
                    << " rows, expected " << kRecords[channel] << " with their buttons\n";
                return false;
            }
            settle();
            t.start();
            dialog.channelBox()->setCurrentIndex(0);
            settle();
            cleared[size_t(channel)].push_back(t.nsecsElapsed() / 1e6);

            // The reference: the list hears nothing meanwhile.
            QObject::disconnect(client, &CClient::sig_queryRecordResult, list,
                                &CPlaybackRecordList::onRecordSearched);
            const auto connection = QObject::connect(
                client, &CClient::sig_queryRecordResult, &reference,
                [&reference](Telvo_RecordInfo record) { appendRow(reference, record); });
            reference.removeRows(0, reference.rowCount());
            t.start();
            client->queryRecordByDate(channel, day);
            alone[size_t(channel)].push_back(t.nsecsElapsed() / 1e6);
            QObject::disconnect(connection);
            QObject::connect(client, &CClient::sig_queryRecordResult, list,
                             &CPlaybackRecordList::onRecordSearched);
            if (reference.rowCount() != kRecords[channel]) {
                out << "reference: " << reference.rowCount() << " rows\n";
                return false;
            }
        }
    }
    if (signalled())
        return false;
    out << "record list filled for one channel-day, medians of " << runs
        << " runs (fastest-slowest):\n";
    for (int channel = 1; channel < kChannels; ++channel) {
        const size_t c = size_t(channel);
        out << QString("%1 records: filled %2, laid out and painted %3; reference (model "
                       "alone) %4; ratio %5; cleared %6\n")
                   .arg(kRecords[channel], 4)
                   .arg(figures(filled[c]))
                   .arg(figures(shown[c]))
                   .arg(figures(alone[c]))
                   .arg(median(shown[c]) / median(alone[c]), 0, 'f', 1)
                   .arg(figures(cleared[c]));
        out.flush();
    }
    out << "target: 4000 records laid out and painted under 500 ms\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kova::platform::QuitOnSignal quitOnSignal([] {});
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    // A program folder of the benchmark's own, with the program's skin.
    QTemporaryDir programDir;
    QFile::link(QCoreApplication::applicationDirPath() + "/skin", programDir.filePath("skin"));
    overrideProgramDir(programDir.path());
    applyStyleSheet();

    const QDate day = QDate::currentDate().addDays(-2);
    DevsimProcess sim(DevsimOptions(kChannels, 1));
    if (!sim.start() || (sim.stop(), !seed(sim, day)) || !sim.start()) {
        out << "cannot prepare kova-devsim: " << sim.errorString() << "\n";
        return 1;
    }
    TelvoTestEnvironment env(&sim, 10000);
    CClient* client = CClient::Instance();
    FancyMessageBox::instance();
    for (int i = 0; i < kChannels; ++i) {
        if (client->addDevice(sim.deviceKey(i), QStringLiteral("admin"), QString(), 0, QString()) <=
            0) {
            out << "device " << i << " not added\n";
            return 1;
        }
    }
    int expected = 0;
    for (int n : kRecords)
        expected += n;
    QElapsedTimer wait;
    wait.start();
    while (client->countRecordByDate(day) < expected) {
        if (wait.elapsed() > 120000 || signalled()) {
            out << "the record index did not fill: " << client->countRecordByDate(day) << " of "
                << expected << "\n";
            return 1;
        }
        (void)QTest::qWaitFor(signalled, 200);
    }
    const bool ok = run(runs, day);
    CClient::Uninstance();
    overrideProgramDir(QString());
    return ok ? 0 : 1;
}
