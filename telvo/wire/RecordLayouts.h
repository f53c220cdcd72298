// Named layouts of the configuration records, shared by the client's pages,
// the emulator (which builds each record's default from them) and the tests.
// Every field is a Field of RecordView.h; a block that sits inside several
// records (the alarm linkage block, the week schedule) is laid out once here
// with offsets from its own start and placed with `base + field`.
//
// Pages of later work add the layouts of their own records beside these.
#pragma once

#include "RecordView.h"

namespace kova::layout {

using wire::Field;

// Type 0: one capability byte each, 0 absent, non-zero present.
namespace Ability {
constexpr int32_t size = 139;
constexpr Field motionDetect = wire::u8(6);
constexpr Field blindDetect = wire::u8(7);
constexpr Field videoLoss = wire::u8(8);
constexpr Field alarmOutput = wire::u8(9); // with alarmInput: the alarm input tab
constexpr Field alarmInput = wire::u8(10);
constexpr Field ddns = wire::u8(21);
constexpr Field email = wire::u8(22);
constexpr Field pppoe = wire::u8(25);
constexpr Field ftp = wire::u8(31);
constexpr Field rtsp = wire::u8(38);
constexpr Field das = wire::u8(41);
constexpr Field cloud = wire::u8(44);
constexpr Field noDisk = wire::u8(99); // non-zero: the device has no disk management
} // namespace Ability

// One section of a day: enable, begin hour and minute, end hour and minute;
// words 3 and 6 are the device's own and travel unchanged.
namespace TimeSection {
constexpr int32_t size = 28;
constexpr Field enable = wire::i32(0);
constexpr Field beginHour = wire::i32(4);
constexpr Field beginMinute = wire::i32(8);
constexpr Field endHour = wire::i32(16);
constexpr Field endMinute = wire::i32(20);
} // namespace TimeSection

// Seven days (Sunday first) of six sections.
namespace WeekSchedule {
constexpr int32_t days = 7;
constexpr int32_t sections = 6;
constexpr int32_t daySize = sections * TimeSection::size;
constexpr int32_t size = days * daySize; // 1176
constexpr int32_t section(int32_t day, int32_t s)
{
    return day * daySize + s * TimeSection::size;
}
} // namespace WeekSchedule

// A PTZ action of one channel: kind (0 none, 1 preset, 2 cruise, 3 pattern) and number.
namespace PtzLink {
constexpr int32_t size = 8;
constexpr Field kind = wire::i32(0);
constexpr Field number = wire::i32(4);
} // namespace PtzLink

// The alarm linkage block (1552 bytes) of the motion, blind, video-loss,
// alarm-input and exception records.
namespace Linkage {
constexpr int32_t size = 1552;
constexpr Field recordMask = wire::u32(0);
constexpr Field recordDelay = wire::i32(4);
constexpr Field tourMask = wire::u32(8);
constexpr Field snapshotMask = wire::u32(12);
constexpr Field alarmOutMask = wire::u32(16);
constexpr Field interval = wire::i32(24);
constexpr Field alarmOutDelay = wire::i32(28);
constexpr int32_t ptzLinks = 32; // 32 PtzLink entries
constexpr int32_t ptzLinkCount = 32;
constexpr Field schedule = wire::bytes(288, WeekSchedule::size);
constexpr Field recordEnable = wire::u8(1464);
constexpr Field tourEnable = wire::u8(1465);
constexpr Field snapshotEnable = wire::u8(1466);
constexpr Field alarmOutEnable = wire::u8(1467);
constexpr Field ptzEnable = wire::u8(1468);
constexpr Field showMessage = wire::u8(1469);
constexpr Field sendEmail = wire::u8(1470);
constexpr Field phoneReport = wire::u8(1471);
constexpr Field buzzer = wire::u8(1472);
constexpr Field ftpUpload = wire::u8(1474);
constexpr Field writeLog = wire::u8(1476);
constexpr Field mobileMessage = wire::u8(1548);
constexpr Field multiMedia = wire::u8(1549);
} // namespace Linkage

// The capability header at the start of the motion, blind and video-loss records.
namespace AlarmCaps {
constexpr int32_t size = 20;
constexpr Field phoneReport = wire::u8(0);
constexpr Field record = wire::u8(1);
constexpr Field snapshot = wire::u8(2);
constexpr Field ftp = wire::u8(3);
constexpr Field ptz = wire::u8(4);
constexpr Field writeLog = wire::u8(5);
constexpr Field channelCountA = wire::i32(8);
constexpr Field channelCountB = wire::i32(12);
constexpr Field alarmOutputCount = wire::i32(16);
} // namespace AlarmCaps

// Type 43, motion detection (1720 bytes).
namespace Motion {
constexpr int32_t size = 1720;
constexpr int32_t caps = 0; // AlarmCaps header
constexpr Field regionRowCount = wire::i32(20);
constexpr Field regionColumnCount = wire::i32(24);
constexpr Field enabled = wire::u8(28);
constexpr Field sensitivity = wire::i32(32); // 1 lowest .. 6 highest
constexpr int32_t regionRows = 36;           // 32 row masks, bit j = column j
constexpr int32_t regionRowSlots = 32;
constexpr Field regionMasks = wire::bytes(regionRows, regionRowSlots * 4);
constexpr int32_t linkage = 164;
constexpr Field regionValid = wire::u8(1716);
constexpr Field regionRow(int32_t row)
{
    return wire::u32(regionRows + 4 * row);
}
} // namespace Motion

// Type 44, blind detection (1580 bytes).
namespace Blind {
constexpr int32_t size = 1580;
constexpr int32_t caps = 0;
constexpr Field enabled = wire::u8(20);
constexpr Field sensitivity = wire::i32(24);
constexpr int32_t linkage = 28;
} // namespace Blind

// Type 45, video loss (1576 bytes).
namespace VideoLoss {
constexpr int32_t size = 1576;
constexpr int32_t caps = 0;
constexpr Field enabled = wire::u8(20);
constexpr int32_t linkage = 24;
} // namespace VideoLoss

// Type 46, alarm inputs (51508 bytes): a capability header, one entry per IP
// channel (32) and the entry of the device's local alarm inputs.
namespace AlarmInput {
constexpr int32_t size = 51508;
constexpr int32_t headerSize = 28;
constexpr Field phoneReport = wire::u8(0);
constexpr Field sourceSelector = wire::u8(2); // the source selector is shown
constexpr Field ftp = wire::u8(4);
constexpr Field writeLog = wire::u8(5);
constexpr Field ptz = wire::u8(8);
constexpr Field record = wire::u8(9);
constexpr Field snapshot = wire::u8(10);
constexpr Field localAlarmInputCount = wire::i32(12);
constexpr Field ipChannelCount = wire::i32(16);
constexpr Field localChannelCount = wire::i32(20);
constexpr Field alarmOutputCount = wire::i32(24);
constexpr int32_t entrySize = 1560;
constexpr int32_t ipEntries = 32;
constexpr int32_t ipEntry(int32_t n)
{
    return headerSize + n * entrySize;
}
constexpr int32_t localEntry = ipEntry(ipEntries); // 49948
// Offsets inside an entry.
constexpr Field enable = wire::u8(0);
constexpr Field contactType = wire::i32(4); // 0 normally closed, 1 normally open
constexpr int32_t linkage = 8;
} // namespace AlarmInput

// Type 47, alarm outputs (272 bytes): the count, then 32 entries of mode and status.
namespace AlarmOutput {
constexpr int32_t size = 272;
constexpr int32_t headerSize = 16;
constexpr Field outputCount = wire::i32(12);
constexpr int32_t entrySize = 8;
constexpr int32_t maxShown = 8;
constexpr Field mode(int32_t i) // 0 auto, 1 manual, 2 closed
{
    return wire::u32(headerSize + i * entrySize);
}
constexpr Field status(int32_t i)
{
    return wire::u32(headerSize + i * entrySize + 4);
}
} // namespace AlarmOutput

// Type 42, exception handling (7828 bytes): availability bytes, then five
// event entries (enable byte, then the linkage block at +4; the space-lack
// entry carries its lower limit at +4 and its block at +8).
namespace Exception {
constexpr int32_t size = 7828;
constexpr int32_t headerSize = 16;
constexpr Field phoneReport = wire::u8(0);
constexpr Field email = wire::u8(1);
constexpr Field buzzer = wire::u8(2);
constexpr Field ipConflictSupported = wire::u8(5);
constexpr Field networkAbortSupported = wire::u8(6);
constexpr Field storageFailureSupported = wire::u8(7);
constexpr Field spaceLackSupported = wire::u8(8);
constexpr Field storageMissingSupported = wire::u8(9);
constexpr Field networkAbortRecord = wire::u8(10);
constexpr Field noScreenTip = wire::u8(11); // also needed for the network-abort record row
constexpr int32_t storageMissing = 16;
constexpr int32_t storageFailure = 1572;
constexpr int32_t spaceLack = 3140;
constexpr int32_t networkAbort = 4716;
constexpr int32_t ipConflict = 6272;
constexpr Field enable = wire::u8(0);                  // inside an entry
constexpr Field lowerLimit = wire::u32(spaceLack + 4); // percent
constexpr int32_t linkageOf(int32_t entry)
{
    return entry + (entry == spaceLack ? 8 : 4);
}
} // namespace Exception
// Type 35, the device's system settings (8812 bytes).
namespace System {
constexpr int32_t size = 8812;
constexpr Field zoneCapable = wire::u8(0);    // the time-zone row is offered
constexpr Field zoneSuppressed = wire::u8(1); // ... unless this is set
constexpr Field zoneMinutes = wire::i32(220); // minutes west of UTC
constexpr Field languageCount = wire::i32(228);
constexpr int32_t languageNames = 232; // 128 names of 64 bytes
constexpr int32_t languageRoom = 128;
constexpr int32_t nameSize = 64;
constexpr Field videoStandardCount = wire::i32(8424);
constexpr int32_t videoStandardNames = 8428; // 3 names of 64 bytes
constexpr int32_t videoStandardRoom = 3;
constexpr Field year = wire::i32(8620);
constexpr Field month = wire::i32(8624);
constexpr Field day = wire::i32(8628);
constexpr Field hour = wire::i32(8636);
constexpr Field minute = wire::i32(8640);
constexpr Field second = wire::i32(8644);
constexpr Field diskFull = wire::i32(8656); // 0 stop recording, 1 overwrite
constexpr Field standbyMinutes = wire::i32(8732);
constexpr Field videoStandard = wire::i32(8736); // index into the names
constexpr Field language = wire::i32(8740);      // id of the client's language table
constexpr Field dateFormat = wire::i32(8744);
constexpr Field dateSeparator = wire::i32(8748);
constexpr Field timeFormat = wire::i32(8752);
constexpr Field dstOn = wire::u32(8756);
constexpr int32_t dstBegin = 8764; // DstBlock
constexpr int32_t dstEnd = 8788;
// The languages a client knows; the record's language field holds the position.
constexpr const char* languageTable[] = {
    "English",    "SimpChinese", "TradChinese", "Italian", "Spanish",    "Japanese", "Russian",
    "French",     "German",      "Portugal",    "Turkey",  "Poland",     "Romanian", "Hungarian",
    "Finnish",    "Estonian",    "Korean",      "Farsi",   "Dansk",      "Thai",     "Greek",
    "Vietnamese", "Ukrainian",   "Brazilian",   "Hebrew",  "Indonesian", "Arabic",   "Swedish",
    "Czech",      "Bulgarian",   "Slovakia",    "Dutch"};
constexpr int32_t languageTableSize = 32;
constexpr Field languageName(int32_t i)
{
    return wire::text(languageNames + i * nameSize, nameSize);
}
constexpr Field videoStandardName(int32_t i)
{
    return wire::text(videoStandardNames + i * nameSize, nameSize);
}
} // namespace System

// A daylight-saving rule: year, month, week, day, hour, minute.
namespace DstBlock {
constexpr int32_t size = 24;
constexpr Field year = wire::i32(0);
constexpr Field month = wire::i32(4);
constexpr Field week = wire::i32(8);
constexpr Field day = wire::i32(12);
constexpr Field hour = wire::i32(16);
constexpr Field minute = wire::i32(20);
} // namespace DstBlock

// Type 36, restoring setting groups to their defaults (13 bytes): bytes 0-2 say
// which optional groups the device offers, bytes 3-12 tick the groups to restore.
namespace RestoreDefault {
constexpr int32_t size = 13;
constexpr Field offersComm = wire::u8(0);
constexpr Field offersCamera = wire::u8(1);
constexpr Field offersEncode = wire::u8(2);
constexpr Field general = wire::u8(3);
constexpr Field encode = wire::u8(4);
constexpr Field record = wire::u8(5);
constexpr Field netService = wire::u8(6);
constexpr Field netCommon = wire::u8(7);
constexpr Field alarm = wire::u8(8);
constexpr Field comm = wire::u8(9);
constexpr Field userManager = wire::u8(10);
constexpr Field display = wire::u8(11);
constexpr Field camera = wire::u8(12);
constexpr int32_t firstGroup = 3;
constexpr int32_t groupCount = 10;
} // namespace RestoreDefault

// Type 40, the PTZ serial line of every channel (11796 bytes).
namespace PtzSerial {
constexpr int32_t size = 11796;
constexpr int32_t entries = 1548; // 32 entries of 60 bytes, one per channel
constexpr int32_t entrySize = 60;
constexpr int32_t entryCount = 32;
constexpr Field protocol = wire::text(0, 32); // inside an entry
constexpr Field address = wire::i32(32);
constexpr Field dataBits = wire::i32(44); // 5..8
constexpr Field stopBits = wire::i32(48); // 1, 2
constexpr Field parity = wire::i32(52);   // 0 none, 1 odd, 2 even, 3 mark, 4 space
constexpr Field baudRate = wire::i32(56);
constexpr Field protocolCount = wire::i32(3468);
constexpr int32_t protocolNames = 3472; // 260 names of 32 bytes
constexpr int32_t protocolRoom = 260;
constexpr Field protocolName(int32_t i)
{
    return wire::text(protocolNames + 32 * i, 32);
}
// The entry of a channel, or -1 when the record has none for it.
constexpr int32_t entryOf(int64_t channel)
{
    return channel >= 0 && channel < entryCount ? entries + int32_t(channel) * entrySize : -1;
}
constexpr int32_t baudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
} // namespace PtzSerial
// Type 32, the disks and their partitions, with one storage command at the end
// (4968 bytes). Counts come from the device: read them clamped (diskCount 0-8,
// partitionCount 0-4).
namespace Disk {
constexpr int32_t size = 4968;
constexpr Field snapshotFlag = wire::u8(0);   // non-zero: the snapshot kind may be set
constexpr Field operationsFlag = wire::u8(1); // non-zero: storage commands are allowed
constexpr Field diskCount = wire::i32(4);
constexpr int32_t disks = 8;
constexpr int32_t maxDisks = 8;
constexpr int32_t maxPartitions = 4;
constexpr int32_t operation = 4936;
} // namespace Disk

// One entry of Disk's disk array (616 bytes).
namespace DiskEntry {
constexpr int32_t size = 616;
constexpr Field number = wire::i32(0); // the device's own number, from 0
constexpr Field partitionCount = wire::i32(4);
constexpr int32_t partitions = 8;
constexpr int32_t at(int32_t slot)
{
    return Disk::disks + slot * size;
}
} // namespace DiskEntry

// Eight integers: year, month, day, (device's), hour, minute, second, (device's).
namespace StorageTime {
constexpr int32_t size = 32;
constexpr Field year = wire::i32(0);
constexpr Field month = wire::i32(4);
constexpr Field day = wire::i32(8);
constexpr Field hour = wire::i32(16);
constexpr Field minute = wire::i32(20);
constexpr Field second = wire::i32(24);
} // namespace StorageTime

// One partition (152 bytes). Kinds: 0 read/write, 1 read-only, 3 redundant,
// 4 snapshot; above 4 not a partition the client lists.
namespace Partition {
constexpr int32_t size = 152;
constexpr Field kind = wire::i32(0);
constexpr Field totalMb = wire::i32(8);
constexpr Field freeMb = wire::i32(12);
constexpr Field status = wire::i32(16); // 0 normal, else error
constexpr int32_t recordStart = 24;     // StorageTime
constexpr int32_t recordEnd = 56;       // StorageTime
constexpr int32_t at(int32_t slot, int32_t index)
{
    return DiskEntry::at(slot) + DiskEntry::partitions + index * size;
}
enum Kind : int32_t { ReadWrite = 0, ReadOnly = 1, Redundant = 3, Snapshot = 4 };
} // namespace Partition

// The storage command block at Disk::operation (32 bytes).
namespace StorageOperation {
constexpr int32_t size = 32;
constexpr Field action = wire::i32(0); // Action
constexpr Field diskSlot = wire::i32(4);
constexpr Field partitionIndex = wire::i32(8);
constexpr Field newKind = wire::i32(12);
constexpr Field recordMb = wire::i32(16);
constexpr Field pictureMb = wire::i32(20);
enum Action : int32_t { SetKind = 0, Recover = 1, Split = 2, Format = 3 };
} // namespace StorageOperation

// Type 1, the device's version and state (440 bytes, read-only).
namespace SystemInfo {
constexpr int32_t size = 440;
constexpr Field version = wire::text(0, 64);
constexpr Field channelCountA = wire::u32(64);
constexpr Field channelCountB = wire::u32(68);
constexpr Field alarmInCount = wire::u32(72);
constexpr Field alarmOutCount = wire::u32(76);
constexpr Field runTime = wire::i32(80); // seconds since the device started
constexpr Field buildYear = wire::i32(84);
constexpr Field buildMonth = wire::i32(88);
constexpr Field buildDay = wire::i32(92);
constexpr Field buildHour = wire::i32(100);
constexpr Field buildMinute = wire::i32(104);
constexpr Field buildSecond = wire::i32(108);
constexpr Field natState = wire::i32(116); // 0 disabled, 1 DNS, 2 connecting, 3 connected
constexpr Field natText = wire::text(120, 64);
constexpr Field cloudId = wire::text(184, 128);
constexpr Field cloudIdCheck = wire::text(312, 128);
} // namespace SystemInfo

} // namespace kova::layout
