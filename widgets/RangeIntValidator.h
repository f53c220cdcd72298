#pragma once

#include "widgets/PlainIntValidator.h"

// An integer validator that refuses, as it is typed or pasted, a number that more
// digits could never bring back into its range. QIntValidator calls "999" in a
// 3..120 field "intermediate" and leaves it in the field, where it is read as 999;
// this one refuses the keystroke, so a field holds no number above its top. A number
// below a positive bottom stays intermediate: the user may still be typing.
class RangeIntValidator : public PlainIntValidator
{
    Q_OBJECT
public:
    RangeIntValidator(int bottom, int top, QObject* parent);

    State validate(QString& input, int& pos) const override;
};
