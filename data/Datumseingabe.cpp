/*
 * Turns a typed date such as "7.3.2024" or "07/03/2024" into a QDate, or nullopt.
 */
#include "Datumseingabe.h"

#include <QRegularExpression>

std::optional<QDate> DatumAusEingabe(const QString& text)
{
    // "\\2" demands the same separator twice, so "1.2/2024" fails.
    static const QRegularExpression muster(QStringLiteral("^(\\d{1,2})([./])(\\d{1,2})\\2(\\d{4})$"));
    const QRegularExpressionMatch treffer = muster.match(text.trimmed());
    if (!treffer.hasMatch())
        return std::nullopt;
    // QDate refuses 31.02.2024 as invalid.
    const QDate datum(treffer.captured(4).toInt(), treffer.captured(3).toInt(), treffer.captured(1).toInt());
    if (!datum.isValid())
        return std::nullopt;
    return datum;
}
