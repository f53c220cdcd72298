/*
 * Brings up an emulator, a logged-in client and a main window, then measures what the window
 * shows. start() points the program at a temporary directory, launches the emulator, logs in and
 * adds the devices, leaving a reason in m_error when a step it checks fails. createMainFrame()
 * comes after that, and the window queries go through the one frame held here. Picture checks read
 * a pane's current frame or images passed in, while log and toast queries read state shared by the
 * whole program.
 */
#include "MainFrameFixture.h"

#include "OperationLog.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "mainframe/CMainFrame.h"
#include "telvo/TelvoClient.h"
#include "videogrid/CMonitorWidget.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"
#include "videogrid/SkinPaths.h"
#include "widgets/FancyMessageBox.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTest>
#include <QVector>

MainFrameFixture::MainFrameFixture(int devices, int windows, int recordDays)
    : m_devices(devices), m_windows(windows), m_recordDays(recordDays)
{
}

bool MainFrameFixture::copyShippedAboutTexts() const
{
    const QString name = QStringLiteral("/AboutSysterm.txt");
    // QFile::copy does not overwrite, so a second call on the same fixture returns false.
    return QFile::copy(qEnvironmentVariable("KOVA_PROGRAM_DIR") + name, m_programDir.path() + name);
}

MainFrameFixture::~MainFrameFixture()
{
    // The frame goes first; the other members then die in reverse order of declaration, m_env
    // before the m_sim it was given.
    deleteMainFrame();
}

bool MainFrameFixture::start(const QByteArray& adminPassword)
{
    // Settings and skin of the program directory of the test's own.
    overrideProgramDir(m_programDir.path());
    const QString builtProgramDir = qEnvironmentVariable("KOVA_PROGRAM_DIR");
    if (!builtProgramDir.isEmpty())
        QFile::link(builtProgramDir + QStringLiteral("/skin"),
                    m_programDir.path() + QStringLiteral("/skin"));
    kova::setSkinDirProvider([] { return skinDir(); });
    g_currentUser = QStringLiteral("admin");
    g_testMode = kTestModeWindowed;
    g_wndNum = m_windows;
    g_keepWndStatus = true;
    writeUserSetting(QStringLiteral("Local/wndStatus"), true);
    writeUserSetting(QStringLiteral("Local/WndNum"), m_windows);
    // No recording on this machine's disks from a test.
    writeUserSetting(QStringLiteral("Local/AutoStartRecord"), false);

    DevsimOptions options(m_devices, 1);
    options.recordDays = m_recordDays;
    m_sim = std::make_unique<DevsimProcess>(options);
    if (!m_sim->start()) {
        m_error = m_sim->errorString();
        return false;
    }
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    // Set before the client is first used here, and the login below passes the same password.
    qputenv("TELVO_INITIAL_ADMIN_PASSWORD", adminPassword);
    FancyMessageBox::instance();
    CClient* client = CClient::Instance();
    if (client->userLogin(QStringLiteral("admin"), QString::fromUtf8(adminPassword), 0) !=
        TELVO_OK) {
        m_error = QStringLiteral("admin cannot log in");
        return false;
    }
    for (int i = 0; i < m_devices; ++i) {
        const int added = Telvo_Client_AddDeviceByID(m_sim->deviceKey(i).toUtf8().constData(),
                                                     "admin", "", 0, "", 0);
        // A positive result counts as added; 0 or a negative number ends start() and goes into the
        // error text.
        if (added <= 0) {
            m_error = QStringLiteral("device %1 not added: %2").arg(i).arg(added);
            return false;
        }
    }
    client->loadStartupData();
    return true;
}

CMainFrame* MainFrameFixture::createMainFrame()
{
    // Without this, make_unique would build the new frame while the old one still exists.
    deleteMainFrame();
    m_frame = std::make_unique<CMainFrame>();
    return m_frame.get();
}

void MainFrameFixture::deleteMainFrame()
{
    m_frame.reset();
}

CMonitorWidget* MainFrameFixture::monitor(int window) const
{
    // Null without a frame, and also when the window at that index is not a CMonitorWidget.
    return m_frame ? qobject_cast<CMonitorWidget*>(m_frame->videoWnd()->windowAt(window)) : nullptr;
}

void* MainFrameFixture::handle(int window) const
{
    return m_frame ? m_frame->videoWnd()->getWndHandle(window) : nullptr;
}

bool MainFrameFixture::hasPicture(int window) const
{
    const CMonitorWidget* w = monitor(window);
    return w && !w->pane()->videoSurface()->currentFrame().isNull();
}

// Compares image cache keys between polls, not pixels. With pictures = 2, a window whose key goes
// 5, 7, 9 over successive polls is done; frames that arrive between two polls count as one. An
// empty window list succeeds at once.
bool MainFrameFixture::waitForNewPictures(const QVector<int>& windows, int pictures,
                                          int timeoutMs) const
{
    const auto pictureKey = [this](int window) {
        const CMonitorWidget* w = monitor(window);
        return w ? w->pane()->videoSurface()->currentFrame().cacheKey() : qint64(0);
    };
    QVector<qint64> last;
    QVector<int> seen(windows.size(), 0);
    // Starting keys, so that a picture already on show does not count as new.
    for (int window : windows)
        last << pictureKey(window);
    return QTest::qWaitFor(
        [&] {
            bool all = true;
            for (int i = 0; i < windows.size(); ++i) {
                const qint64 key = pictureKey(windows.at(i));
                if (key != last.at(i)) {
                    last[i] = key;
                    ++seen[i];
                }
                // No early exit: each window's key is updated in every poll, even while another
                // window lags.
                all = all && seen.at(i) >= pictures;
            }
            return all;
        },
        timeoutMs);
}

int MainFrameFixture::logCount(telvo::LogCode code)
{
    return logTexts(code).size();
}

QStringList MainFrameFixture::logTexts(telvo::LogCode code)
{
    return operationLogTextsSinceStart(code);
}

QStringList MainFrameFixture::logTexts()
{
    return operationLogTextsSinceStart();
}

int MainFrameFixture::requestCount(const QString& op) const
{
    int n = 0;
    for (int i = 0; i < m_devices; ++i)
        n += m_sim->control().requestCount(i, op);
    return n;
}

double MainFrameFixture::pictureShare(const QImage& pane)
{
    const QColor background = CVideoFrame::backgroundColor();
    int differing = 0;
    for (int y = 0; y < pane.height(); ++y)
        for (int x = 0; x < pane.width(); ++x) {
            // The channel differences are added up: 10 + 10 + 10 = 30 still counts as background,
            // 11 + 10 + 10 = 31 does not.
            const QColor c = pane.pixelColor(x, y);
            if (qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
                    qAbs(c.blue() - background.blue()) >
                30)
                ++differing;
        }
    // qMax avoids a division by zero: an empty image gives 0.
    return double(differing) / qMax(1, pane.width() * pane.height());
}

int MainFrameFixture::changedPixels(const QImage& a, const QImage& b, int greyStep)
{
    int n = 0;
    // Only the overlap is compared: 100x50 against 80x60 covers 80x50 pixels.
    for (int y = 0; y < qMin(a.height(), b.height()); ++y)
        for (int x = 0; x < qMin(a.width(), b.width()); ++x)
            if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > greyStep)
                ++n;
    return n;
}

QString MainFrameFixture::toastText()
{
    return FancyMessageBox::instance()->text();
}

void MainFrameFixture::clearToast()
{
    FancyMessageBox::instance()->setText(QString());
}
