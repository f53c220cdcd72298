#pragma once

#include <QIntValidator>

// An integer validator that takes plain digits only, as the program reads its number
// fields: a group separator ("8,080", or "8.080" in German) is refused as it is
// typed, where QIntValidator takes it and the field then reads as 0.
class PlainIntValidator : public QIntValidator
{
    Q_OBJECT
public:
    PlainIntValidator(int bottom, int top, QObject* parent);
};
