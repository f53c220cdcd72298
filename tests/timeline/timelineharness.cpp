// kova-timelineharness: the playback time line, date picker and channel bar with a
// made-up day and made-up record counts, for checks by hand until the playback dialog
// shows them. The box at the top changes the number of rows; the zoom buttons and
// slider step the zoom as the playback dialog's will. Released times, picked days and
// chosen channels are printed. Ended by Ctrl+C or a signal, it removes its data
// folder as on a normal exit.
//
// Usage: kova-timelineharness [rows]   (default 4)
#include "GeneratedDay.h"
#include "TimeLineHarnessWindow.h"

#include "core/CClient.h"
#include "platform/QuitOnSignal.h"
#include "playback/CChannelBar.h"
#include "timeline/CCalendarWidget.h"
#include "timeline/CTimeBar.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTime>

int main(int argc, char** argv)
{
    // A picked day is written to the operation log through the device library: give
    // it a data folder of the harness's own.
    QTemporaryDir data;
    qputenv("TELVO_DATA_DIR", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    kova::platform::QuitOnSignal quitOnSignal;
    FancyMessageBox::instance();
    QTextStream out(stdout);
    const int rows = qBound(1, app.arguments().value(1, QStringLiteral("4")).toInt(), 25);

    TimeLineHarnessWindow window(rows, generatedday::recordCount);
    QObject::connect(window.timeBar(), &CTimeBar::posTheTime, &window, [&out](int seconds) {
        out << "time " << QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss")) << " ("
            << seconds << " s)\n";
        out.flush();
    });
    QObject::connect(window.datePicker(), &CCalendarWidget::updateDate, &window,
                     [&out](const QDate& day) {
                         out << "day " << day.toString(Qt::ISODate) << " count "
                             << generatedday::recordCount(day) << "\n";
                         out.flush();
                     });
    QObject::connect(
        window.channelBar(), &CChannelBar::emitPlaybackChannel, &window, [&out](int* c) {
            out << "channels " << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << "\n";
            out.flush();
        });
    window.resize(1280, 360);
    window.show();
    window.channelBar()->setChannelCount(16, true);
    out << "kova-timelineharness: ready" << Qt::endl;
    const int rc = app.exec();
    CClient::Uninstance();
    return rc;
}
