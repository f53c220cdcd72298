#include "core/RememberedPassword.h"

#include "core/CoreLogging.h"
#include "core/PasswordCipher.h"
#include "core/Settings.h"
#include "platform/UserSecret.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QMutex>

namespace {

const QString kPasswordKey = QStringLiteral("Login/Password");
const QString kKeyIdKey = QStringLiteral("Login/PasswordKeyId");
const QString kLegacyKeyKey = QStringLiteral("Login/PasswordKey");

QMutex g_keyFileMutex;
QString g_keyFileOverride;

// The key of a text from an earlier version: Login/PasswordKey when it holds 16
// hexadecimal digits, else the key those versions built in.
QByteArray legacyKey()
{
    const QString text = readGlobalSetting(kLegacyKeyKey).toString();
    const QByteArray key = QByteArray::fromHex(text.toLatin1());
    const bool wellFormed = text.size() == 2 * PasswordCipher::kKeySize &&
                            key.size() == PasswordCipher::kKeySize &&
                            key.toHex().compare(text.toLatin1(), Qt::CaseInsensitive) == 0;
    return wellFormed ? key : PasswordCipher::legacyKey();
}

} // namespace

QString rememberedPasswordKeyFile()
{
    {
        QMutexLocker locker(&g_keyFileMutex);
        if (!g_keyFileOverride.isEmpty())
            return g_keyFileOverride;
    }
    return kova::platform::UserSecret::defaultPath(QStringLiteral("password.key"));
}

void overrideRememberedPasswordKeyFile(const QString& path)
{
    QMutexLocker locker(&g_keyFileMutex);
    g_keyFileOverride = path;
}

QByteArray rememberedPasswordKey()
{
    return kova::platform::UserSecret(rememberedPasswordKeyFile()).obtain(PasswordCipher::kKeySize);
}

QString passwordKeyId(const QByteArray& key)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayLiteral("KOVA remembered password key\n") + key, QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.left(4).toHex().toUpper());
}

void forgetRememberedPassword()
{
    removeGlobalSetting(kPasswordKey);
    removeGlobalSetting(kKeyIdKey);
    removeGlobalSetting(kLegacyKeyKey);
}

bool rememberPassword(const QString& password)
{
    const QByteArray key = rememberedPasswordKey();
    QString hex;
    if (key.isEmpty() || !PasswordCipher(key).encryptToHex(password, &hex)) {
        qCWarning(lcSettings) << "The password cannot be remembered";
        forgetRememberedPassword();
        return false;
    }
    // Together: a text without its key's id would be read as one of an earlier version.
    writeGlobalSettings({{kPasswordKey, hex}, {kKeyIdKey, passwordKeyId(key)}});
    removeGlobalSetting(kLegacyKeyKey);
    return true;
}

QString rememberedPassword()
{
    const QString hex = readGlobalSetting(kPasswordKey).toString();
    if (hex.isEmpty())
        return QString();
    const QString keyId = readGlobalSetting(kKeyIdKey).toString();
    QString password;
    if (keyId.isEmpty()) {
        // From an earlier version: read once and stored again under the user's key (or
        // forgotten when that cannot be done, rather than left under a key anyone has).
        if (!PasswordCipher(legacyKey()).decryptFromHex(hex, &password)) {
            forgetRememberedPassword();
            return QString();
        }
        rememberPassword(password);
        return password;
    }
    const QByteArray key = rememberedPasswordKey();
    if (key.isEmpty())
        return QString(); // the key cannot be read now; the text waits for it
    if (keyId != passwordKeyId(key) || !PasswordCipher(key).decryptFromHex(hex, &password)) {
        qCWarning(lcSettings)
            << "The remembered password was made with a key that is gone; forgotten";
        forgetRememberedPassword();
        return QString();
    }
    return password;
}
