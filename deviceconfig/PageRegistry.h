// Which page class serves each configuration type. Hosts, the round-trip test
// and the benchmark create pages through it. The page folders below this one
// (alarm, network, ...) register their pages with add() before the configuration window
// is first built, so the framework creates them without depending on those folders:
//
//     registerAllConfigPages(); // deviceconfig/allpages, before the window opens
//
//     CConfigPageBase* page = PageRegistry::create(43, parent);
//     if (!page) page = new CBarePage(43, parent); // tests and benchmarks only
#pragma once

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
// Registers a page class for a type; a type already registered keeps its class.
void add(Entry entry);
bool isRegistered(int type);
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
