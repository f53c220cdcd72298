#pragma once

#include <QByteArray>
#include <QString>

// The cipher that keeps a remembered login password out of Config.ini in clear text:
// Blowfish (from libgcrypt) in ECB mode over the password's UTF-8 bytes, padded with
// 1 to 8 zero bytes to whole 8-byte blocks, written as upper-case hexadecimal digits.
//
// A cipher object is cheap; make one per call. The key is the user's own
// (RememberedPassword.h), never one built into the program.
class PasswordCipher
{
public:
    static constexpr int kKeySize = 8;
    static constexpr int kBlockSize = 8;
    // What a user record of the device library holds, without its terminating zero.
    static constexpr int kMaxPasswordBytes = 63;
    // The longest cipher text that decryptFromHex() accepts.
    static constexpr int kMaxHexLength = 192;

    // The key that earlier versions built in, the same everywhere: only for reading a
    // password they remembered, once, to store it again under the user's own key.
    static QByteArray legacyKey();

    explicit PasswordCipher(const QByteArray& key);

    // False when the key is not 8 bytes.
    bool isValid() const { return m_key.size() == kKeySize; }

    // Enciphers the password (up to its first zero character, if any) into 2*m
    // upper-case hex digits, m being its UTF-8 length rounded down to a multiple of 8,
    // plus 8. Returns false, leaving *hexOut untouched, for a password over 63 bytes or
    // an invalid key.
    bool encryptToHex(const QString& password, QString* hexOut) const;

    // Deciphers a text made by encryptToHex(). Returns false, leaving *passwordOut
    // untouched, for an odd length, a character other than 0-9 and A-F, a byte count
    // that is not a multiple of 8, more than 192 characters, or an invalid key.
    bool decryptFromHex(const QString& hex, QString* passwordOut) const;

    // One ECB pass over whole blocks (empty result when the size is not a multiple of
    // 8 or the key is invalid).
    QByteArray encryptBlocks(const QByteArray& blocks) const;
    QByteArray decryptBlocks(const QByteArray& blocks) const;

private:
    QByteArray runBlocks(const QByteArray& blocks, bool encrypt) const;

    QByteArray m_key;
};
