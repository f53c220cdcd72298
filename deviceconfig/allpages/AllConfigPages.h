// The one list of the configuration window's pages: registers every page
// folder's pages with the page registry and installs the "User Manager"
// dialog. Call before the configuration window opens; later calls change
// nothing.
#pragma once

void registerAllConfigPages();
