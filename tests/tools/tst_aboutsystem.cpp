// The about box: the texts of AboutSysterm.txt for the current language over the
// dialog's own, the file the build lays out beside the programs, and a missing file.
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "tools/AboutFile.h"
#include "tools/AboutSystem.h"
#include "widgets/FancyMessageBox.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using Lines = QStringList;

class AboutSystemTest : public QObject
{
    Q_OBJECT

private slots:
    void fileLinesGiveLabels_data();
    void fileLinesGiveLabels();
    void builtFileNamesTheBuild();
    void missingFileSaysSo();
};

void AboutSystemTest::fileLinesGiveLabels_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("copyrightInfo");

    const QString dn = QStringLiteral("Network video monitor");
    const QString dv = QStringLiteral("General_KOVA_V2.0.0.4.T.2015.07.22");
    QTest::newRow("block of the language")
        << Lines{"language=en_us", "SysName=KOVA", "Version=V1", "CopyrightNum=(C) K"} << "en_us"
        << "KOVA"
        << "V1"
        << "(C) K";
    QTest::newRow("first block of the language wins over a later one of another")
        << Lines{"language=en_us", "SysName=First", "language=de_de", "SysName=Zweite"} << "en_us"
        << "First" << dv << "";
    QTest::newRow("other language only: defaults")
        << Lines{"language=de_de", "SysName=Zweite", "Version=V2"} << "en_us" << dn << dv << "";
    QTest::newRow("later lines win within the language")
        << Lines{"language=en_us", "Version=V1", "", "Version=V2"} << "en_us" << dn << "V2"
        << "";
    // The whole line is dropped rather than cut at the first equals sign: Version=V=1 yields
    // neither V nor V=1, and the default version stays.
    QTest::newRow("value holding = is ignored")
        << Lines{"language=en_us", "Version=V=1"} << "en_us" << dn << dv << "";
    // A key present without a value differs from a missing key: the label is emptied instead of
    // keeping its default.
    QTest::newRow("empty value empties the field")
        << Lines{"language=en_us", "Version="} << "en_us" << dn << ""
        << "";
    QTest::newRow("key with a blank is ignored")
        << Lines{"language=en_us", "Version =V1"} << "en_us" << dn << dv << "";
    QTest::newRow("lower-case key is ignored")
        << Lines{"language=en_us", "version=V1"} << "en_us" << dn << dv << "";
    QTest::newRow("values keep their blanks")
        << Lines{"language=en_us", "SysName= KOVA "} << "en_us"
        << " KOVA " << dv << "";
    // A language applies only to the lines after it, so Early is not picked up for en_us.
    QTest::newRow("keys before any language: not for a language")
        << Lines{"SysName=Early", "language=en_us"} << "en_us" << dn << dv << "";
    QTest::newRow("keys before any language: for an empty language")
        << Lines{"SysName=Early", "language=en_us", "SysName=Late"} << ""
        << "Early" << dv << "";
    QTest::newRow("language line inside another block")
        << Lines{"language=de_de", "SysName=Zweite", "language=en_us", "SysName=KOVA"} << "en_us"
        << "KOVA" << dv << "";
}

void AboutSystemTest::fileLinesGiveLabels()
{
    QFETCH(Lines, lines);
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QString, copyrightInfo);

    QTemporaryDir dir;
    overrideProgramDir(dir.path());
    QFile file(aboutFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    // join() puts breaks only between lines, so the last one gets its own.
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    file.close();
    g_language = language;

    AboutSystem about;
    QCOMPARE(about.systemNameInfo()->text(), name);
    QCOMPARE(about.systemVersionInfo()->text(), version);
    QCOMPARE(about.copyrightInfo()->text(), copyrightInfo);
    // No row supplies this number, so it must be the same whatever the file holds.
    QCOMPARE(about.devNumInfo()->text(), QStringLiteral("36"));
    // Undo both globals, since the temporary folder is deleted on return and the next row sets up
    // its own.
    overrideProgramDir(QString());
    g_language = QStringLiteral("en_us");
}

void AboutSystemTest::builtFileNamesTheBuild()
{
    // The file the build laid out beside the programs, in the shipped language.
    overrideProgramDir(qEnvironmentVariable("KOVA_PROGRAM_DIR"));
    // The message box is one shared instance; emptying it first lets the later comparison show
    // that this construction reported nothing.
    FancyMessageBox::instance()->setText(QString());
    g_language = QStringLiteral("en_us");
    AboutSystem about;
    QCOMPARE(about.systemNameInfo()->text(), QStringLiteral("KOVA"));
    // Only the prefix is compared, so a new version number does not break the test.
    QVERIFY(about.systemVersionInfo()->text().startsWith(QStringLiteral("KOVA_V")));
    QVERIFY(!about.copyrightInfo()->text().isEmpty());
    QCOMPARE(FancyMessageBox::instance()->text(), QString());
    overrideProgramDir(QString());
}

void AboutSystemTest::missingFileSaysSo()
{
    QTemporaryDir dir;
    overrideProgramDir(dir.path());
    FancyMessageBox::instance()->setText(QString());
    AboutSystem about;
    QCOMPARE(FancyMessageBox::instance()->text(), QStringLiteral("Open File Is Wrong!"));
    // Unlike a file without a matching block, a missing file replaces the default version with a
    // failure text, while the name keeps its default.
    QCOMPARE(about.systemVersionInfo()->text(), QStringLiteral("Obtain Failed!"));
    QCOMPARE(about.systemNameInfo()->text(), QStringLiteral("Network video monitor"));
    QCOMPARE(about.devNumInfo()->text(), QStringLiteral("36"));
    overrideProgramDir(QString());
}

QTEST_MAIN(AboutSystemTest)
#include "tst_aboutsystem.moc"
