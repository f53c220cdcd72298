#include "PageRegistry.h"

#include "ConfigTypeTable.h"

namespace PageRegistry {

namespace {

std::vector<Entry>& table()
{
    // One line per page: {type, "CPageClass", [](QWidget* p) { return new CPageClass(p); }}.
    static std::vector<Entry> entries = {};
    return entries;
}

} // namespace

const std::vector<Entry>& pages()
{
    return table();
}

void add(Entry entry)
{
    for (const Entry& e : table())
        if (e.type == entry.type)
            return;
    table().push_back(std::move(entry));
}

CConfigPageBase* create(int type, QWidget* parent)
{
    for (const Entry& e : pages())
        if (e.type == type)
            return e.create(parent);
    return nullptr;
}

} // namespace PageRegistry

CBarePage::CBarePage(int type, QWidget* parent) : CConfigPageBase(parent)
{
    setConfigType(type, &m_record, configtypes::recordSize(type));
}
