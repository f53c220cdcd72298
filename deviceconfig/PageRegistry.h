// Which page class serves each configuration type. Hosts, the round-trip test
// and the benchmark create pages through it. The page folders below this one
// (alarm, network, ...) register their pages with add() before the configuration window
// is first built, so the framework creates them without depending on those folders:
//
//     registerAllConfigPages(); // deviceconfig/allpages, before the window opens
//
//     CConfigPageBase* page = PageRegistry::create(ConfigType::VDMotionDetect, parent);
//     if (!page) page = new CBarePage(ConfigType::VDMotionDetect, parent); // tests, benchmarks
#pragma once

#include "CConfigPageBase.h"

#include <functional>
#include <vector>

namespace PageRegistry {

using Factory = std::function<CConfigPageBase*(QWidget* parent)>;

using ConfigType = kova::wire::ConfigType;

struct Entry
{
    ConfigType type;
    const char* pageClass;
    Factory create;
};

// Every registered page, by type.
const std::vector<Entry>& pages();
// Registers a page class for a type; a type already registered keeps its class.
void add(Entry entry);
bool isRegistered(ConfigType type);
// A new page of the type's class, or null when none is registered.
CConfigPageBase* create(ConfigType type, QWidget* parent);

} // namespace PageRegistry

// A page with an empty table, standing in for pages not built yet in tests
// and benchmarks: it fetches, shows its overlay, and saves its record as received.
class CBarePage : public CConfigPageBase
{
    Q_OBJECT
public:
    CBarePage(ConfigType type, QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};
