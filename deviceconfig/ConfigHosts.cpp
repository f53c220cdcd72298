#include "ConfigHosts.h"

CGeneralConfig::CGeneralConfig(QWidget* parent) : CConfigHostDialog(parent, tr("General")) {}

CEncodeConfig::CEncodeConfig(QWidget* parent) : CConfigHostDialog(parent, tr("Encode")) {}

CVideoDetectConfig::CVideoDetectConfig(QWidget* parent) : CConfigHostDialog(parent, tr("Alarm")) {}

CNetworkConfig::CNetworkConfig(QWidget* parent) : CConfigHostDialog(parent, tr("Network")) {}

CDiskSettingConfig::CDiskSettingConfig(QWidget* parent) : CConfigHostDialog(parent, tr("Disk")) {}

CSystemInfoConfig::CSystemInfoConfig(QWidget* parent) : CConfigHostDialog(parent, tr("System")) {}
