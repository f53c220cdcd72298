// The program's font on a real X server (Xvfb) whose desktop font is another: the
// windows' fixed sizes are measured in DejaVu Sans, so the skin makes it the default
// font, while a widget that names a family of its own keeps it. The test runs with a
// font configuration (data/serif-desktop.conf) that makes DejaVu Serif the desktop's
// sans-serif font.
#include "ReadabilityCheck.h"

#include "widgets/ProgramSkin.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

class ProgramSkinScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void skinGivesTheProgramsFont();
    void missingSkinLeavesNoStyleSheet();
};

void ProgramSkinScreenTest::skinGivesTheProgramsFont()
{
    // Without it the rest would prove nothing.
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Serif"));
    const int pointSize = QApplication::font().pointSize();

    QVERIFY(applyProgramSkin());
    QVERIFY(!qApp->styleSheet().isEmpty());
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QApplication::font().pointSize(), pointSize);

    QLabel plain(QStringLiteral("Plain"));
    QLabel named(QStringLiteral("Named"));
    QFont mono = named.font();
    mono.setFamily(QStringLiteral("DejaVu Sans Mono"));
    named.setFont(mono);
    plain.show();
    named.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(QTest::qWaitForWindowExposed(&named));
    QCOMPARE(QFontInfo(plain.font()).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QFontInfo(named.font()).family(), QStringLiteral("DejaVu Sans Mono"));
}

void ProgramSkinScreenTest::missingSkinLeavesNoStyleSheet()
{
    QVERIFY(!kova::applySkin(QDir::temp().filePath(QStringLiteral("no-such-skin"))));
    QVERIFY(qApp->styleSheet().isEmpty());
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
}

QTEST_MAIN(ProgramSkinScreenTest)
#include "tst_programskinscreen.moc"
