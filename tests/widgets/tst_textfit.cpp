// Room for texts: a path edit's tooltip holds the whole path, whatever sets it, and a
// password edit's holds nothing; a name
// longer than its fixed label ends in "…" and reads whole in the tooltip, and a name
// that looks like markup shows as it is written.
#include "widgets/TextFit.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    void pathEditTooltipFollowsItsText();
    void passwordEditKeepsNoTooltip();
    void nameInAFixedLabel_data();
    void nameInAFixedLabel();
};

void TextFitTest::pathEditTooltipFollowsItsText()
{
    const QString first = QStringLiteral("/media/archive/Capture");
    QLineEdit edit(first);
    textfit::keepWholeTextInTooltip(&edit);
    QCOMPARE(edit.toolTip(), first); // the text it already had

    const QString chosen = QStringLiteral("/media/operator/a long disk label/KOVA/Capture");
    edit.setText(chosen);
    QCOMPARE(edit.toolTip(), chosen);
    QCOMPARE(edit.cursorPosition(), chosen.size()); // the end is what a narrow field shows

    edit.clear();
    QCOMPARE(edit.toolTip(), QString());
}

void TextFitTest::passwordEditKeepsNoTooltip()
{
    QLineEdit edit;
    edit.setEchoMode(QLineEdit::Password);
    textfit::keepWholeTextInTooltip(&edit);
    edit.setText(QStringLiteral("a long secret password"));
    QCOMPARE(edit.toolTip(), QString());
    textfit::showWholeTextInTooltip(&edit);
    QCOMPARE(edit.toolTip(), QString());
}

void TextFitTest::nameInAFixedLabel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fits");
    QTest::newRow("short name shown whole") << QStringLiteral("Current:admin") << true;
    QTest::newRow("long name ends in an ellipsis")
        << QStringLiteral("Current:night shift operator of the west gate and the yard") << false;
    QTest::newRow("markup shown as written") << QStringLiteral("Current:<b>Gate</b>") << true;
    QTest::newRow("entity shown as written") << QStringLiteral("Shop &lt;1&gt;") << true;
}

void TextFitTest::nameInAFixedLabel()
{
    QFETCH(QString, name);
    QFETCH(bool, fits);
    QLabel label;
    label.setFixedSize(214, 19);
    textfit::showElided(&label, name);
    QCOMPARE(label.toolTip(), name);
    QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width());
    // Drawn as the characters it holds, as a plain-text label draws them.
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFixedSize(label.size());
    plain.setText(label.text());
    QCOMPARE(label.grab().toImage(), plain.grab().toImage());
    if (fits) {
        QCOMPARE(label.text(), name);
    } else {
        QVERIFY2(label.text().endsWith(QChar(0x2026)), qPrintable(label.text()));
        QVERIFY(name.startsWith(label.text().chopped(1)));
    }
}

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
