// Which folder a program keeps its instance's lock and socket in: the user's runtime
// folder when it is the user's own and open to nobody else, else a folder of its own in
// the user's cache folder; never a folder that another account owns or can write to.
#include "platform/UserRuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using kova::platform::UserRuntimeFolder;

namespace {

int modeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The environment variable as it was, put back at the end of the scope.
class EnvironmentValue
{
public:
    explicit EnvironmentValue(const char* name)
        : m_name(name), m_set(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
    {
    }
    ~EnvironmentValue()
    {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    void set(const QString& value) const
    {
        if (value.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, QFile::encodeName(value));
    }

private:
    const char* m_name;
    bool m_set;
    QByteArray m_value;
};

QString hostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

// No runtime folder of the user's, and the cache folder in a temporary folder: the
// folder in the cache folder is taken, at ownPath().
class WithoutRuntimeFolder
{
public:
    WithoutRuntimeFolder()
    {
        m_runtime.set(QString());
        m_cache.set(m_base.path());
    }
    bool isValid() const { return m_base.isValid(); }
    QString ownPath() const
    {
        return m_base.filePath(QStringLiteral("kova-runtime-") + hostName());
    }

private:
    QTemporaryDir m_base;
    const EnvironmentValue m_runtime{"XDG_RUNTIME_DIR"};
    const EnvironmentValue m_cache{"XDG_CACHE_HOME"};
};

constexpr int kAnotherAccount = 60103;

} // namespace

class tst_UserRuntimeFolder : public QObject
{
    Q_OBJECT
private slots:
    void whichFolder_data();
    void whichFolder();
    void ownFolderLeftOpenIsClosed();
    void ownFolderOfAnotherAccountIsNotUsed();
    void entryPathReachesTheFolderWhateverItsDepth();
};

void tst_UserRuntimeFolder::whichFolder_data()
{
    QTest::addColumn<QString>("runtime"); // what XDG_RUNTIME_DIR names
    QTest::addColumn<bool>("taken");      // it is the folder; else the cache folder's
    QTest::addColumn<bool>("needsRoot");

    QTest::newRow("the user's runtime folder") << "private" << true << false;
    QTest::newRow("not set") << "unset" << false << false;
    QTest::newRow("a relative path") << "relative" << false << false;
    QTest::newRow("missing") << "missing" << false << false;
    QTest::newRow("open to every account") << "open" << false << false;
    QTest::newRow("open to the group") << "group" << false << false;
    QTest::newRow("a link to a private folder") << "link" << false << false;
    QTest::newRow("a plain file") << "file" << false << false;
    QTest::newRow("another account's private folder") << "foreign" << false << true;
}

void tst_UserRuntimeFolder::whichFolder()
{
    QFETCH(QString, runtime);
    QFETCH(bool, taken);
    QFETCH(bool, needsRoot);
    if (needsRoot && ::geteuid() != 0)
        QSKIP("a folder of another account needs root to make");

    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = base.filePath(QStringLiteral("runtime"));
    const QString cache = base.filePath(QStringLiteral("cache"));
    const EnvironmentValue runtimeVariable("XDG_RUNTIME_DIR");
    const EnvironmentValue cacheVariable("XDG_CACHE_HOME");
    cacheVariable.set(cache);

    QVERIFY(::mkdir(QFile::encodeName(folder).constData(), 0700) == 0);
    QString named = folder;
    int modeBefore = 0700;
    if (runtime == QLatin1String("unset")) {
        named = QString();
    } else if (runtime == QLatin1String("relative")) {
        named = QStringLiteral("runtime");
    } else if (runtime == QLatin1String("missing")) {
        named = base.filePath(QStringLiteral("missing"));
    } else if (runtime == QLatin1String("open") || runtime == QLatin1String("group")) {
        modeBefore = runtime == QLatin1String("open") ? 0777 : 0770;
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(modeBefore)) == 0);
    } else if (runtime == QLatin1String("link")) {
        named = base.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(folder, named));
    } else if (runtime == QLatin1String("file")) {
        named = base.filePath(QStringLiteral("file"));
        QFile file(named);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (runtime == QLatin1String("foreign")) {
        QVERIFY(::chown(QFile::encodeName(folder).constData(), kAnotherAccount, kAnotherAccount) ==
                0);
    }
    runtimeVariable.set(named);

    const UserRuntimeFolder opened;
    QVERIFY2(opened.isOpen(), qPrintable(opened.problem()));
    const QString fallback = cache + QStringLiteral("/kova-runtime-") + hostName();
    QCOMPARE(opened.path(), taken ? folder : fallback);
    QCOMPARE(modeOf(opened.path()), 0700);
    // A folder that is not taken is left as it is.
    QCOMPARE(modeOf(folder), modeBefore);

    // What is made in it is made there.
    QFile entry(opened.entryPath(QStringLiteral("entry")));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.close();
    QVERIFY(QFileInfo::exists(opened.path() + QStringLiteral("/entry")));
}

