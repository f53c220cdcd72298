// Which page class serves each configuration type. Hosts, the round-trip test
// and the benchmark create pages through it. Each page adds one line to
// registeredPages() (PageRegistry.cpp).
//
//     CConfigPageBase* page = PageRegistry::create(43, parent);
//     if (!page) page = new CBarePage(43, parent); // tests and benchmarks only
#ifndef KOVA_DEVICECONFIG_PAGE_REGISTRY_H
#define KOVA_DEVICECONFIG_PAGE_REGISTRY_H

#include "CConfigPageBase.h"

#include <functional>
#include <vector>

namespace PageRegistry {

using Factory = std::function<CConfigPageBase*(QWidget* parent)>;

struct Entry
{
    int type;
    const char* pageClass;
    Factory create;
};

// Every registered page, by type.
const std::vector<Entry>& pages();
// Registers a page of a folder above this one (e.g. registerNetworkPages());
// a type registered again keeps its first entry.
void add(Entry entry);
// A new page of the type's class, or null when none is registered.
CConfigPageBase* create(int type, QWidget* parent);

} // namespace PageRegistry

// A page with an empty table, standing in for pages not built yet in tests
// and benchmarks: it fetches, shows its overlay, and saves its record as received.
class CBarePage : public CConfigPageBase
{
    Q_OBJECT
public:
    CBarePage(int type, QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};

#endif
