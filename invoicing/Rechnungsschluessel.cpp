/*
 * Formats and parses the year-number invoice key, and names the processing statuses.
 */
#include "Rechnungsschluessel.h"

#include <QRegularExpression>

QString Rechnungsschluessel::text() const
{
    // No padding: {17, 2004} gives "2004-17", which lesen reads back for any four-digit year.
    return QString::number(jahr) + QLatin1Char('-') + QString::number(nummer);
}

std::optional<Rechnungsschluessel> Rechnungsschluessel::lesen(const QString& text)
{
    // Blanks are trimmed first. Ten digits at most cannot overflow the qint64 parse, and the range
    // check rejects 0 and values past qint32, e.g. "2004-3000000000". A four-digit year always
    // fits qint16.
    static const QRegularExpression muster(QStringLiteral("^([0-9]{4})-([0-9]{1,10})$"));
    const QRegularExpressionMatch treffer = muster.match(text.trimmed());
    if (!treffer.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 nummer = treffer.captured(2).toLongLong(&ok);
    if (!ok || nummer < 1 || nummer > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return Rechnungsschluessel{static_cast<qint32>(nummer), static_cast<qint16>(treffer.captured(1).toInt())};
}

QString Verarbeitungsstatus::Wort(int status, bool nachdruckliste)
{
    switch (status) {
    case Erfasst:
        return nachdruckliste ? QStringLiteral("erfasset") : QStringLiteral("erfasst");
    case Gedruckt:
        return QStringLiteral("gedruckt");
    case Gebucht:
        return QStringLiteral("gebucht");
    case Storniert:
        return QStringLiteral("storno");
    default:
        return {};
    }
}
