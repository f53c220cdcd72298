/*
 * Holds one process-wide dialog factory and builds dialogs through it, or a plain titled dialog
 * while none is set. The answer slots are empty, so an answer has no effect unless a subclass
 * overrides its slot.
 */
#include "UserManagerHost.h"

namespace {

CUserManagerHost::Factory& factory()
{
    // Built on first call, so it is ready however early setFactory() runs.
    static CUserManagerHost::Factory f;
    return f;
}

} // namespace

CUserManagerHost::CUserManagerHost(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
}

void CUserManagerHost::setFactory(Factory f)
{
    factory() = std::move(f);
}

CUserManagerHost* CUserManagerHost::create(QWidget* parent)
{
    if (factory())
        return factory()(parent);
    auto* standIn = new CUserManagerHost(parent);
    standIn->setWindowTitle(tr("User"));
    return standIn;
}

void CUserManagerHost::onUpdateConfig(ConfigType, long, int) {}

void CUserManagerHost::onUpdateUserManagerResult(long, int, kova::wire::ConfigType, int) {}

void CUserManagerHost::onUpdateUserManagerInfo(long, int, kova::wire::ConfigType, char*, int) {}

#include "moc_UserManagerHost.cpp"
