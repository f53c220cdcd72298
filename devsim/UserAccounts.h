// The account engine of one emulated device: its right keywords, groups and
// users, the table it answers for types 50 and 58, the operations 51 to 57
// and the login check. Kept in the device's state folder (accounts.json).
//
// Passwords: the login key is salted with the user's name, and a rename
// (operation 53) carries no password, so a pure hash could not let a renamed
// user log in with the old password. Each password is therefore kept sealed:
// XOR with an HMAC-SHA256 stream of a random per-device secret (accounts.secret,
// owner-only) and a random per-user salt. Nothing answered, logged or shown by
// the control interface holds a password; the table goes out with every
// password field zeroed.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace devsim {

class UserAccounts
{
public:
    // folder empty: nothing is kept on disk. A new engine has the rights,
    // groups "admin" and "user", and the reserved users `loginUser` (group
    // "admin", with `loginPassword`) and "default" (group "user").
    UserAccounts(const QString& folder, const QString& loginUser, const QString& loginPassword);

    // The user table (466,228 bytes), every password field zero.
    QByteArray table() const;
    // Runs operation 51..57 on its body; the device's result code.
    int apply(int operation, const QByteArray& body);
    // An operation body as the request log keeps it: every password field zeroed.
    static QByteArray withoutPasswords(int operation, QByteArray body);
    // The device log's user-manager subtype of an operation, and the name it acted on.
    static int logSubtype(int operation);
    static QString subjectOf(int operation, const QByteArray& body);

    // The login key of a user (empty: no such user).
    QByteArray loginKey(const QString& user) const;
    bool checkPassword(const QString& user, const QString& password) const;
    // Sets a user's password; a missing user is added to group "admin".
    void setPassword(const QString& user, const QString& password);
    // Rights, groups and users, never a password.
    QJsonObject toJson() const;

    static QStringList defaultRights();

private:
    struct Group
    {
        QByteArray name;
        QByteArray memo;
        QVector<QByteArray> rights;
    };
    struct User
    {
        QByteArray name;
        QByteArray memo;
        QByteArray group;
        QVector<QByteArray> rights;
        quint8 reserved = 0;
        quint8 sharable = 1;
        QByteArray salt;
        QByteArray sealed;
    };

    int addUser(const QByteArray& body);
    int addGroup(const QByteArray& body);
    int modifyUser(const QByteArray& body);
    int modifyGroup(const QByteArray& body);
    int modifyPassword(const QByteArray& body);
    int deleteUser(const QByteArray& body);
    int deleteGroup(const QByteArray& body);

    int userIndex(const QByteArray& name) const;
    int groupIndex(const QByteArray& name) const;
    void seal(User& user, const QByteArray& password) const;
    QByteArray unseal(const User& user) const;
    void makeDefaults(const QString& loginUser, const QString& loginPassword);
    bool load();
    void save() const;
    void loadOrMakeSecret();

    QString m_folder;
    QByteArray m_secret;
    QVector<QByteArray> m_rights;
    QVector<Group> m_groups;
    QVector<User> m_users;
    mutable QHash<QByteArray, QByteArray> m_keys; // user -> login key
};

// The name rule of the device: after trimming, not empty, not starting with
// '&', none of . [ ] % " and backslash.
bool acceptableName(const QByteArray& name);

} // namespace devsim
