/*
 * Drives a modal message box the way a user would and checks the number it returns, where its
 * panel sits and when its text wraps. The answer test runs from a table of button texts and
 * actions. Its static call does not return until the box is done, so the action is queued
 * beforehand and runs while the box is up. The other two tests build the box directly and inspect
 * it without waiting for an answer.
 */
#include "MessageBoxOf.h"
#include "widgets/CMessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTimer>
#include <QtTest>

class tst_CMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void answerIsTheButtonNumber_data();
    void answerIsTheButtonNumber();
    void panelIsCentredOnTheDarkenedLayer();
    void richTextIsWrapped_data();
    void richTextIsWrapped();
};

void tst_CMessageBox::answerIsTheButtonNumber_data()
{
    QTest::addColumn<QStringList>("buttonTexts"); // the three texts given
    // Also the list that a non-negative "pressed" indexes: in the "third of three" row, 2 picks
    // "Cancel", and the answer must be 2 as well.
    QTest::addColumn<QStringList>("shown");
    // -1: closed without a button, -2: Escape on a button, -3: the program ends its event
    // loops (a scheduled restart) while the box is up
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("answer");

    QTest::newRow("no texts: OK alone") << QStringList{"", "", ""} << QStringList{"OK"} << 0 << 0;
    QTest::newRow("Yes") << QStringList{"Yes", "No", ""} << QStringList{"Yes", "No"} << 0 << 0;
    QTest::newRow("No") << QStringList{"Yes", "No", ""} << QStringList{"Yes", "No"} << 1 << 1;
    QTest::newRow("third of three") << QStringList{"Save", "Discard", "Cancel"}
                                    << QStringList{"Save", "Discard", "Cancel"} << 2 << 2;
    QTest::newRow("closed without a button is not Yes")
        << QStringList{"Yes", "No", ""} << QStringList{"Yes", "No"} << -1 << -1;
    // The panel has the keyboard: Escape there closes the box.
    QTest::newRow("Escape on the panel is not Yes")
        << QStringList{"Yes", "No", ""} << QStringList{"Yes", "No"} << -2 << -1;
    QTest::newRow("the program ending is not Yes")
        << QStringList{"Yes", "No", ""} << QStringList{"Yes", "No"} << -3 << -1;
}

void tst_CMessageBox::answerIsTheButtonNumber()
{
    QFETCH(QStringList, buttonTexts);
    QFETCH(QStringList, shown);
    QFETCH(int, pressed);
    QFETCH(int, answer);

    QWidget parent;
    parent.setGeometry(100, 100, 800, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QStringList seen;
    bool answered = false;
    // Has to be queued before the call below, which blocks: the timer fires once the event loop
    // runs with the box open.
    QTimer::singleShot(0, [&] {
        // On failure this macro returns from the lambda only, not from the test, so answered stays
        // false.
        QTRY_VERIFY(openMessageBox());
        CMessageBox* box = openMessageBox();
        const QList<QAbstractButton*> buttons = box->buttonBox()->buttons();
        for (QAbstractButton* button : buttons)
            seen << button->text();
        if (pressed == -3) {
            QCoreApplication::exit(774);
        } else if (pressed == -2) {
            QTest::keyClick(buttons.first(), Qt::Key_Escape);
        } else if (pressed < 0) {
            box->close();
        } else {
            if (QAbstractButton* button = messageBoxButton(box, shown.at(pressed)))
                button->click();
        }
        answered = true;
    });
    const int result = CMessageBox::information(
        &parent, QStringLiteral("Prompt"), QStringLiteral("Format the disk?"), buttonTexts.at(0),
        buttonTexts.at(1), buttonTexts.at(2));
    if (pressed == -3) {
        // Event loops refuse to run once the program was told to end, until its own
        // loop runs again.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        // The quit queued above ends this loop right after it starts. Without the run, the nested
        // loops of later rows would refuse to start.
        QApplication::exec();
    }
    // Rules out a pass where the call came back with the expected number before the lambda had
    // acted.
    QVERIFY(answered);
    QCOMPARE(result, answer);
    // Only the set of texts counts, not the order in which buttons() lists them. Sorting shown has
    // to wait until here, because the lambda indexes it by pressed.
    std::sort(seen.begin(), seen.end());
    std::sort(shown.begin(), shown.end());
    QCOMPARE(seen, shown);
}

void tst_CMessageBox::panelIsCentredOnTheDarkenedLayer()
{
    QWidget parent;
    parent.setGeometry(50, 40, 900, 700);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    CMessageBox box(QMessageBox::Question, QStringLiteral("Prompt"),
                    QStringLiteral("A longer question that makes the panel wider than its least "
                                   "width of 250 pixels, to see that it stays centred."),
                    QDialogButtonBox::NoButton, &parent);
    box.addButton(QStringLiteral("Yes"), QDialogButtonBox::ActionRole);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.geometry(), parent.geometry());
    QVERIFY(box.panel()->isVisible());
    QVERIFY(box.panel()->width() >= 250);
    // Both centres must be in the same coordinates: with the parent at (50, 40), a panel position
    // relative to the box would miss by that offset. The 1 pixel allows for integer rounding of
    // centres, and the retry for a late move.
    QTRY_VERIFY(qAbs(box.panel()->geometry().center().x() - box.geometry().center().x()) <= 1);
    QTRY_VERIFY(qAbs(box.panel()->geometry().center().y() - box.geometry().center().y()) <= 1);
}

void tst_CMessageBox::richTextIsWrapped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("plain") << QStringLiteral("Reboot the device?") << false;
    QTest::newRow("rich") << QStringLiteral("<b>Reboot</b> the device?") << true;
    // A question longer than the window it darkens is wide: wrapped, so that the panel
    // stays on that window.
    QTest::newRow("plain, wider than the window")
        << QStringLiteral("This Operation will Set the Storage Equipment Read Only, All the Video "
                          "Record will not be Covered, Are You Sure to Execute? This Operation "
                          "will Set the Storage Equipment As Work Disk ,can be read or written")
        << true;
}

void tst_CMessageBox::richTextIsWrapped()
{
    QFETCH(QString, text);
    QFETCH(bool, wrapped);
    QWidget parent;
    // This width decides the plain rows: the short question fits in 640 pixels, the long one does
    // not.
    parent.resize(640, 480);
    CMessageBox box(QMessageBox::Question, QString(), QString(), QDialogButtonBox::NoButton,
                    &parent);
    // The box starts with empty text, so the wrapping checked below has to be chosen by setText,
    // not only by the constructor.
    box.setText(text);
    // Looked up by the object name that QMessageBox gives its own text label.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->wordWrap(), wrapped);
}

QTEST_MAIN(tst_CMessageBox)
#include "tst_cmessagebox.moc"
