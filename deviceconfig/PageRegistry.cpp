/*
 * Keeps page factories in one list, searched from the front by configuration type, and builds
 * pages from them on request.
 */
#include "PageRegistry.h"

#include "ConfigTypeTable.h"

namespace PageRegistry {

namespace {

std::vector<Entry>& registry()
{
    // Built on first use, so add() works even from another file's static initializer.
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

const std::vector<Entry>& pages()
{
    return registry();
}

void add(Entry entry)
{
    // The first registration wins; a later one for the same type is dropped silently.
    for (const Entry& e : registry())
        if (e.type == entry.type)
            return;
    registry().push_back(std::move(entry));
}

bool isRegistered(ConfigType type)
{
    for (const Entry& e : pages())
        if (e.type == type)
            return true;
    return false;
}

CConfigPageBase* create(ConfigType type, QWidget* parent)
{
    for (const Entry& e : pages())
        if (e.type == type)
            return e.create(parent);
    return nullptr;
}

} // namespace PageRegistry

CBarePage::CBarePage(ConfigType type, QWidget* parent) : CConfigPageBase(parent)
{
    // The size is 0 when the type table gives the type no kind.
    setConfigType(type, &m_record, configtypes::recordSize(type));
}

#include "moc_PageRegistry.cpp"
