#include "widgets/RangeIntValidator.h"

RangeIntValidator::RangeIntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{
    // The program reads the field as plain digits: a group separator ("8,080", or
    // "8.080" in German) would read as 0.
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    setLocale(plain);
}

QValidator::State RangeIntValidator::validate(QString& input, int& pos) const
{
    const State state = QIntValidator::validate(input, pos);
    if (state != Intermediate)
        return state;
    bool ok = false;
    const qlonglong value = locale().toLongLong(input, &ok);
    if (!ok)
        return state;
    // More digits only move a number further from zero.
    const bool pastTop = value > top() && value >= 0;
    const bool pastBottom = value < bottom() && value < 0;
    return pastTop || pastBottom ? Invalid : state;
}

#include "moc_RangeIntValidator.cpp"
