/*
 * Formats one stored value for print. FeldFormatieren chooses a path by the format string. No
 * format gives the raw text. A known number pattern goes through whole integer units and zahlText.
 * A date pattern goes through zeitpunkt and a German locale. Anything unrecognised prints the
 * value's own text. Decimal places follow the Festkomma types Betrag, Menge and Prozent, so the
 * same stored units can print with a different number of decimals.
 */
#include "Berichtsformat.h"

#include "Festkomma.h"
#include "Speicherformat.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace {

// Decimal places of the stored units for each Einheit. Keine has 0, so a plain integer counts as
// whole units.
int dezimalstellen(Einheit einheit)
{
    switch (einheit) {
    case Einheit::Betrag: return Betrag::stellen;
    case Einheit::Menge: return Menge::stellen;
    case Einheit::Prozent: return Prozent::stellen;
    case Einheit::Keine: break;
    }
    return 0;
}

struct Zahlenformat {
    int stellen;
    bool gruppiert;
    QString anhang;
};

std::optional<Zahlenformat> zahlenformat(const QString& format)
{
    // The format must match a pattern exactly. "#.##0,00" and "#,###.00" both give grouped two
    // decimals, and only the euro pattern adds a suffix.
    static const QList<QPair<QString, Zahlenformat>> formate = {
        {QStringLiteral("#.##0,00"), {2, true, {}}},
        {QStringLiteral("#,###.00"), {2, true, {}}},
        {QStringLiteral("#.##0,00 \"€\""), {2, true, QStringLiteral(" €")}},
        {QStringLiteral("0,00"), {2, false, {}}},
        {QStringLiteral("#.00"), {2, false, {}}},
        {QStringLiteral("0,0"), {1, false, {}}},
        {QStringLiteral("0"), {0, false, {}}},
    };
    for (const auto& [muster, art] : formate)
        if (muster == format)
            return art;
    return std::nullopt;
}

// Units with `von` decimals shown with `nach` decimals, rounded half away from zero.
QString zahlText(qint64 einheiten, int von, const Zahlenformat& art)
{
    // This loop removes decimals. C++ division truncates toward zero, so adding or subtracting 5
    // first rounds half away from zero. With von 3 and stellen 2, 12345 becomes 1235 and -12345
    // becomes -1235.
    qint64 wert = einheiten;
    for (int i = art.stellen; i < von; ++i)
        wert = (wert >= 0 ? wert + 5 : wert - 5) / 10;
    // This loop adds decimals by scaling up. With von 0 and stellen 2, the value 7 becomes 700,
    // read as two decimals.
    for (int i = von; i < art.stellen; ++i)
        wert *= 10;
    return Zahleneingabe::text(wert, art.stellen, art.gruppiert) + art.anhang;
}

// Amounts, quantities and rates are read strictly; a plain number that is
// no whole number prints as it is.
std::optional<qint64> ganzeEinheiten(const QVariant& wert, Einheit einheit, const QString& feld)
{
    // A value with a unit goes to the strict reading of Speicherformat::zuEinheiten, which gets
    // the field name for its error.
    if (einheit != Einheit::Keine)
        return Speicherformat::zuEinheiten(wert, feld);
    bool ok = false;
    const qint64 zahl = wert.toLongLong(&ok);
    // A string counts only when it is exactly the integer's decimal text after trimming. " 42 "
    // passes, but "042" and "42.0" give nullopt, so the caller prints them unchanged.
    if (ok && (wert.typeId() != QMetaType::QString || QString::number(zahl) == wert.toString().trimmed()))
        return zahl;
    return std::nullopt;
}

QDateTime zeitpunkt(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::QDate)
        return QDateTime(wert.toDate(), QTime(0, 0));
    if (wert.typeId() == QMetaType::QDateTime)
        return wert.toDateTime();
    const QString text = wert.toString().trimmed();
    // Text of at most 8 characters that starts with HH:mm is a time of day and gets the date
    // 30.12.1899; for example "14:30:00" gives 14:30.
    if (const QTime zeit = QTime::fromString(text.left(5), QStringLiteral("HH:mm")); zeit.isValid() && text.size() <= 8)
        return QDateTime(QDate(1899, 12, 30), zeit);
    QDateTime z = QDateTime::fromString(text, Qt::ISODate);
    // Otherwise the first ten characters are tried as an ISO date at midnight; if that also fails,
    // the result stays invalid.
    if (!z.isValid())
        z = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
    return z;
}

std::optional<QString> datumText(const QVariant& wert, const QString& format)
{
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    QString muster;
    if (format.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0)
        muster = QStringLiteral("dddd, d. MMMM yyyy");
    else if (format == QLatin1String("dd.MM.yyyy") || format == QLatin1String("dd.MM.yy") || format == QLatin1String("HH:mm"))
        muster = format;
    else
        return std::nullopt;
    const QDateTime z = zeitpunkt(wert);
    // A value that cannot be read as a date prints its own text rather than an empty string.
    if (!z.isValid())
        return wert.toString();
    return deutsch.toString(z, muster);
}

// A value as it is: numbers of a unit in German without trailing zeros.
QString rohText(const QVariant& wert, Einheit einheit, const QString& feld)
{
    if (einheit == Einheit::Keine)
        return wert.toString();
    const std::optional<qint64> einheiten = ganzeEinheiten(wert, einheit, feld);
    if (!einheiten)
        return wert.toString();
    QString text = Zahleneingabe::text(*einheiten, dezimalstellen(einheit), false);
    // Trailing zeros and then a bare comma are stripped: "12,50" becomes "12,5" and "3,00" becomes
    // "3". The contains(',') guard keeps the zeros of whole numbers such as "100".
    while (text.contains(QLatin1Char(',')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char(','))))
        text.chop(1);
    return text;
}

} // namespace

QString FeldFormatieren(const QVariant& wert, const QString& format, Einheit einheit, const QString& feld)
{
    if (wert.isNull() || !wert.isValid())
        return {};
    if (format.isEmpty())
        return rohText(wert, einheit, feld);
    // When ganzeEinheiten yields no whole units, a number pattern prints the value's own text.
    if (const std::optional<Zahlenformat> art = zahlenformat(format)) {
        if (const std::optional<qint64> einheiten = ganzeEinheiten(wert, einheit, feld))
            return zahlText(*einheiten, dezimalstellen(einheit), *art);
        return wert.toString();
    }
    // A format that is neither a number nor a date pattern prints the value's own text.
    if (const std::optional<QString> text = datumText(wert, format))
        return *text;
    return wert.toString();
}
