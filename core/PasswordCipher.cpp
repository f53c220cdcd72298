/*
 * Converts a password to upper-case hex cipher text and back. Both directions check their input,
 * then pass whole blocks through runBlocks(), which sets up libgcrypt on first use and opens a
 * fresh cipher handle per call. A failure there comes back as an empty array, which the hex
 * methods recognise by comparing sizes, and they write their output argument only after everything
 * has succeeded.
 */
#include "core/PasswordCipher.h"

#include <QDebug>

#include <gcrypt.h>

#include <mutex>

namespace {

// Runs the set-up once even when threads arrive together. libgcrypt wants the version check before
// other use, and the whole set-up is skipped when other code in the process has already finished
// it.
void initialiseLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            gcry_check_version(nullptr);
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
    });
}

bool isUpperHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

QByteArray PasswordCipher::legacyKey()
{
    return QByteArrayLiteral("\x4B\x6F\x56\x61\x21\x37\x9C\xE2");
}

PasswordCipher::PasswordCipher(const QByteArray& key) : m_key(key) {}

QByteArray PasswordCipher::runBlocks(const QByteArray& blocks, bool encrypt) const
{
    if (!isValid() || blocks.size() % kBlockSize != 0)
        return QByteArray();
    // Returns before the library is touched. An empty result here is a valid answer, not a
    // failure.
    if (blocks.isEmpty())
        return blocks;
    initialiseLibrary();
    gcry_cipher_hd_t handle = nullptr;
    if (gcry_cipher_open(&handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0) != 0)
        return QByteArray();
    QByteArray result;
    // There is no early return from here on, so the handle is closed on every path.
    if (gcry_cipher_setkey(handle, m_key.constData(), size_t(m_key.size())) == 0) {
        result.resize(blocks.size());
        const gcry_error_t error =
            encrypt ? gcry_cipher_encrypt(handle, result.data(), size_t(result.size()),
                                          blocks.constData(), size_t(blocks.size()))
                    : gcry_cipher_decrypt(handle, result.data(), size_t(result.size()),
                                          blocks.constData(), size_t(blocks.size()));
        if (error != 0)
            result.clear();
    }
    gcry_cipher_close(handle);
    return result;
}

QByteArray PasswordCipher::encryptBlocks(const QByteArray& blocks) const
{
    return runBlocks(blocks, true);
}

QByteArray PasswordCipher::decryptBlocks(const QByteArray& blocks) const
{
    return runBlocks(blocks, false);
}

bool PasswordCipher::encryptToHex(const QString& password, QString* hexOut) const
{
    QByteArray plain = password.toUtf8();
    // Decryption ends the password at the first zero byte, so anything after one could not be read
    // back.
    const int zero = plain.indexOf('\0');
    if (zero >= 0)
        plain.truncate(zero);
    if (plain.size() > kMaxPasswordBytes || !isValid())
        return false;
    // At least one zero is added: 5 bytes become 8, 8 become 16, and 63 become 64, which makes 128
    // hex digits.
    const int paddedSize = (plain.size() / kBlockSize) * kBlockSize + kBlockSize;
    plain.append(QByteArray(paddedSize - plain.size(), '\0'));
    const QByteArray cipher = encryptBlocks(plain);
    if (cipher.size() != paddedSize)
        return false;
    *hexOut = QString::fromLatin1(cipher.toHex().toUpper());
    return true;
}

bool PasswordCipher::decryptFromHex(const QString& hex, QString* passwordOut) const
{
    if (hex.size() % 2 != 0 || hex.size() > kMaxHexLength || !isValid())
        return false;
    // QByteArray::fromHex() skips characters it does not know, so bad ones must be refused
    // beforehand.
    for (QChar c : hex) {
        if (!isUpperHexDigit(c))
            return false;
    }
    const QByteArray cipher = QByteArray::fromHex(hex.toLatin1());
    if (cipher.size() % kBlockSize != 0)
        return false;
    QByteArray plain = decryptBlocks(cipher);
    if (plain.size() != cipher.size())
        return false;
    // Removes the zero padding.
    const int zero = plain.indexOf('\0');
    if (zero >= 0)
        plain.truncate(zero);
    *passwordOut = QString::fromUtf8(plain);
    return true;
}
