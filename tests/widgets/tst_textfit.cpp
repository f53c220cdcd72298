// Room for texts: a path edit's tooltip holds the whole path, whatever sets it.
#include "widgets/TextFit.h"

#include <QLineEdit>
#include <QtTest>

class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    void pathEditTooltipFollowsItsText();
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

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
