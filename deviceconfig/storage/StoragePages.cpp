/*
 * Registers one factory for each of the three storage page types, so that a page is built only
 * when the registry's user asks for its type. The disk factory also wires the new page to its host
 * dialog; the two plan factories only construct.
 */
#include "StoragePages.h"

#include "CDiskConfig.h"
#include "CPlanConfigPage.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/PageRegistry.h"

using kova::wire::ConfigType;

void registerStoragePages()
{
    PageRegistry::add(
        {ConfigType::Disk, "CDiskConfig", [](QWidget* parent) {
             auto* page = new CDiskConfig(parent);
             // In "Disk Config" the host relays the save results and the re-reads.
             auto* host = qobject_cast<CDiskSettingConfig*>(parent ? parent->window() : nullptr);
             // The host is found through the parent's top-level window, so the parent must already
             // sit inside the dialog when the factory runs. With no parent or another window, the
             // page is returned unconnected.
             if (host) {
                 QObject::connect(host, &CDiskSettingConfig::updateSaveOpertionStorageInfoResult,
                                  page, &CDiskConfig::onUpdateSaveOpertionStorageInfoResult);
                 QObject::connect(page, &CDiskConfig::getConfigByRefush, host,
                                  &CDiskSettingConfig::getConfigByRefush);
             }
             return page;
         }});
    // No dialog places the plan pages yet.
    PageRegistry::add({ConfigType::Record, "CRecordConfig",
                       [](QWidget* parent) { return new CRecordConfig(parent); }});
    PageRegistry::add(
        {ConfigType::Snap, "CSnapConfig", [](QWidget* parent) { return new CSnapConfig(parent); }});
}
