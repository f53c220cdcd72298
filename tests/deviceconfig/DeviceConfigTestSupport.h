// Shared by the configuration window's tests: a program directory of the test's
// own that sees the built skin, the emulator's devices added to the library,
// and the pages' controls (PageControls.h).
#pragma once

#include "DeviceLogin.h"
#include "DevsimProcess.h"
#include "EmulatorLogin.h"
#include "PageControls.h"
#include "core/CClient.h"
#include "core/Settings.h"
#include "deviceconfig/CConfigPageBase.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

// The device's answers to configuration saves as CClient reports them (device, window,
// type, result), received in the test's thread. The library reports on a thread of its
// own, where a QSignalSpy would append while the test reads or destroys it.
class ConfigSaveAnswers : public QObject
{
public:
    ConfigSaveAnswers()
    {
        connect(
            CClient::Instance(), &CClient::deviceConfigSaved, this,
            [this](long device, int window, kova::wire::ConfigType type, int result) {
                m_answers.append(
                    {QVariant::fromValue(device), window, QVariant::fromValue(type), result});
            },
            Qt::QueuedConnection);
    }
    int count() const { return m_answers.count(); }
    bool isEmpty() const { return m_answers.isEmpty(); }
    const QList<QVariant>& at(int i) const { return m_answers.at(i); }

private:
    QList<QList<QVariant>> m_answers;
};

// Puts texts into emulated device 0's record of `type`, at fields counted from `base`
// (an entry's start); false when the record or a field could not take them.
inline bool putTexts(const DevsimProcess& sim, kova::wire::ConfigType type, int32_t base,
                     std::initializer_list<std::pair<kova::wire::Field, std::string>> texts)
{
    QByteArray record = sim.control().record(0, 0, type);
    if (record.size() <= base)
        return false;
    kova::wire::RecordView view(record.data() + base, size_t(record.size() - base));
    for (const auto& [field, text] : texts)
        if (!view.setText(field, text))
            return false;
    return sim.control().putRecord(0, 0, type, record);
}

// The text the configuration window's toast shows.
inline QString toastText()
{
    return FancyMessageBox::instance()->text();
}

// The date and time a system record holds: the device's wall time in its own
// zone, kept as UTC so that the PC's zone does not move it.
inline QDateTime systemRecordClock(const QByteArray& record)
{
    namespace System = kova::layout::System;
    const kova::wire::RecordView v(const_cast<char*>(record.constData()), size_t(record.size()));
    auto at = [&v](kova::wire::Field f) { return int(v.integer(f)); };
    return QDateTime(QDate(at(System::year), at(System::month), at(System::day)),
                     QTime(at(System::hour), at(System::minute), at(System::second)), Qt::UTC);
}

