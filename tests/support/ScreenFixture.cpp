/*
 * Checks that windows can be shown, applies the skin a test asked for, and brings up an emulated
 * device on request. begin() reports its outcome to QtTest itself, while startEmulator() and
 * logInDevice() only leave a text in m_error for the caller. logInDevice() dereferences the
 * emulator, so startEmulator() has to come first.
 */
#include "ScreenFixture.h"

#include "EmulatorLogin.h"
#include "ReadabilityCheck.h"

#include <QGuiApplication>
#include <QTest>

ScreenFixture::ScreenFixture(ScreenSkin skin) : m_skin(skin) {}

// m_env was given a bare pointer to the emulator; being declared after m_sim, it is destroyed
// before it.
ScreenFixture::~ScreenFixture() = default;

bool ScreenFixture::hasXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void ScreenFixture::reportNoXServer(const char* file, int line)
{
    if (!qEnvironmentVariableIsEmpty("KOVA_NO_X_SERVER"))
        QTest::qSkip("needs an X server: the runner has none (KOVA_NO_X_SERVER)", file, line);
    else
        QTest::qFail("needs an X server: Xvfb is missing (KOVA_NO_X_SERVER=1 skips the test)", file,
                     line);
}

bool ScreenFixture::begin()
{
    if (!hasXServer()) {
        reportNoXServer(__FILE__, __LINE__);
        return false;
    }
    if (m_skin == ScreenSkin::Program && !QTest::qVerify(applyProgramSkin(), "applyProgramSkin()",
                                                         "the program's skin", __FILE__, __LINE__))
        return false;
    return true;
}

bool ScreenFixture::startEmulator(const DevsimOptions& options)
{
    m_sim = std::make_unique<DevsimProcess>(options);
    if (m_sim->start())
        return true;
    m_error = m_sim->errorString();
    return false;
}

bool ScreenFixture::logInDevice()
{
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    m_device = loginEmulatedDevice(*m_sim, 0);
    if (m_device > 0)
        return true;
    m_error = QStringLiteral("the emulated device did not log in");
    return false;
}
