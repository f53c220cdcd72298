/*
 * Validates integers in the C locale, whatever the desktop's language, with group separators
 * refused.
 */
#include "widgets/PlainIntValidator.h"

PlainIntValidator::PlainIntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    setLocale(plain);
}

#include "moc_PlainIntValidator.cpp"
