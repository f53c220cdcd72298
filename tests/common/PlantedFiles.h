// What another account on a shared PC can leave where this program writes: a link
// named like the next file, pointing at one of the operator's files; a pipe under that
// name; the folder itself made by another account, opened to everybody, or replaced by
// a link. Each case is set up in a folder of the test's own; the operator's file lies
// outside it, so the test can see whether it was touched.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace planted {

enum class Case {
    LinkToOperatorFile, // a link under the next file's name
    Pipe,               // a FIFO under the next file's name
    OtherOwnerFolder,   // the folder belongs to another account
    OpenFolder,         // the folder is writable by everybody (0777)
    FolderIsLink,       // the folder is a link to the operator's folder
};

// Whether the case plants something under the file's name (the folder stays the
// user's); the others make the folder itself unusable.
inline bool plantsAName(Case c)
{
    return c == Case::LinkToOperatorFile || c == Case::Pipe;
}

// The rows of the cases that make the folder itself unusable (column "plant").
inline void addFolderRows()
{
    QTest::addColumn<int>("plant");
    QTest::newRow("folder of another account") << int(Case::OtherOwnerFolder);
    QTest::newRow("folder everybody can write to") << int(Case::OpenFolder);
    QTest::newRow("folder is a link") << int(Case::FolderIsLink);
}

// The rows every writing place is tried with: the folder's and the planted names.
inline void addRows()
{
    addFolderRows();
    QTest::newRow("link named like the next file") << int(Case::LinkToOperatorFile);
    QTest::newRow("pipe named like the next file") << int(Case::Pipe);
}

// Sets up the case in the scene, or skips the test function saying why.
#define PLANT_OR_SKIP(scene, plantCase, nextName)                                                  \
    do {                                                                                           \
        QString whyNot_;                                                                           \
        if (!(scene).plant((plantCase), (nextName), &whyNot_))                                     \
            QSKIP(qPrintable(whyNot_.isEmpty() ? QStringLiteral("the case cannot be set up")       \
                                               : whyNot_));                                        \
    } while (false)

// An account other than the one running: only root can give it a folder. The system
// account "nobody" is used, so no account is created; 0 when there is none.
inline uid_t otherUid()
{
    const passwd* nobody = ::getpwnam("nobody");
    return nobody && nobody->pw_uid != ::geteuid() ? nobody->pw_uid : 0;
}

class Scene
{
public:
    static constexpr const char* kOperatorBytes = "the operator's recording\n";

    // root: a folder of the test's own. The operator's file is root/operator/file; the
    // place written into is place (whose parent must exist), by default root/place.
    explicit Scene(const QString& root, const QString& place = QString())
        : m_root(root), m_operatorFolder(root + QStringLiteral("/operator")),
          m_operatorFile(m_operatorFolder + QStringLiteral("/file")),
          m_place(place.isEmpty() ? root + QStringLiteral("/place") : place)
    {
    }

    QString place() const { return m_place; }
    QString operatorFile() const { return m_operatorFile; }

    // Sets up the case with the next file's name in the place (a name, not a path).
    // False with a reason in *skip when the case cannot be made here.
    bool plant(Case c, const QString& nextName, QString* skip)
    {
        if (!QDir().mkpath(m_operatorFolder))
            return false;
        QFile file(m_operatorFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(kOperatorBytes) < 0)
            return false;
        file.close();
        const QByteArray place = QFile::encodeName(m_place);
        const QByteArray next = QFile::encodeName(m_place + QLatin1Char('/') + nextName);
        if (c == Case::FolderIsLink)
            return ::symlink(QFile::encodeName(m_operatorFolder).constData(), place.constData()) ==
                   0;
        if (::mkdir(place.constData(), 0700) != 0)
            return false;
        switch (c) {
        case Case::LinkToOperatorFile:
            return ::symlink(QFile::encodeName(m_operatorFile).constData(), next.constData()) == 0;
        case Case::Pipe:
            return ::mkfifo(next.constData(), 0666) == 0;
        case Case::OtherOwnerFolder: {
            const uid_t other = otherUid();
            if (::geteuid() != 0 || other == 0) {
                *skip = QStringLiteral("only root can give a folder to another account");
                return false;
            }
            return ::chown(place.constData(), other, gid_t(-1)) == 0;
        }
        case Case::OpenFolder:
            return ::chmod(place.constData(), 0777) == 0;
        case Case::FolderIsLink:
            break;
        }
        return true;
    }

    // The operator's file has its bytes, and no other file came into its folder.
    bool operatorUntouched() const
    {
        QFile file(m_operatorFile);
        return file.open(QIODevice::ReadOnly) && file.readAll() == kOperatorBytes &&
               QDir(m_operatorFolder)
                       .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System) == QStringList{QStringLiteral("file")};
    }

    // The planted entry at the name is still what was planted (a link or a pipe).
    bool plantedNameKept(Case c, const QString& nextName) const
    {
        struct stat st;
        const QByteArray next = QFile::encodeName(m_place + QLatin1Char('/') + nextName);
        if (::lstat(next.constData(), &st) != 0)
            return false;
        return c == Case::Pipe ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode);
    }

    // Files the place holds besides what was planted; none for a folder refused.
    QStringList written(Case c, const QString& nextName) const
    {
        if (c == Case::FolderIsLink)
            return QStringList(); // the operator's folder: operatorUntouched() looks there
        QStringList names = QDir(m_place).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                    QDir::Hidden | QDir::System);
        if (plantsAName(c))
            names.removeAll(nextName);
        return names;
    }

private:
    QString m_root;
    QString m_operatorFolder;
    QString m_operatorFile;
    QString m_place;
};

} // namespace planted
