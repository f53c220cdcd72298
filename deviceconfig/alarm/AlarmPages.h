// Registers the alarm pages (motion, blind, video loss) with the page
// registry, so the alarm configuration dialog offers their tabs. Call once at
// start-up, before the configuration window opens; later calls change nothing.
#pragma once

void registerAlarmPages();
