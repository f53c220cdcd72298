#include "RecordRescan.h"

#include "../RecordTimes.h"
#include "RecordFileOpen.h"
#include "RecordFiles.h"

#include <QLoggingCategory>

#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace telvo {

namespace {

const QLoggingCategory& lcRescan()
{
    static const QLoggingCategory category("kova.telvo.rescan", QtInfoMsg);
    return category;
}

void leftOut(const std::string& path, const char* why)
{
    qCWarning(lcRescan()).noquote()
        << "Left out of the record list:" << QString::fromStdString(path) << "-" << why;
}

// Files entered in one transaction: playback lists them as each batch is in.
constexpr size_t kBatch = 256;

class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The folder `name` in `folder`, not followed when it is a link.
int openFolderAt(int folder, const char* name)
{
    return ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in an open folder.
std::vector<std::string> entriesOf(int folder)
{
    std::vector<std::string> names;
    // A description of its own: reading it moves no offset of `folder`.
    const int own = openFolderAt(folder, ".");
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Why `name` in `folder` was not opened (errno of the open in `error`).
const char* notOpenedWhy(int folder, const char* name, int error)
{
    struct stat info;
    if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode))
            return "a link, not followed";
        if (error == EINVAL || error == ENOTDIR)
            return "not a regular file or folder";
    }
    return "cannot be opened";
}

// Only a file of this user with no other name is cut or removed.
bool changeable(const struct stat& info)
{
    return info.st_uid == ::geteuid() && info.st_nlink == 1;
}

// The same file still has the name in the folder.
bool stillNamed(int folder, const char* name, const struct stat& info)
{
    struct stat now;
    return ::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(now.st_mode) &&
           now.st_dev == info.st_dev && now.st_ino == info.st_ino;
}

