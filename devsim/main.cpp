// kova-devsim: emulated recorders for KOVA's device library, on loopback.
#include "Emulator.h"
#include "telvo/wire/FirmwareImage.h"

#include "control/ControlCommand.h"
#include "platform/QuitOnSignal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

extern "C" {
#include <libavutil/log.h>
}

#include <csignal>
#include <malloc.h>

namespace {

// Returns true and leaves `out` alone when the option is not given, so the value the caller put
// there stands as the default. A given value has to convert to an int from min to max, both ends
// included. Otherwise the reason goes to standard error and `out` again keeps what it held.
bool intOption(const QCommandLineParser& p, const QString& name, int min, int max, int& out)
{
    if (!p.isSet(name))
        return true;
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < min || v > max) {
        QTextStream(stderr) << "kova-devsim: --" << name << " must be a number from " << min
                            << " to " << max << "\n";
        return false;
    }
    out = v;
    return true;
}

// A firmware container for the emulated hardware around a made-up payload.
int writeFirmware(const QString& path, const QString& version)
{
    const QByteArray text = version.toUtf8();
    // The length is counted in UTF-8 bytes, not characters, so accented letters use up the field
    // sooner. The `>=` leaves at least one byte of the version field free.
    if (text.isEmpty() || text.size() >= int(kova::wire::kFirmwareVersionField)) {
        QTextStream(stderr) << "kova-devsim: --firmware-version takes 1 to 31 bytes\n";
        return 2;
    }
    std::vector<uint8_t> payload(192 * 1024);
    // The payload repeats the version text, XORed with the low byte of the number of the 256-byte
    // block. It depends on nothing but the version, so the same version gives the same payload
    // again. With "V2.0.0", byte 256 takes character 256 % 6 = 4, a '.' (0x2E), and XORs it with
    // 1, giving 0x2F.
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = uint8_t(text.at(int(i % size_t(text.size()))) ^ uint8_t(i >> 8));
    const std::vector<uint8_t> file =
        kova::wire::buildFirmware(kova::wire::kEmulatedHardwareId, text.toStdString(), payload);
    // QSaveFile collects the data in a temporary file and puts it in place of `path` in commit().
    // After a failed open, a short write or a failed commit, a file that was already there keeps
    // its old content.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(file.data()), qint64(file.size())) !=
            qint64(file.size()) ||
        !out.commit()) {
        QTextStream(stderr) << "kova-devsim: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}

// The emulator's options and the control command it may send instead of running.
void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Emulated network video recorders for KOVA. Device i listens on the i-th "
        "consecutive address from --address, all on --port; one responder answers LAN "
        "searches for all of them; a JSON-line control interface serves tests."));
    parser.addHelpOption();
    // The default texts here show in the help and come back from parser.value(). The number
    // options go through intOption, which does not look at them when the option is missing, so
    // those defaults have to agree with the initial values in devsim::Options for the help to be
    // true.
    parser.addOptions({
        {"devices", "Number of devices (1-200).", "N", "4"},
        {"channels", "Channels per device (1-64).", "N", "4"},
        {"state", "Folder that keeps identities and saved records across runs.", "DIR"},
        {"address", "Address of the first device (127.0.0.x).", "ADDRESS", "127.0.0.2"},
        {"port", "TCP port of every device.", "PORT", "34567"},
        {"search-address", "Address the LAN-search responder binds.", "ADDRESS", "0.0.0.0"},
        {"search-port", "UDP port of the LAN search (0: any free port).", "PORT", "34569"},
        {"control-address", "Address of the control interface.", "ADDRESS", "127.0.0.1"},
        {"control-port", "TCP port of the control interface (0: any free port).", "PORT", "0"},
        {"user", "Login name of every device.", "NAME", "admin"},
        {"password", "Password of every device.", "PASSWORD", ""},
        {"alarm-interval", "Raise a motion alarm on every device every S seconds (0: never).", "S",
         "0"},
        {"profile",
         "Per device kind:local:ip:inputs:outputs[:name limit] (kind, local and IP channels, "
         "alarm inputs and outputs, bytes of a channel name, 32 if left out), comma-separated; "
         "device i takes entry i, the others --channels "
         "channels of kind 2 with an alarm input each and one output.",
         "LIST"},
        {"disks",
         "Sizes in MB of every device's disks at start, comma-separated (at most 8), "
         "each one read/write partition; without it a device keeps its disks (one "
         "disk at first).",
         "LIST"},
        {"write-firmware",
         "Write a firmware file for the emulated devices' hardware to FILE and exit.", "FILE"},
        {"firmware-version", "Version text of the file --write-firmware writes.", "TEXT", "V2.0.0"},
        {"clip-folder",
         "Folder that keeps the encoded camera pictures, shared by every emulator given "
         "it: a picture is encoded once (default: each device's state folder).",
         "DIR"},
        {"record-days",
         "Days of made-up recordings before now per channel, kept in the state "
         "folder (0: none).",
         "N", "0"},
    });
    parser.addPositionalArgument(
        "command",
        "With --control-port: send one control command to a running emulator, "
        "e.g. `record device=0 channel=0 type=0` or `put-record device=0 channel=0 "
        "type=0 data=@file`, and print its answer.",
        "[command [name=value ...]]");
}

