/*
 * Checks a Blowfish password cipher at two levels: raw blocks against known vectors, and the
 * password path, which turns text into padded UTF-8 blocks written as upper-case hex, and back. A
 * test with rows gets them from the function of the same name ending in _data, which Qt Test runs
 * first. Every test builds its own cipher from a key, so the tests share no state and may run in
 * any order. Where a refusal must leave the output alone, the output string starts as a marker
 * text that is compared afterwards.
 */
#include "core/PasswordCipher.h"

#include <QtTest>

namespace {
// Any key of eight bytes; the program's own is random per user.
const QByteArray kKey = QByteArray::fromHex("4B6F5661213779E2");
} // namespace

class tst_PasswordCipher : public QObject
{
    Q_OBJECT
private slots:
    void publishedTestVectors_data();
    void publishedTestVectors();
    void roundTrip_data();
    void roundTrip();
    void tooLongPasswordIsRefused_data();
    void tooLongPasswordIsRefused();
    void malformedCipherTextIsRefused_data();
    void malformedCipherTextIsRefused();
    void longestAcceptedCipherTextDecryptsWithinBounds();
    void anotherKeyDoesNotRecoverThePassword();
    void invalidKeyRefusesBothWays();
};

void tst_PasswordCipher::publishedTestVectors_data()
{
    // The columns hold hex text, not raw bytes. The test compares against upper-case hex, so new
    // rows must be written in upper case.
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");

    // Eric Young's Blowfish ECB test vectors.
    QTest::newRow("zero key, zero block")
        << QByteArray("0000000000000000") << QByteArray("0000000000000000")
        << QByteArray("4EF997456198DD78");
    QTest::newRow("all ones") << QByteArray("FFFFFFFFFFFFFFFF") << QByteArray("FFFFFFFFFFFFFFFF")
                              << QByteArray("51866FD5B85ECB8A");
    QTest::newRow("3000.. / 1000..01")
        << QByteArray("3000000000000000") << QByteArray("1000000000000001")
        << QByteArray("7D856F9A613063F2");
    QTest::newRow("1111.. / 1111..")
        << QByteArray("1111111111111111") << QByteArray("1111111111111111")
        << QByteArray("2466DD878B963C9D");
    QTest::newRow("0123.. / 1111..")
        << QByteArray("0123456789ABCDEF") << QByteArray("1111111111111111")
        << QByteArray("61F9C3802281B096");
    QTest::newRow("FEDC.. / 0123..")
        << QByteArray("FEDCBA9876543210") << QByteArray("0123456789ABCDEF")
        << QByteArray("0ACEAB0FC6A0A28D");
}

void tst_PasswordCipher::publishedTestVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);

    const PasswordCipher blowfish(QByteArray::fromHex(key));
    QCOMPARE(blowfish.encryptBlocks(QByteArray::fromHex(plain)).toHex().toUpper(), cipher);
    QCOMPARE(blowfish.decryptBlocks(QByteArray::fromHex(cipher)).toHex().toUpper(), plain);

    // The same vector through the password path: a password of these 8 bytes is its
    // first block, followed by a whole block of padding.
    const QString password = QString::fromUtf8(QByteArray::fromHex(plain));
    // Only plain texts that survive the trip through QString can be passwords. FFFF.. and
    // 0123456789ABCDEF are not valid UTF-8 and two other rows hold zero bytes, which leaves the
    // two rows with plain text 1111...
    if (password.toUtf8() == QByteArray::fromHex(plain) &&
        !QByteArray::fromHex(plain).contains('\0')) {
        QString hex;
        QVERIFY(blowfish.encryptToHex(password, &hex));
        // 8 bytes of text and 8 of padding make 16 bytes, so 32 digits. The vector covers the
        // first block only, hence the comparison of the first 16.
        QCOMPARE(hex.size(), 32);
        QCOMPARE(hex.left(16).toLatin1(), cipher);
    }
}

void tst_PasswordCipher::roundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("hexLength");

    // Padding is always added, so the digits number (bytes / 8 + 1) * 16: 0 bytes give 16, 7 still
    // give 16, 8 give 32 and 63 give 128.
    QTest::newRow("empty: one block") << QString() << 16;
    QTest::newRow("abc") << QStringLiteral("abc") << 16;
    QTest::newRow("7 bytes: one block") << QStringLiteral("abcdefg") << 16;
    QTest::newRow("8 bytes: two blocks") << QStringLiteral("abcdefgh") << 32;
    QTest::newRow("63 bytes: the longest") << QString(63, QLatin1Char('p')) << 128;
    // 12 bytes of Cyrillic, 6 of Chinese, 2 for the umlaut and 2 hyphens are 22 bytes: 22 / 8 + 1
    // = 3 blocks, 48 digits.
    QTest::newRow("non-ASCII (UTF-8)") << QString::fromUtf8("Пароль-密码-ä") << 48;
    QTest::newRow("non-ASCII up to 63 bytes")
        << QString(31, QChar(0x00E4)) + QLatin1Char('x') << 128;
}

