/*
 * Normalises, groups and validates IBAN text. Each function first strips whitespace and changes
 * letters to capitals through normalisiert.
 */
#include "Iban.h"

namespace Iban {

QString normalisiert(const QString& eingabe)
{
    QString iban;
    for (const QChar zeichen : eingabe) {
        if (!zeichen.isSpace())
            iban.append(zeichen.toUpper());
    }
    return iban;
}

QString gruppiert(const QString& eingabe)
{
    const QString zeichen = normalisiert(eingabe);
    QString text;
    text.reserve(zeichen.size() + zeichen.size() / 4);
    for (qsizetype i = 0; i < zeichen.size(); i += 4) {
        if (i > 0)
            text.append(QLatin1Char(' '));
        text.append(zeichen.mid(i, 4));
    }
    return text;
}

bool gueltig(const QString& eingabe)
{
    const QString iban = normalisiert(eingabe);
    // Only lengths from 15 to 34 characters are accepted.
    if (iban.size() < 15 || iban.size() > 34)
        return false;
    for (int i = 0; i < iban.size(); ++i) {
        const QChar z = iban.at(i);
        const bool buchstabe = z >= QLatin1Char('A') && z <= QLatin1Char('Z');
        const bool ziffer = z >= QLatin1Char('0') && z <= QLatin1Char('9');
        // The first two characters must be letters, the next two digits, and the rest letters or
        // digits.
        if (i < 2 ? !buchstabe : (i < 4 ? !ziffer : !(buchstabe || ziffer)))
            return false;
    }
    // Country and check digits move to the end; letters count as 10..35.
    const QString umgestellt = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (const QChar z : umgestellt) {
        const int wert = z.isDigit() ? z.digitValue() : z.unicode() - 'A' + 10;
        // The remainder is reduced after every character instead of building the whole number. A
        // letter's value has two digits, so the remainder shifts by 100. Example: G is 16, and (0
        // × 100 + 16) % 97 = 16.
        rest = wert >= 10 ? (rest * 100 + wert) % 97 : (rest * 10 + wert) % 97;
    }
    return rest == 1;
}

} // namespace Iban
