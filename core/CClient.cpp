/*
 * Starts and ends the device library, wires its events to the GUI thread and turns device login
 * states into the texts that windows show. The constructor connects the signals first and starts
 * the library last, so that no early event is lost. Events that touch models or window state
 * arrive in the onUpdate slots, which look up the device record where needed and emit
 * updateChannelStatus. Tour button states are kept here per grid window and move along when
 * devices change windows.
 */
#include "CClient.h"

#include "CIPTest.h"
#include "ClientTexts.h"
#include "DeviceListModels.h"
#include "OperatorNotice.h"
#include "core/CoreLogging.h"

#include <QFile>

#include <cstring>

CClient* CClient::s_instance = nullptr;

CClient* CClient::Instance()
{
    if (!s_instance)
        s_instance = new CClient;
    return s_instance;
}

void CClient::Uninstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CClient::CClient(QObject* parent) : QObject(parent), m_models(new DeviceListModels(this))
{
    // Queued signals copy their arguments into events, which needs these types registered by name
    // before a library thread emits the first one.
    qRegisterMetaType<Telvo_RecordInfo>("Telvo_RecordInfo");
    qRegisterMetaType<Telvo_LogInfo>("Telvo_LogInfo");
    qRegisterMetaType<AlarmSettings>("AlarmSettings");
    qRegisterMetaType<Telvo_LanDeviceInfo>("Telvo_LanDeviceInfo");
    qRegisterMetaType<Telvo_UserInfo>("Telvo_UserInfo");
    registerConfigTypeMeta();

    connect(CIPTest::instance(), &CIPTest::IPDelay, this, &CClient::onNetwork);

    // Events that change the models leave the library thread as signals and come back
    // here, queued to the GUI thread: the models are changed only there.
    connect(this, &CClient::updateDevice, this, &CClient::onUpdateDevice);
    connect(this, &CClient::updateDeviceStatus, this, &CClient::onUpdateDeviceStatus);
    connect(this, &CClient::updateDeviceStatusByChangedWnd, this,
            &CClient::onUpdateDeviceStatusByChangedWnd);
    connect(this, &CClient::saveConfigErrorValue, this, &CClient::onSaveConfigErrorValue);
    // Search hits reach the LAN model in batches (LanHitQueue), not one event each.
    m_lanHits = new LanHitQueue(
        [this](const QVector<LanHitQueue::Hit>& hits) { insertLanHits(hits); }, this);
    // The direct connection runs add() on the thread that emits, so a hit costs no event of its
    // own; the queue later passes whole batches to insertLanHits. The queue is also the context
    // object, so the connection ends with it.
    connect(
        this, &CClient::sig_onSearchDeviceInfo, m_lanHits,
        [this](Telvo_LanDeviceInfo record, QString orderText) {
            m_lanHits->add(record, orderText);
        },
        Qt::DirectConnection);
    connect(this, &CClient::updateDeviceStatusUnderRoundRobin, this,
            &CClient::onUpdateDeviceStatusUnderRoundRobin);
    connect(this, &CClient::updateRemoveDeviceResult, this, &CClient::onUpdateRemoveDeviceResult);
    connect(this, &CClient::updateRemoveAllDeviceResult, this,
            &CClient::onUpdateRemoveAllDeviceResult);
    connect(this, &CClient::updateChangedDevicesByWndStatus, this,
            &CClient::onUpdateChangedDevicesByWndStatus);
    connect(this, &CClient::updateModifyDeviceIPResultOnTableView, this,
            &CClient::onUpdateModifyDeviceIPResultOnTableView);

    // The flags are cleared before the library starts: its first events may set them.
    for (int i = 0; i < kGridWindows; ++i) {
        m_recordFlags[size_t(i)].store(false);
        m_soundFlags[size_t(i)].store(false);
        m_tourStates[size_t(i)] = TourState();
    }
    m_errorLogLine = 1;
    m_deviceListIdle = true;

    // Comes last because the callback receives this object and may fire at once, when flags, queue
    // and connections must be ready. A failure is only remembered here; callers find it through
    // libraryStarted().
    m_libraryStarted = Telvo_Client_Init(0, &CClient::onLibraryEvent, this) == TELVO_OK;
}

QString CClient::libraryUnopenedPath() const
{
    if (m_libraryStarted)
        return QString();
    char path[4096] = {};
    Telvo_Client_GetInitFailure(path, int(sizeof path));
    return QFile::decodeName(path);
}

CClient::~CClient()
{
    CIPTest::destroyInstance();
    // The library has to end while this object's members still exist, since its callback uses them
    // through the user pointer.
    Telvo_Client_UnInit();
    // The models go with m_models, a child, after the library has ended.
}

// ---- Per-window state -------------------------------------------------------------

static bool isGridWindow(int window)
{
    return window >= 0 && window < CClient::kGridWindows;
}

bool CClient::wndFlag(int window) const
{
    // The range test comes first, so window -1 or 36 reads as false and never indexes the array.
    return isGridWindow(window) && m_recordFlags[size_t(window)].load();
}

