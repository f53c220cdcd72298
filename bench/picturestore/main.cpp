// Benchmark: the image manager over a picture store of 200,000 pictures taken over a
// year on 36 channels. Times a day's and a month's search ("All Channel", all types)
// from the dialog's search until its table is filled, and prints the median and the
// worst run of each.
//
//     bench_picturestore [runs per kind, default 12]
#include "DevsimProcess.h"
#include "core/CClient.h"
#include "core/Settings.h"
#include "platform/QuitOnSignal.h"
#include "telvo/TelvoClient.h"
#include "telvo/src/TelvoDebug.h"
#include "tools/CImageCaputure.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kPictures = 200000;
constexpr int kChannels = 36;
constexpr int kYear = 2025;

// Fills the store in batches and gives up at the first batch that is not taken whole; the batches
// before it stay stored. The fixed seed makes a repeated run draw the same sequence of channels,
// kinds and times.
bool fillStore(QTextStream& out)
{
    const qint64 start = QDateTime(QDate(kYear, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    // Midnight of the next New Year, local time. The distribution includes both its ends, hence
    // end - 1: the latest picture falls on 31 December at 23:59:59.
    const qint64 end = QDateTime(QDate(kYear + 1, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    std::mt19937_64 random(20260101);
    std::uniform_int_distribution<qint64> when(start, end - 1);
    std::uniform_int_distribution<int> channel(1, kChannels);
    std::uniform_int_distribution<int> kind(1, 6);
    // Has to divide kPictures: 200,000 / 10,000 gives 20 full batches, while a remainder would
    // store more pictures than kPictures says.
    constexpr int kBatch = 10000;
    std::vector<Telvo_PictureInfo> batch(kBatch);
    std::vector<int64_t> times(kBatch);
    QElapsedTimer timer;
    timer.start();
    for (int done = 0; done < kPictures; done += kBatch) {
        for (int i = 0; i < kBatch; ++i) {
            Telvo_PictureInfo& p = batch[size_t(i)];
            // The entries are reused by every batch. Zeroing also ends the path below: strncpy
            // writes at most sizeof p.path - 1 bytes, so the last one stays 0 even when a path is
            // cut.
            std::memset(&p, 0, sizeof p);
            p.channel = channel(random);
            p.kind = kind(random);
            std::strcpy(p.deviceName, "DevSim-01");
            const QByteArray path = QStringLiteral("/srv/kova/Capture/ch%1_%2.jpg")
                                        .arg(p.channel)
                                        .arg(done + i)
                                        .toUtf8();
            std::strncpy(p.path, path.constData(), sizeof p.path - 1);
            times[size_t(i)] = when(random);
        }
        if (Telvo_Debug_StorePictures(batch.data(), times.data(), kBatch) != kBatch)
            return false;
    }
    out << kPictures << " pictures stored in " << timer.elapsed() << " ms\n";
    return true;
}

// Times are in milliseconds; rows is the average per run, rounded down.
struct Figures
{
    double median = 0;
    double worst = 0;
    int rows = 0;
    double queryMedian = 0; // of which the library's query (CClient::queryLocalPictures)
};

// Setting the box and the date stays outside the timed part, as does counting the rows. Needs runs
// of at least 1, as the row total is divided by it.
Figures measure(CImageCaputure& dialog, bool monthly, int runs)
{
    dialog.monthlyBox()->setChecked(monthly);
    std::vector<double> times;
    std::vector<double> queries;
    int rows = 0;
    // Steps of 29 days share no factor with 365, so a day comes back only after 365 runs: run 13
    // gives 377 % 365 = 12, 13 January. In a monthly search run 13 gives month 2.
    for (int run = 0; run < runs && !kova::platform::QuitOnSignal::signalled(); ++run) {
        // Days spread over the year; months in turn.
        const QDate day =
            monthly ? QDate(kYear, 1 + run % 12, 15) : QDate(kYear, 1, 1).addDays((run * 29) % 365);
        dialog.dateEdit()->setDate(day);
        QElapsedTimer timer;
        timer.start();
        dialog.onCImageCaputureSearch();
        QApplication::processEvents(); // the table takes the new rows
        times.push_back(timer.nsecsElapsed() / 1e6);
        rows += dialog.model()->rowCount();

        QVector<Telvo_PictureInfo> pictures;
        QElapsedTimer query;
        // Timed apart, after the dialog has searched the same period, so this is not the first
        // query for it.
        query.start();
        CClient::Instance()->queryLocalPictures(0, day, pictures, monthly, 0);
        queries.push_back(query.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::sort(queries.begin(), queries.end());
    // With 12 runs the median is element 6, the seventh smallest; the two middle values are not
    // averaged.
    return {times[times.size() / 2], times.back(), rows / runs, queries[queries.size() / 2]};
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin when constructed. A value
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Ended by a signal, it stops measuring and cleans up.
    kova::platform::QuitOnSignal quitOnSignal([] {});
    QTextStream out(stdout);
    // Text that is not a number converts to 0 and so becomes one run.
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 12;

    // Declared before env and the dialog, so it is destroyed after them and the folder exists as
    // long as they do.
    QTemporaryDir programFolder;
    overrideProgramDir(programFolder.path());
    TelvoTestEnvironment env; // the library's data folder of its own
    FancyMessageBox::instance();
    CClient::Instance();
    if (!fillStore(out)) {
        out << "cannot fill the picture store\n";
        return 1;
    }

    CImageCaputure dialog;
    dialog.channelBox()->setCurrentIndex(0); // All Channel
    dialog.typeBox()->setCurrentIndex(0);    // All
    dialog.show();
    QApplication::processEvents();
    // Searches 1 and 30 January, the first two days of the measured day runs as well; the figures
    // are dropped.
    measure(dialog, false, 2); // warm-up

    const Figures day = measure(dialog, false, runs);
    const Figures month = measure(dialog, true, runs);
    // A signal cuts the loops short, so the figures would not cover the number of runs printed
    // with them; none are printed.
    if (kova::platform::QuitOnSignal::signalled()) {
        CClient::Uninstance();
        return 1;
    }
    out << "day search:   median " << day.median << " ms, worst " << day.worst << " ms, about "
        << day.rows << " rows (" << runs << " runs); the store's query alone: median "
        << day.queryMedian << " ms\n";
    out << "month search: median " << month.median << " ms, worst " << month.worst << " ms, about "
        << month.rows << " rows (" << runs << " runs); the store's query alone: median "
        << month.queryMedian << " ms\n";
    out.flush();
    dialog.hide();
    CClient::Uninstance();
    return 0;
}
