// What kind of recorder an emulated device is: its kind, its local and IP
// channels and its alarm inputs and outputs. `--profile` gives one per device:
//
//     kova-devsim --devices 3 --profile 2:4:0:4:1,1:2:2:0:0
//
// (kind:local:ip:inputs:outputs[:name limit]; device 0 takes the first entry, device 1 the
// second; devices past the list take --channels channels, kind 2, an alarm
// input per channel and one output).
#pragma once

#include <QList>
#include <QString>

namespace devsim {

struct DeviceProfile
{
    int kind = 2;
    int localChannels = 4;
    int ipChannels = 0;
    int alarmInputs = 4;
    int alarmOutputs = 1;
    int channelNameLimit = 32; // optional sixth field: bytes of a channel name

    int channels() const { return localChannels + ipChannels; }
    // The profile of a device of `channels` local channels when none is given.
    static DeviceProfile standard(int channels);
};

// Parses a --profile list; false with `error` on a malformed entry or a count
// outside 0..64 (local + IP channels 1..64).
bool parseProfiles(const QString& text, QList<DeviceProfile>& out, QString& error);

} // namespace devsim
