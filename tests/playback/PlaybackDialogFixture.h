// Shared by the playback dialog's tests: an emulator of four one-channel recorders (a
// channel is a device) with recordings on a day three days back, logged in through
// CClient, and a dialog on that day.
#pragma once

#include "DevsimProcess.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "playback/CPlayBackDlg.h"
#include "telvo/TelvoClient.h"
#include "timeline/CCalendarWidget.h"
#include "timeline/CDateWidget.h"
#include "timeline/MonthGrid.h"
#include "widgets/FancyMessageBox.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace playbacktest {

constexpr int kChannels = 4;

inline QDate theDay()
{
    // Taken once: a test that runs past midnight keeps its day.
    static const QDate day = QDate::currentDate().addDays(-3);
    return day;
}

inline qint64 at(int hour, int minute, int second = 0)
{
    return QDateTime(theDay(), QTime(hour, minute, second)).toSecsSinceEpoch();
}

inline int secondOfDay(int hour, int minute, int second = 0)
{
    return hour * 3600 + minute * 60 + second;
}

// Clicks the day in the date picker, as the operator does.
inline bool pickDay(CCalendarWidget* picker, const QDate& day)
{
    CDateWidget* grid = picker->dateWidget();
    grid->showMonth(day);
    for (int i = 0; i < monthgrid::kButtons; ++i) {
        if (monthgrid::inShownMonth(grid->grid(), i) && grid->grid().dates.at(i) == day) {
            grid->dayButton(i)->click();
            return picker->selectedDate() == day;
        }
    }
    return false;
}

// The emulator, the library behind CClient and a program directory of the test's own.
class PlaybackWorld
{
public:
    // Seeds each device's recordings (begin, end, type per device) before the login.
    bool start(const std::function<void(const devsim::ControlClient&)>& seed, QString* error)
    {
        m_programDir = std::make_unique<QTemporaryDir>();
        overrideProgramDir(m_programDir->path());
        QFile::link(qEnvironmentVariable("KOVA_PROGRAM_DIR") + QStringLiteral("/skin"),
                    m_programDir->filePath(QStringLiteral("skin")));
        g_testMode = kTestModeWindowed;
        m_sim = std::make_unique<DevsimProcess>(DevsimOptions(kChannels, 1));
        if (!m_sim->start()) {
            *error = m_sim->errorString();
            return false;
        }
        seed(m_sim->control());
        m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
        CClient* client = CClient::Instance();
        FancyMessageBox::instance();
        for (int i = 0; i < kChannels; ++i)
            if (client->addDevice(m_sim->deviceKey(i), QStringLiteral("admin"), QString(), 0,
                                  QString()) <= 0) {
                *error = QStringLiteral("device %1 not added").arg(i);
                return false;
            }
        return true;
    }
    void stop()
    {
        CClient::Uninstance();
        m_env.reset();
        m_sim.reset();
        overrideProgramDir(QString());
        m_programDir.reset();
    }
    DevsimProcess* sim() const { return m_sim.get(); }

    // The playbacks device `channel` serves now: (position, to) of each.
    QList<QPair<qint64, qint64>> served(int channel) const
    {
        QList<QPair<qint64, qint64>> out;
        for (const QJsonValue& v : m_sim->control().streams(channel)) {
            const QJsonObject o = v.toObject();
            if (o.value("playback").toBool())
                out << qMakePair(qint64(o.value("position").toDouble()),
                                 qint64(o.value("to").toDouble()));
        }
        return out;
    }
    // The start times the device accepted, oldest first.
    QList<qint64> acceptedStarts(int channel) const
    {
        QList<qint64> out;
        for (const QJsonValue& v : m_sim->control().requests(channel)) {
            const QJsonObject o = v.toObject();
            if (o.value("op").toString() == QLatin1String("playback-start") &&
                o.value("result").toInt() == 1)
                out << qint64(o.value("from").toDouble());
        }
        return out;
    }

private:
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

} // namespace playbacktest
