/*
 * Turns the base class's Intermediate into Invalid for numbers already out of reach.
 */
#include "widgets/RangeIntValidator.h"

RangeIntValidator::RangeIntValidator(int bottom, int top, QObject* parent)
    : PlainIntValidator(bottom, top, parent)
{
}

QValidator::State RangeIntValidator::validate(QString& input, int& pos) const
{
    const State state = QIntValidator::validate(input, pos);
    if (state != Intermediate)
        return state;
    bool ok = false;
    const qlonglong value = locale().toLongLong(input, &ok);
    // An empty field or a lone minus sign is no number yet.
    if (!ok)
        return state;
    // More digits only move a number further from zero.
    const bool pastTop = value > top() && value >= 0;
    // In 3..120 a typed 2 is below 3 but not negative, so 20 can follow.
    const bool pastBottom = value < bottom() && value < 0;
    return pastTop || pastBottom ? Invalid : state;
}

#include "moc_RangeIntValidator.cpp"
