#include "SilentMicrophone.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>

namespace {

// Where alsa-lib keeps its own configuration (it reads only the files of
// ALSA_CONFIG_PATH when that is set, so the system's comes first).
const char kSystemAlsaConfig[] = "/usr/share/alsa/alsa.conf";

} // namespace

bool SilentMicrophone::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool SilentMicrophone::install()
{
    if (!m_dir.isValid())
        return fail(QStringLiteral("no temporary folder: %1").arg(m_dir.errorString()));
    const QDir system(QLibraryInfo::location(QLibraryInfo::PluginsPath));
    const QString alsaPlugin = system.filePath(QStringLiteral("audio/libqtaudio_alsa.so"));
    if (!QFile::exists(alsaPlugin))
        return fail(QStringLiteral("Qt's ALSA audio plugin is missing: %1").arg(alsaPlugin));
    if (!QFile::exists(QString::fromLatin1(kSystemAlsaConfig)))
        return fail(QStringLiteral("ALSA's configuration is missing: %1")
                        .arg(QString::fromLatin1(kSystemAlsaConfig)));

    // Every plugin folder of the system but the audio one, which holds ALSA's alone:
    // the PulseAudio plugin, asked first, would answer "no device" without a server.
    const QDir plugins(m_dir.filePath(QStringLiteral("plugins")));
    if (!QDir().mkpath(plugins.filePath(QStringLiteral("audio"))))
        return fail(QStringLiteral("cannot make %1").arg(plugins.path()));
    for (const QString& folder : system.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder != QLatin1String("audio") &&
            !QFile::link(system.filePath(folder), plugins.filePath(folder)))
            return fail(QStringLiteral("cannot link %1").arg(folder));
    }
    if (!QFile::link(alsaPlugin, plugins.filePath(QStringLiteral("audio/libqtaudio_alsa.so"))))
        return fail(QStringLiteral("cannot link the ALSA plugin"));

    QFile config(m_dir.filePath(QStringLiteral("asound.conf")));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write("pcm.!default { type null hint { show on description \"Silence\" } }\n") < 0)
        return fail(QStringLiteral("cannot write %1").arg(config.fileName()));
    config.close();
    qputenv("ALSA_CONFIG_PATH",
            QByteArray(kSystemAlsaConfig) + ':' + config.fileName().toLocal8Bit());
    QCoreApplication::setLibraryPaths({plugins.path()});

    if (QAudioDeviceInfo::defaultInputDevice().isNull())
        return fail(QStringLiteral("no microphone came of it"));
    return true;
}