bool CClient::soundFlag(int window) const
{
    return isGridWindow(window) && m_soundFlags[size_t(window)].load();
}

void CClient::getWndTourState(int window, unsigned char* state)
{
    if (!state)
        return;
    if (!isGridWindow(window)) {
        // Round-robin windows keep no tour state: they read as the defaults.
        const TourState defaults;
        std::memcpy(state, defaults.buttons, kTourButtons);
        return;
    }
    TourState& tour = m_tourStates[size_t(window)];
    // A move of devices clears only the set flag and leaves old button bytes behind, so an unset
    // entry is refilled with the defaults before it is copied out.
    if (!tour.set) {
        tour = TourState();
        tour.set = true;
    }
    std::memcpy(state, tour.buttons, kTourButtons);
}

int CClient::setWndTourState(int window, const unsigned char* state)
{
    // The caller must supply kTourButtons bytes. A null state or a window outside the grid stores
    // nothing and returns 0.
    if (!state || !isGridWindow(window))
        return 0;
    TourState& tour = m_tourStates[size_t(window)];
    std::memcpy(tour.buttons, state, kTourButtons);
    tour.set = true;
    return 1;
}

// ---- Texts and window status --------------------------------------------------------

QString CClient::errorText(int code)
{
    return clientErrorText(code);
}

QString CClient::resultText(int code)
{
    return clientResultText(code);
}

void CClient::rightName(int right, bool held)
{
    const QString text =
        (held ? tr("Power") : tr("No Power")) + QStringLiteral(" -- ") + rightNameText(right);
    OperatorNotice::show(text);
}

// The text a window shows for its device: none while it is logged in.
static QString windowText(int state, LoginTextTable table)
{
    return state == TELVO_LOGIN_OK ? QString() : loginStateText(state, table);
}

void CClient::UpdateWndMessage(int window, bool clearNext)
{
    if (window < 0 || window >= kGridWindows)
        return;
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    const long device = Telvo_Client_GetDeviceIDByWnd(window);
    // Without a device record the window keeps its present text, and the next window is not
    // cleared either.
    if (Telvo_Client_GetDeviceInfo(device, &record) == 0)
        return;
    // The window whose sound closed shows its own device's state.
    const QString text = windowText(record.loginState, LoginTextTable::WindowMessage);
    emit updateChannelStatus(window, text);
    // The last grid window, 35, has no neighbour to clear: 35 + 1 is not below 36.
    if (clearNext && window + 1 < kGridWindows)
        emit updateChannelStatus(window + 1, QString());
    qCDebug(lcClient) << "CClient::UpdateWndMessage "
                      << "------->>>>" << text;
}

DeviceInfoRecord CClient::deviceRecordInWindow(int window)
{
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    // The result is not checked: the record was zeroed beforehand, so callers still get defined
    // values when the lookup fails.
    Telvo_Client_GetDeviceInfo(Telvo_Client_GetDeviceIDByWnd(window), &record);
    return record;
}

void CClient::showDeviceStateInWindow(int window, int loginState)
{
    // The library reports a login state only when it changes, so a moved device brings
    // its text along from here, in the words its own status report used.
    emit updateChannelStatus(window, windowText(loginState, LoginTextTable::DeviceStatus));
}

void CClient::onUpdateDeviceStatusChangedWndByWnd(int window, int)
{
    emit updateChannelStatus(
        window, windowText(deviceRecordInWindow(window).loginState, LoginTextTable::WindowMessage));
}

void CClient::onUpdateDeviceStatusByChangedWnd(int windowA, int windowB, int state)
{
    if (m_deviceListIdle)
        return;
    emit updateChannelStatus(windowA, windowText(state, LoginTextTable::ChangedWindow));
    emit updateChannelStatus(windowB, QString());
    // The device's tour buttons follow it from windowB to windowA. With A = 3 and B = 7, entry 3
    // takes the bytes and set flag of entry 7, and entry 7 reads as defaults next time. If B lies
    // outside the grid there is nothing to copy, so A is just unset.
    if (isGridWindow(windowA) && isGridWindow(windowB)) {
        m_tourStates[size_t(windowA)] = m_tourStates[size_t(windowB)];
        m_tourStates[size_t(windowB)].set = false;
    } else if (isGridWindow(windowA)) {
        m_tourStates[size_t(windowA)].set = false;
    }
}

void CClient::onUpdateDeviceStatusUnderRoundRobin(long device, int, int state, QString, int window)
{
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    if (Telvo_Client_GetDeviceInfo(device, &record) == 0)
        return;
    // The reported state only decides whether the text is empty; the wording comes from the record
    // just read. If that record already says logged in, windowText returns an empty text too.
    const QString text = state == TELVO_LOGIN_OK
                             ? QString()
                             : windowText(record.loginState, LoginTextTable::RoundRobin);
    emit updateChannelStatus(window, text);
}

#include "moc_CClient.cpp"
