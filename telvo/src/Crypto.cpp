/*
 * Wraps libgcrypt for key derivation, keyed digests and random bytes. initialize prepares the
 * library and should succeed before the other calls that use it; deviceLoginKey builds on
 * pbkdf2Sha256.
 */
#include "Crypto.h"

#include <gcrypt.h>
#include <mutex>

namespace telvo::crypto {

bool initialize()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        // The host program may have set libgcrypt up already.
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            // Fails when the installed library is older than the headers. call_once does not run
            // again after this return, so every later call reports false too.
            if (!gcry_check_version(GCRYPT_VERSION))
                return;
            // Settings such as this one must come before initialization is declared finished.
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
        ok = true;
    });
    return ok;
}

bool pbkdf2Sha256(const std::string& password, const std::vector<uint8_t>& salt,
                  unsigned iterations, Digest& out)
{
    const gcry_error_t err =
        gcry_kdf_derive(password.data(), password.size(), GCRY_KDF_PBKDF2, GCRY_MD_SHA256,
                        salt.data(), salt.size(), iterations, out.size(), out.data());
    return err == 0;
}

Digest hmacSha256(const uint8_t* key, size_t keySize, const uint8_t* data, size_t size)
{
    Digest out{};
    gcry_md_hd_t hd = nullptr;
    if (gcry_md_open(&hd, GCRY_MD_SHA256, GCRY_MD_FLAG_HMAC) != 0)
        return out;
    // In HMAC mode the key has to be set before any data is written.
    gcry_md_setkey(hd, key, keySize);
    gcry_md_write(hd, data, size);
    // The result belongs to the handle, so it is copied out before the close.
    const unsigned char* d = gcry_md_read(hd, GCRY_MD_SHA256);
    if (d)
        std::copy(d, d + out.size(), out.begin());
    gcry_md_close(hd);
    return out;
}

void randomBytes(uint8_t* out, size_t size)
{
    gcry_randomize(out, size, GCRY_STRONG_RANDOM);
}

// Looks at every byte even after a difference, so the time taken does not reveal where the inputs
// differ.
bool equalConstantTime(const uint8_t* a, const uint8_t* b, size_t size)
{
    uint8_t diff = 0;
    for (size_t i = 0; i < size; ++i)
        diff |= static_cast<uint8_t>(a[i] ^ b[i]);
    return diff == 0;
}

Digest deviceLoginKey(const std::string& user, const std::string& password)
{
    // With the user in the salt, equal passwords of two users give different keys.
    const std::string saltText = "telvo-device:" + user;
    const std::vector<uint8_t> salt(saltText.begin(), saltText.end());
    Digest key{};
    pbkdf2Sha256(password, salt, kDeviceKeyIterations, key);
    return key;
}

} // namespace telvo::crypto
