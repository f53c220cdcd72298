#include "ScreenFixture.h"

#include "EmulatorLogin.h"
#include "ReadabilityCheck.h"

#include <QGuiApplication>
#include <QTest>

ScreenFixture::ScreenFixture(ScreenSkin skin) : m_skin(skin) {}

ScreenFixture::~ScreenFixture() = default;

bool ScreenFixture::hasXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool ScreenFixture::begin()
{
    if (!hasXServer()) {
        QTest::qSkip("needs an X server: Xvfb is missing", __FILE__, __LINE__);
        return false;
    }
    if (m_skin == ScreenSkin::Program && !QTest::qVerify(applyProgramSkin(), "applyProgramSkin()",
                                                         "the program's skin", __FILE__, __LINE__))
        return false;
    return true;
}

bool ScreenFixture::startEmulator(const DevsimOptions& options,
                                  const std::function<bool(const DevsimProcess&)>& prepare)
{
    m_sim = std::make_unique<DevsimProcess>(options);
    if (!m_sim->start()) {
        m_error = m_sim->errorString();
        return false;
    }
    if (prepare && !prepare(*m_sim)) {
        m_error = QStringLiteral("the emulator did not take the test's script");
        return false;
    }
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    m_device = loginEmulatedDevice(*m_sim, 0);
    if (m_device <= 0) {
        m_error = QStringLiteral("the emulated device did not log in");
        return false;
    }
    return true;
}