// A folder of KOVA's own in the cache folder that an earlier run, or the user, left open
// is made private again before use.
void tst_UserRuntimeFolder::ownFolderLeftOpenIsClosed()
{
    const WithoutRuntimeFolder session;
    QVERIFY(session.isValid());
    const QString own = session.ownPath();
    QVERIFY(::mkdir(QFile::encodeName(own).constData(), 0700) == 0);
    QVERIFY(::chmod(QFile::encodeName(own).constData(), 0777) == 0);

    const UserRuntimeFolder opened;
    QVERIFY2(opened.isOpen(), qPrintable(opened.problem()));
    QCOMPARE(opened.path(), own);
    QCOMPARE(modeOf(own), 0700);
}

// Where the cache folder is shared (a cache folder in a folder every account can write
// to), another account can make KOVA's folder first: it is not used, and nothing is.
void tst_UserRuntimeFolder::ownFolderOfAnotherAccountIsNotUsed()
{
    if (::geteuid() != 0)
        QSKIP("a folder of another account needs root to make");
    const WithoutRuntimeFolder session;
    QVERIFY(session.isValid());
    const QString own = session.ownPath();
    QVERIFY(::mkdir(QFile::encodeName(own).constData(), 0777) == 0);
    QVERIFY(::chown(QFile::encodeName(own).constData(), kAnotherAccount, kAnotherAccount) == 0);

    const UserRuntimeFolder opened;
    QVERIFY(!opened.isOpen());
    QVERIFY(opened.entryPath(QStringLiteral("entry")).isEmpty());
    QVERIFY2(opened.problem().contains(own) && opened.problem().contains(QLatin1String("another")),
             qPrintable(opened.problem()));
}

// A local socket's address holds 107 bytes: a runtime folder deeper than that still
// takes one, through the open folder.
void tst_UserRuntimeFolder::entryPathReachesTheFolderWhateverItsDepth()
{
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString deep = base.path() + QStringLiteral("/a-runtime-folder-deeper-than-a-socket-"
                                                      "address-may-reach-on-this-system");
    QVERIFY(QDir().mkpath(deep));
    QVERIFY(::chmod(QFile::encodeName(deep).constData(), 0700) == 0);
    QVERIFY(QFile::encodeName(deep + QStringLiteral("/SystemObject KOVA window")).size() > 107);
    const EnvironmentValue runtimeVariable("XDG_RUNTIME_DIR");
    runtimeVariable.set(deep);

    const UserRuntimeFolder opened;
    QCOMPARE(opened.path(), deep);
    const QString path = opened.entryPath(QStringLiteral("SystemObject KOVA window"));
    QVERIFY(QFile::encodeName(path).size() <= 107);
    // A name that would lead out of the folder stays in it.
    QCOMPARE(QFileInfo(opened.entryPath(QStringLiteral("../elsewhere"))).fileName(),
             QStringLiteral(".._elsewhere"));
}

QTEST_GUILESS_MAIN(tst_UserRuntimeFolder)
#include "tst_userruntimefolder.moc"
