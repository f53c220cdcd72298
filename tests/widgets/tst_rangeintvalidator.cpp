// A number field's validator: a number no further typing brings back into the range
// is refused as it is typed; one that typing may still complete stays in the field.
#include "widgets/RangeIntValidator.h"

#include <QLineEdit>
#include <QtTest>

class tst_RangeIntValidator : public QObject
{
    Q_OBJECT
private slots:
    void validate_data();
    void validate();
    void typedIntoAField_data();
    void typedIntoAField();
};

void tst_RangeIntValidator::validate_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");

    // The column holds int, so the enum values are converted once here and compared as int in
    // validate().
    const int invalid = QValidator::Invalid;
    const int intermediate = QValidator::Intermediate;
    const int acceptable = QValidator::Acceptable;
    QTest::newRow("in range") << 3 << 120 << "45" << acceptable;
    QTest::newRow("the top") << 3 << 120 << "120" << acceptable;
    // Already as long as 120, so another digit could only make it larger.
    QTest::newRow("past the top, as many digits") << 3 << 120 << "999" << invalid;
    QTest::newRow("past the top, fewer digits") << 0 << 600 << "61" << acceptable;
    QTest::newRow("past a two-digit top") << 0 << 60 << "61" << invalid;
    QTest::newRow("past the top, more digits") << 3 << 120 << "1200" << invalid;
    // 5 is under 10, but one more digit can give 50, which is in range.
    QTest::newRow("below a positive bottom, may go on") << 10 << 300 << "5" << intermediate;
    QTest::newRow("empty") << 3 << 120 << "" << intermediate;
    QTest::newRow("a sign where none is allowed") << 0 << 600 << "-" << invalid;
    // More digits would only lead further below -10.
    QTest::newRow("below a negative bottom") << -10 << 10 << "-11" << invalid;
    // Typing 5 next would make -5, so the sign has to stay.
    QTest::newRow("a lone minus sign") << -10 << 10 << "-" << intermediate;
    QTest::newRow("not a number") << 0 << 600 << "1a" << invalid;
    QTest::newRow("a misplaced group separator") << 0 << 600 << "6,00" << invalid;
    QTest::newRow("a thousands separator") << 1 << 65535 << "8,080" << invalid;
}

void tst_RangeIntValidator::validate()
{
    QFETCH(int, bottom);
    QFETCH(int, top);
    QFETCH(QString, input);
    QFETCH(int, state);

    const RangeIntValidator validator(bottom, top, nullptr);
    // validate() takes the text and the cursor by non-const reference, so both must be variables;
    // the cursor stands at the end, as after typing.
    int pos = input.size();
    QCOMPARE(int(validator.validate(input, pos)), state);
}

void tst_RangeIntValidator::typedIntoAField_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // 9 and 99 are taken, then the third 9 would make 999 and is refused.
    QTest::newRow("interval 999 of at most 600") << 600 << "999"
                                                 << "99";
    // 7 is within 0 to 60, but 75 is not, and no further digit could lower it.
    QTest::newRow("standby 75 of at most 60") << 60 << "75"
                                              << "7";
    // 7000 is kept; the last 0 would make 70000, above 65535.
    QTest::newRow("port 70000") << 65535 << "70000"
                                << "7000";
    QTest::newRow("in range") << 600 << "250"
                              << "250";
}

void tst_RangeIntValidator::typedIntoAField()
{
    QFETCH(int, top);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    QLineEdit edit;
    // A line edit does not own its validator, so the edit is also made its parent and deletes it
    // on leaving the test.
    edit.setValidator(new RangeIntValidator(0, top, &edit));
    // Keys go in one at a time and the field drops each one whose result is Invalid, which
    // setText() would not show because it bypasses the validator.
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), kept);
}

QTEST_MAIN(tst_RangeIntValidator)
#include "tst_rangeintvalidator.moc"