// A program directory whose skin is the build's: errorconfig.txt and settings
// stay in the test's own folder.
class ProgramDirWithSkin
{
public:
    ProgramDirWithSkin()
    {
        const QString built = qEnvironmentVariable("KOVA_PROGRAM_DIR");
        QFile::link(built + QStringLiteral("/skin"), m_dir.filePath(QStringLiteral("skin")));
        overrideProgramDir(m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};

// A configuration window (made here) bound to the device's `channel`, as the one the
// main window binds.
inline std::unique_ptr<CDeviceConfigWidget> boundConfigWindow(long device, int channel = 0)
{
    auto window = std::make_unique<CDeviceConfigWidget>();
    setDeviceConfigWindow(window.get());
    window->onBindDeviceChannel(0, device, channel);
    return window;
}

// Where the page tests start: an emulator of `options`, the library pointed at
// it, its device 0 logged in, and a configuration window (made here) bound to
// the device's `channel`. Empty on success, else what failed.
inline QString startBoundConfigWindow(const DevsimOptions& options, int requestTimeoutMs,
                                      std::unique_ptr<DevsimProcess>& sim,
                                      std::unique_ptr<TelvoTestEnvironment>& env, long& device,
                                      std::unique_ptr<CDeviceConfigWidget>& window, int channel = 0)
{
    sim = std::make_unique<DevsimProcess>(options);
    if (!sim->start())
        return sim->errorString();
    env = std::make_unique<TelvoTestEnvironment>(sim.get(), requestTimeoutMs);
    device = loginEmulatedDevice(*sim, 0);
    if (device <= 0)
        return QStringLiteral("the emulated device did not log in");
    window = boundConfigWindow(device, channel);
    return QString();
}

// Saves what the screen shows of `window` (its frame included) as
// artifacts/<name> in the working directory; an empty text, or why not.
inline QString saveWindowShot(QWidget* window, const QString& name)
{
    QScreen* s = QGuiApplication::primaryScreen();
    const QImage shot = s->grabWindow(0).toImage().copy(
        window->frameGeometry().translated(-s->geometry().topLeft()));
    const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(artifacts);
    return !shot.isNull() && shot.save(artifacts + '/' + name)
               ? QString()
               : QStringLiteral("the screenshot was not saved");
}

// Waits up to 30 s for `page` to be filled from its record; whether it was.
inline bool waitLoaded(const CConfigPageBase* page)
{
    return QTest::qWaitFor([page] { return page->isLoaded(); }, 30000);
}

// Returns when everything the program asked of `device` through the library before
// this call has reached the device and its answers have been handled here, so that
// "nothing was sent" or "nothing more came" is seen without waiting a time: a get of
// the record `markerType` (the system version unless told) sent now is answered after
// all of it. The device logs that get as well. False when its answer did not come.
inline bool waitForEarlierRequests(long device,
                                   kova::wire::ConfigType markerType = ConfigType::SystemVersion,
                                   int timeoutMs = 30000)
{
    QCoreApplication::sendPostedEvents(); // requests the program has queued
    QObject receiver;
    bool answered = false;
    // Queued, as every receiver here gets the library's answers: this one comes last.
    QObject::connect(
        CClient::Instance(), &CClient::deviceConfigUpdated, &receiver,
        [&answered, device, markerType](long from, int, kova::wire::ConfigType type) {
            answered = answered || (from == device && type == markerType);
        },
        Qt::QueuedConnection);
    Telvo_Client_GetDeviceConfig(device, 0, kova::wire::code(markerType), nullptr, 0, -1);
    return QTest::qWaitFor([&answered] { return answered; }, timeoutMs);
}

// A new page of `type` from the registry, shown and filled from device 0,
// channel 0 of the emulator (with `put` stored there first when given); null
// when no record arrives within 30 s. The configuration window must be bound.
inline std::unique_ptr<CConfigPageBase>
loadedPage(const DevsimProcess& sim, kova::wire::ConfigType type, const QByteArray& put = {})
{
    if (!put.isEmpty() && !sim.control().putRecord(0, 0, type, put))
        return nullptr;
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    if (!page)
        return nullptr;
    page->show();
    return waitLoaded(page.get()) ? std::move(page) : nullptr;
}

// The text of the fading message shown last.
inline QString toast()
{
    return FancyMessageBox::instance()->text();
}

// Saves the page expecting it to refuse: empty when it showed `message`, sent
// no set to device 0 of the emulator and kept its record as it was; otherwise
// what went wrong.
inline QString refusedSave(const DevsimProcess& sim, CConfigPageBase* page, const QString& message)
{
    const QByteArray before(page->buffer(), page->recordSize());
    if (!sim.control().clearRequests(0))
        return QStringLiteral("the emulator's request log could not be cleared");
    FancyMessageBox::instance()->clear();
    page->onSaveConfig();
    if (toast() != message)
        return QStringLiteral("showed \"%1\", expected \"%2\"").arg(toast(), message);
    if (!waitForEarlierRequests(currentDevice().deviceId))
        return QStringLiteral("the library did not answer");
    if (sim.control().requestCount(0, "config-set") != 0)
        return QStringLiteral("a set was sent");
    if (QByteArray(page->buffer(), page->recordSize()) != before)
        return QStringLiteral("the page's record changed");
    return {};
}

// Saves the page and waits for the device's answer.
inline bool saveAndWait(CConfigPageBase* page)
{
    ConfigSaveAnswers saved;
    page->onSaveConfig();
    // The library's thread may report before a wait could start.
    return QTest::qWaitFor([&saved] { return !saved.isEmpty(); }, 30000);
}

// Stores `record` as `type` on `channel` straight through the library; the
// device's result (0 when none came within 30 s).
inline int storeThroughLibrary(long device, kova::wire::ConfigType type, QByteArray record,
                               int channel = 0)
{
    ConfigSaveAnswers saved;
    Telvo_Client_SetDeviceConfig(device, channel, kova::wire::code(type), record.data(),
                                 record.size());
    // The library's thread may report before a wait could start: an answer that came
    // between a look and the start of QSignalSpy::wait() would not end that wait.
    if (!QTest::qWaitFor([&saved] { return !saved.isEmpty(); }, 30000))
        return 0;
    return saved.at(0).at(3).toInt();
}

// Sends `sent` as `type` to device 0, `channel` of the emulator through the
// library, then puts back what the device had. Empty when the device answered
// `result`, kept `sent` (result 1) or what it had (any other result) and took
// its record back; otherwise what went wrong.
inline QString storeAndCompare(const DevsimProcess& sim, long device, kova::wire::ConfigType type,
                               const QByteArray& sent, int result, int channel = 0)
{
    const QByteArray before = sim.control().record(0, channel, type);
    const int answer = storeThroughLibrary(device, type, sent, channel);
    const QByteArray after = sim.control().record(0, channel, type);
    const bool putBack = sim.control().putRecord(0, channel, type, before);
    if (answer != result)
        return QStringLiteral("answered %1, expected %2").arg(answer).arg(result);
    if (after != (result == 1 ? sent : before))
        return QStringLiteral("the stored record is not the expected one");
    if (!putBack)
        return QStringLiteral("the device's record was not put back");
    return {};
}
