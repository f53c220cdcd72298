#pragma once

#include <QByteArray>
#include <QString>

// The login password that "Remember Password" keeps in Config.ini (Login/Password), as
// the password cipher's hexadecimal text. Its key is the user's own: random, made once
// and kept apart from Config.ini in a file only that user may read
// (kova::platform::UserSecret, "password.key"). Beside the text, Login/PasswordKeyId
// names the key it was made with, so a text whose key is gone is recognised and
// forgotten rather than deciphered into a wrong password.
//
// A text without a key id comes from an earlier version, made with the key those built
// in (or with Login/PasswordKey from the same file): it is read once, stored again
// under the user's key, and the old key setting is removed.

// The file of the user's key; tests point it elsewhere (an empty text restores the
// default place in the user's configuration home).
QString rememberedPasswordKeyFile();
void overrideRememberedPasswordKeyFile(const QString& path);

// The user's key (8 bytes), made on first use; empty when it cannot be made or stored.
QByteArray rememberedPasswordKey();

// The remembered password; empty when none is remembered, its key is gone or the
// text is damaged (then it is removed).
QString rememberedPassword();

// Remembers the password under the user's key. False, and nothing remembered, when the
// password is too long or the key cannot be had.
bool rememberPassword(const QString& password);

// Removes the remembered password and what belongs to it.
void forgetRememberedPassword();

// The short name of a key stored as Login/PasswordKeyId (8 hexadecimal digits).
QString passwordKeyId(const QByteArray& key);