// The options of a run into `o`; false, with the reason on standard error, when one
// is out of its range.
bool readOptions(const QCommandLineParser& parser, devsim::Options& o)
{
    o.stateDir = parser.value("state");
    o.clipFolder = parser.value("clip-folder");
    o.firstAddress = parser.value("address");
    o.searchAddress = parser.value("search-address");
    o.controlAddress = parser.value("control-address");
    o.user = parser.value("user");
    o.password = parser.value("password");
    // The chain stops at the first option out of range, so one message is printed and the later
    // fields are not read. The device port has to be at least 1, while the search and control
    // ports accept 0 to ask for any free one.
    if (!intOption(parser, "devices", 1, 200, o.devices) ||
        !intOption(parser, "channels", 1, 64, o.channels) ||
        !intOption(parser, "port", 1, 65535, o.port) ||
        !intOption(parser, "search-port", 0, 65535, o.searchPort) ||
        !intOption(parser, "control-port", 0, 65535, o.controlPort) ||
        !intOption(parser, "alarm-interval", 0, 86400, o.alarmIntervalSec) ||
        !intOption(parser, "record-days", 0, 3650, o.recordDays))
        return false;
    // Without --disks the size list is left as it is, which is how a device gets to keep its own
    // disks. Splitting an empty value gives one empty entry, and that fails the conversion like
    // the gap in "500,,500". Spaces around a size are accepted, and a ninth size makes the check
    // fail on the first entry.
    if (parser.isSet("disks")) {
        const QStringList sizes = parser.value("disks").split(QLatin1Char(','));
        for (const QString& size : sizes) {
            bool ok = false;
            const int mb = size.trimmed().toInt(&ok);
            if (!ok || mb < 1 || sizes.size() > 8) {
                QTextStream(stderr) << "kova-devsim: --disks takes up to 8 sizes in MB\n";
                return false;
            }
            o.diskSizesMb.append(mb);
        }
    }
    QString profileError;
    if (!devsim::parseProfiles(parser.value("profile"), o.profiles, profileError)) {
        QTextStream(stderr) << "kova-devsim: " << profileError << "\n";
        return false;
    }
    return true;
}

} // namespace

// Runs in one of three modes, tested in this order: positional words send a control command to a
// running emulator, --write-firmware writes a file, and otherwise the emulator itself runs until
// its event loop ends. The first two return before the emulator options are read, so these are not
// checked there. Bad options end with exit code 2, a failed start or file write with 1.
int main(int argc, char** argv)
{
    // Answers of a megabyte and more (encode records, recordings) are laid
    // out in fresh blocks several times on their way to the socket: they come
    // from the heap and its pages stay, rather than being mapped, faulted in
    // and given back for every answer.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // Free memory at the top of the heap goes back to the system only once it exceeds this. It is
    // set to twice the mapping threshold, so freeing one large answer block does not by itself
    // shrink the heap.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kova-devsim"));
    av_log_set_level(AV_LOG_ERROR); // the encoder's chatter stays out of the output

    QCommandLineParser parser;
    describeOptions(parser);
    // process() prints and exits by itself for --help and for unknown options, so the code below
    // sees a command line that parsed.
    parser.process(app);

    if (!parser.positionalArguments().isEmpty()) {
        int port = 0;
        // intOption succeeds without touching `port` when the option is missing, so the 0 it
        // started with is what reveals that. A command has to name a real port, hence the minimum
        // of 1 here against 0 for a run.
        if (!intOption(parser, "control-port", 1, 65535, port) || port == 0) {
            QTextStream(stderr) << "kova-devsim: a command needs --control-port\n";
            return 2;
        }
        return devsim::runControlCommand(parser.value("control-address"), quint16(port),
                                         parser.positionalArguments());
    }

    if (parser.isSet("write-firmware"))
        return writeFirmware(parser.value("write-firmware"), parser.value("firmware-version"));

    devsim::Options o;
    if (!readOptions(parser, o))
        return 2;

    // SIGTERM, SIGINT and SIGHUP end the event loop, so the emulator closes its
    // sockets and ends normally.
    kova::platform::QuitOnSignal quitOnSignal;
    // Writing to a socket whose peer has gone raises SIGPIPE, which would end the process by
    // default. Ignored, the write fails with an error instead, and one client hanging up cannot
    // take down the other devices.
    std::signal(SIGPIPE, SIG_IGN);

    // Declared after `app`, so it is destroyed before it, while the application object that Qt
    // sockets and timers rely on still exists.
    devsim::Emulator emulator(o);
    QTextStream out(stdout);
    if (!emulator.start()) {
        QTextStream(stderr) << "kova-devsim: " << emulator.errorString() << "\n";
        return 1;
    }
    for (const QString& line : emulator.listeningReport())
        out << "kova-devsim: " << line << "\n";
    // Qt::endl flushes, which also pushes out the report lines above that ended in a plain "\n". A
    // program reading this output through a pipe thus gets them before the event loop starts.
    out << "kova-devsim: ready" << Qt::endl;
    const int rc = app.exec();
    out << "kova-devsim: stopped" << Qt::endl;
    return rc;
}
