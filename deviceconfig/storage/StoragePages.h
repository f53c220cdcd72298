// The storage pages of the configuration window (the disk page), registered
// with the framework's page registry at start-up.
#pragma once

void registerStoragePages();
