/*
 * Turns the --profile text into one DeviceProfile per comma-separated entry, and makes the
 * standard profile for a device without an entry.
 */
#include "DeviceProfile.h"

#include <QStringList>

namespace devsim {

DeviceProfile DeviceProfile::standard(int channels)
{
    DeviceProfile p;
    p.localChannels = channels;
    p.alarmInputs = channels;
    return p;
}

bool parseProfiles(const QString& text, QList<DeviceProfile>& out, QString& error)
{
    out.clear();
    if (text.trimmed().isEmpty())
        return true;
    for (const QString& entry : text.split(QLatin1Char(','))) {
        const QStringList parts = entry.trimmed().split(QLatin1Char(':'));
        // The sixth value is preset, so an entry of five parts keeps a name limit of 32.
        int v[6] = {0, 0, 0, 0, 0, 32};
        bool ok = parts.size() == 5 || parts.size() == 6;
        for (int i = 0; ok && i < parts.size(); ++i) {
            v[i] = parts[i].toInt(&ok);
            ok = ok && v[i] >= 0 && v[i] <= 64;
        }
        DeviceProfile p;
        if (ok) {
            p.kind = v[0];
            p.localChannels = v[1];
            p.ipChannels = v[2];
            p.alarmInputs = v[3];
            p.alarmOutputs = v[4];
            p.channelNameLimit = v[5];
            // The sum needs its own test: 2:40:40:0:0 passes the loop but makes 80 channels.
            ok = p.channels() >= 1 && p.channels() <= 64;
        }
        if (!ok) {
            error = QStringLiteral(
                        "--profile entry \"%1\" is not kind:local:ip:inputs:outputs[:name limit] "
                        "(counts 0-64, 1-64 channels)")
                        .arg(entry);
            // The entries before this one are still in out, so a caller has to go by the result.
            return false;
        }
        out << p;
    }
    return true;
}

} // namespace devsim
