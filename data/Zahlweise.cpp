/*
 * Maps payment kinds between stored numbers, display names and guesses from old free text.
 */
#include "Zahlweise.h"

#include <QRegularExpression>

namespace Zahlweisen {

QStringList namen()
{
    return {QStringLiteral("Überweisung"), QStringLiteral("Lastschrift"), QStringLiteral("Barzahlung"), QStringLiteral("Karte"),
            QStringLiteral("Sonstige")};
}

Zahlweise ausZahl(int zahl)
{
    // The range runs up to the last enumerator, so 4 gives Sonstige while 5 or -1 become
    // Ueberweisung.
    return zahl >= 0 && zahl <= static_cast<int>(Zahlweise::Sonstige) ? static_cast<Zahlweise>(zahl) : Zahlweise::Ueberweisung;
}

Zahlweise raten(const QString& text)
{
    // Lastschrift is tested first, so "Lastschrift oder bar" counts as a direct debit, not cash.
    if (text.contains(QLatin1String("lastschrift"), Qt::CaseInsensitive))
        return Zahlweise::Lastschrift;
    // A letter before "bar" makes it part of another word ("zahlbar", "Überbar").
    static const QRegularExpression bar(QStringLiteral("(?<!\\p{L})bar"), QRegularExpression::CaseInsensitiveOption);
    return bar.match(text).hasMatch() ? Zahlweise::Barzahlung : Zahlweise::Ueberweisung;
}

} // namespace Zahlweisen