void tst_PasswordCipher::roundTrip()
{
    QFETCH(QString, password);
    QFETCH(int, hexLength);

    const PasswordCipher cipher(kKey);
    QString hex;
    QVERIFY(cipher.encryptToHex(password, &hex));
    QCOMPARE(hex.size(), hexLength);
    QCOMPARE(hex, hex.toUpper());
    QString back = QStringLiteral("untouched");
    QVERIFY(cipher.decryptFromHex(hex, &back));
    QCOMPARE(back, password);

    // Lower-case digits are refused.
    QString lower = QStringLiteral("untouched");
    // A cipher text without any letter is the same in lower case and rightly accepted; the second
    // condition lets such a row pass.
    QVERIFY(!cipher.decryptFromHex(hex.toLower(), &lower) || hex == hex.toLower());
}

void tst_PasswordCipher::tooLongPasswordIsRefused_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("64 ASCII bytes") << QString(64, QLatin1Char('p'));
    // The limit counts UTF-8 bytes, not characters: these 63 characters take 62 + 2 = 64 bytes,
    // one too many.
    QTest::newRow("62 ASCII + a 2-byte letter") << QString(62, QLatin1Char('p')) + QChar(0x00E4);
    QTest::newRow("32 two-byte letters") << QString(32, QChar(0x00E4));
}

void tst_PasswordCipher::tooLongPasswordIsRefused()
{
    QFETCH(QString, password);
    const PasswordCipher cipher(kKey);
    QString hex = QStringLiteral("untouched");
    QVERIFY(!cipher.encryptToHex(password, &hex));
    QCOMPARE(hex, QStringLiteral("untouched"));
}

void tst_PasswordCipher::malformedCipherTextIsRefused_data()
{
    QTest::addColumn<QString>("hex");

    QString valid;
    QVERIFY(PasswordCipher(kKey).encryptToHex(QStringLiteral("abc"), &valid));
    // Needs at least one letter among the digits, or toLower() would return the valid text. Key
    // and password are fixed, so check this row when changing either.
    QTest::newRow("lower case") << valid.toLower();
    QTest::newRow("15 characters (odd)") << valid.left(15);
    QTest::newRow("17 characters (odd)") << valid + QStringLiteral("A");
    // An even number of valid digits, refused because 9 bytes are not a whole number of 8-byte
    // blocks.
    QTest::newRow("18 characters (9 bytes)") << valid + QStringLiteral("AB");
    QTest::newRow("not a hex digit") << valid.left(15) + QStringLiteral("G");
    // The blank replaces the ninth digit, so the length stays 16 and only the character itself is
    // wrong.
    QTest::newRow("blank inside") << valid.left(8) + QStringLiteral(" ") + valid.mid(9);
    // 97 bytes, just past the 192 digits that are still accepted.
    QTest::newRow("194 characters") << QString(194, QLatin1Char('A'));
}

void tst_PasswordCipher::malformedCipherTextIsRefused()
{
    QFETCH(QString, hex);
    const PasswordCipher cipher(kKey);
    QString out = QStringLiteral("untouched");
    QVERIFY(!cipher.decryptFromHex(hex, &out));
    QCOMPARE(out, QStringLiteral("untouched"));
}

void tst_PasswordCipher::longestAcceptedCipherTextDecryptsWithinBounds()
{
    // 192 digits of cipher text that no encryption made: deciphering stays within the
    // 96 bytes even when no zero byte ends the text.
    const PasswordCipher cipher(kKey);
    QString out;
    QVERIFY(cipher.decryptFromHex(QString(192, QLatin1Char('7')), &out));
    QVERIFY(out.size() <= 96); // each byte gives at most one character
}

void tst_PasswordCipher::anotherKeyDoesNotRecoverThePassword()
{
    QString hex;
    QVERIFY(PasswordCipher(kKey).encryptToHex(QStringLiteral("secret"), &hex));
    QString other;
    const PasswordCipher otherKey(QByteArray::fromHex("0102030405060708"));
    QString hexOther;
    QVERIFY(otherKey.encryptToHex(QStringLiteral("secret"), &hexOther));
    QVERIFY(hex != hexOther);
    // Deciphering with the wrong key succeeds and gives other text, so the return value does not
    // tell whether the key was right.
    QVERIFY(otherKey.decryptFromHex(hex, &other));
    QVERIFY(other != QStringLiteral("secret"));
}

void tst_PasswordCipher::invalidKeyRefusesBothWays()
{
    const PasswordCipher cipher(QByteArray("short"));
    QVERIFY(!cipher.isValid());
    QString hex = QStringLiteral("untouched");
    QVERIFY(!cipher.encryptToHex(QStringLiteral("abc"), &hex));
    QCOMPARE(hex, QStringLiteral("untouched"));
    // The cipher text is well formed, 16 upper-case digits, so only the five-byte key can be the
    // reason for the refusal.
    QVERIFY(!cipher.decryptFromHex(QStringLiteral("0123456789ABCDEF"), &hex));
}

QTEST_GUILESS_MAIN(tst_PasswordCipher)
#include "tst_passwordcipher.moc"