// Cuts the file open as `info` to `bytes`, through a descriptor of its own.
bool cutFile(int folder, const char* name, const struct stat& info, int64_t bytes)
{
    Fd out(::openat(folder, name, O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat st;
    return out.valid() && ::fstat(out.get(), &st) == 0 && st.st_dev == info.st_dev &&
           st.st_ino == info.st_ino && ::ftruncate(out.get(), static_cast<off_t>(bytes)) == 0;
}

class Rescan
{
public:
    Rescan(LocalStore& store, const RescanHooks& hooks)
        : m_store(store), m_hooks(hooks), m_indexed(store.recordFilePaths())
    {
    }

    // False once a stop was asked.
    bool folder(const std::string& recordFolder);
    int entered() const { return m_entered; }

private:
    bool stopRequested() const { return m_hooks.stopRequested && m_hooks.stopRequested(); }
    bool day(int records, const std::string& recordsPath, const std::string& day);
    void file(int dayFolder, const std::string& dayName, const std::string& name,
              const std::string& path);
    void enterBatch();

    LocalStore& m_store;
    const RescanHooks& m_hooks;
    const std::set<std::string> m_indexed;
    std::set<std::pair<dev_t, ino_t>> m_seenFolders;
    std::vector<LocalStore::RecordFile> m_batch;
    int m_entered = 0;
};

bool Rescan::folder(const std::string& recordFolder)
{
    if (recordFolder.empty())
        return true;
    // The record folder itself is where the settings say (it may be a link the user
    // chose); nothing below it is followed.
    Fd base(::open(recordFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!base.valid())
        return true;
    const std::string recordsPath = recordingsFolder(recordFolder);
    Fd records(openFolderAt(base.get(), "KovaRecord"));
    if (!records.valid()) {
        if (errno != ENOENT)
            leftOut(recordsPath, notOpenedWhy(base.get(), "KovaRecord", errno));
        return true;
    }
    struct stat info;
    // The same folder listed twice (a record path that is also the fallback) is looked at once.
    if (::fstat(records.get(), &info) != 0 ||
        !m_seenFolders.insert({info.st_dev, info.st_ino}).second)
        return true;
    for (const std::string& name : entriesOf(records.get())) {
        if (!day(records.get(), recordsPath, name))
            return false;
    }
    return true;
}

bool Rescan::day(int records, const std::string& recordsPath, const std::string& dayName)
{
    const std::string dayPath = recordsPath + "/" + dayName;
    if (dayFolderDate(dayName) == 0) {
        leftOut(dayPath, "not a day folder of a date from 1970 to 2106");
        return true;
    }
    Fd folder(openFolderAt(records, dayName.c_str()));
    if (!folder.valid()) {
        leftOut(dayPath, notOpenedWhy(records, dayName.c_str(), errno));
        return true;
    }
    for (const std::string& name : entriesOf(folder.get())) {
        if (stopRequested()) {
            enterBatch();
            return false;
        }
        const std::string path = dayPath + "/" + name;
        if (m_indexed.count(path) || (m_hooks.beingRecorded && m_hooks.beingRecorded(path)))
            continue;
        file(folder.get(), dayName, name, path);
        if (m_batch.size() >= kBatch)
            enterBatch();
    }
    enterBatch();
    return true;
}

void Rescan::file(int dayFolder, const std::string& dayName, const std::string& name,
                  const std::string& path)
{
    int window = 0;
    int64_t begin = 0;
    if (!parseRecordFileName(dayName, name, &window, &begin)) {
        leftOut(path, "not named as a recording");
        return;
    }
    struct stat info;
    Fd in(openRecordFileAt(dayFolder, name.c_str(), &info));
    if (!in.valid()) {
        leftOut(path, notOpenedWhy(dayFolder, name.c_str(), errno));
        return;
    }
    RecordFileShape shape;
    if (!readRecordFileShape(in.get(), info.st_size, &shape)) {
        leftOut(path, "cannot be read");
        return;
    }
    int64_t bytes = shape.fileBytes;
    if (shape.wholeBytes == 0 && changeable(info)) {
        // Made, then ended before its first frame was whole: no picture in it.
        if (stillNamed(dayFolder, name.c_str(), info))
            ::unlinkat(dayFolder, name.c_str(), 0);
        return;
    }
    // A frame cut short is no picture: the file ends with its last whole one.
    if (shape.wholeBytes < shape.fileBytes && changeable(info) &&
        cutFile(dayFolder, name.c_str(), info, shape.wholeBytes))
        bytes = shape.wholeBytes;
    if (shape.damaged)
        qCWarning(lcRescan()).noquote()
            << "Damaged frame mark at byte" << shape.damagedAt << "of"
            << QString::fromStdString(path) << "- listed up to it, nothing cut";
    if (shape.frames == 0) {
        leftOut(path, "no whole frame");
        return;
    }
    const int64_t end = recordEndOfFrames(begin, shape.frames);
    if (!plausibleRecordTimes(begin, end)) {
        leftOut(path, "its times lie outside 1970 to 2106");
        return;
    }
    LocalStore::RecordFile f;
    f.channel = window;
    f.path = path;
    f.begin = begin;
    f.end = end;
    f.bytes = bytes;
    f.recordType = LocalStore::kRecordTypeRegular;
    m_batch.push_back(std::move(f));
}

void Rescan::enterBatch()
{
    if (m_batch.empty())
        return;
    if (m_store.addRecordFiles(m_batch))
        m_entered += static_cast<int>(m_batch.size());
    m_batch.clear();
}

} // namespace

int indexMissingRecordFiles(LocalStore& store, const std::vector<std::string>& recordFolders,
                            const RescanHooks& hooks)
{
    Rescan rescan(store, hooks);
    for (const std::string& folder : recordFolders) {
        if (!rescan.folder(folder))
            break;
    }
    return rescan.entered();
}

RecordRescan::RecordRescan(LocalStore& store, Folders folders,
                           std::function<bool(const std::string&)> beingRecorded)
    : m_store(store), m_folders(std::move(folders)), m_beingRecorded(std::move(beingRecorded))
{
}

RecordRescan::~RecordRescan()
{
    if (!stop()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ended.wait(lock, [this] { return !m_running; });
    }
}

void RecordRescan::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running || m_done.load())
        return;
    if (m_thread.joinable())
        m_thread.join(); // it has ended
    m_stopping = false;
    m_running = true;
    m_thread = std::thread([this] { run(); });
}

bool RecordRescan::stop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stopping = true;
    if (!m_ended.wait_for(lock, std::chrono::milliseconds(kRescanStallMs),
                          [this] { return !m_running; })) {
        // Closing the program does not wait for a disk that does not answer.
        if (m_thread.joinable())
            m_thread.detach();
        return false;
    }
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void RecordRescan::run()
{
    RescanHooks hooks;
    hooks.stopRequested = [this] { return m_stopping.load(); };
    hooks.beingRecorded = m_beingRecorded;
    const int entered = indexMissingRecordFiles(m_store, m_folders(), hooks);
    const bool stopped = m_stopping.load();
    if (entered > 0)
        qCInfo(lcRescan()).noquote() << "Record files found again:" << entered << "entered"
                                     << (stopped ? "before the rescan was stopped" : "");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done = !stopped;
    m_running = false;
    m_ended.notify_all();
}

} // namespace telvo
