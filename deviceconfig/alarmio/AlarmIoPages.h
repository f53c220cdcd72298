// Registers the alarm input, alarm output and exception handling pages with
// the page registry, so the alarm configuration dialog offers their tabs. Call
// once at start-up, beside registerAlarmPages(); later calls change nothing.
#pragma once

void registerAlarmIoPages();
