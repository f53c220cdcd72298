// Registers the general dialog's pages with the framework's page registry.
#pragma once

void registerGeneralPages();
