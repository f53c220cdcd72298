// The client's own users and their rights, kept in SQLite. Passwords are
// stored only as salted PBKDF2-SHA256 hashes; no record handed out carries one.
#pragma once

#include "Sqlite.h"
#include "telvo/TelvoClient.h"

#include <mutex>
#include <string>

namespace telvo {

class UserStore
{
public:
    static constexpr unsigned kIterations = 100000;
    static constexpr int kAdminKind = 0;
    static constexpr int kAddedKind = 1;
    static constexpr int kAllRights = (1 << TELVO_RIGHT_COUNT) - 1;

    // Opens (creating) the store; the first run gets the account "admin" with
    // every right and the given password.
    bool open(const std::string& path, const std::string& initialAdminPassword);

    // mode 0 logs the user in; mode 1 only checks the password.
    int login(const std::string& name, const std::string& password, int mode);
    int loggedInUser(Telvo_UserInfo* out);
    int firstUser(Telvo_UserInfo* out);
    int nextUser(Telvo_UserInfo* inOut);
    int addUser(const std::string& name, const std::string& password, int rightMask);
    int editUser(const std::string& name, const std::string& newName, const char* password,
                 int rightMask);
    int removeUser(const std::string& name);
    int userByName(const std::string& name, Telvo_UserInfo* out);
    int userExists(const std::string& name);
    // Whether a new user may take the name: TELVO_OK, or TELVO_ERR_INVALID_PARAM with
    // *resembled the user whose name it looks like (empty when it breaks the rules of a
    // name instead).
    int checkName(const std::string& name, std::string* resembled);
    int loggedInHasRight(int right);
    int assignDevice(const std::string& name, long device, bool assign);

private:
    struct Hash
    {
        std::vector<uint8_t> salt;
        std::vector<uint8_t> hash;
        unsigned iterations = 0;
    };
    static Hash hashPassword(const std::string& password);
    static bool verify(const std::string& password, const Hash& h);
    bool fillById(int64_t id, Telvo_UserInfo* out);
    int64_t idOf(const std::string& name);
    // The name of the first user other than exceptId whose name looks like this one
    // (namesLookAlike: "ADMIN", "ａｄｍｉｎ" or "admіn" beside "admin"); empty when there is
    // none (m_mutex held).
    std::string lookalikeOf(const std::string& name, int64_t exceptId);
    // Whether the administrator account is the one logged in (lock held).
    bool adminLoggedIn();
    // Whether giving editedId newRights would leave no user with every
    // right (an administrator); such an edit is refused (m_mutex held).
    bool removesLastAdministrator(int64_t editedId, int newRights);

    std::mutex m_mutex;
    SqliteDb m_db;
    int64_t m_loggedIn = 0;
};

} // namespace telvo
