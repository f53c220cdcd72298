#include "PageRegistry.h"

#include "ConfigTypeTable.h"

namespace PageRegistry {

const std::vector<Entry>& pages()
{
    // One line per page: {type, "CPageClass", [](QWidget* p) { return new CPageClass(p); }}.
    static const std::vector<Entry> entries = {};
    return entries;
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
