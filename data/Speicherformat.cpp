/*
 * Converts values between the program's types and the forms kept in the file. zuSpeicherwert turns
 * exact numbers into their integer units, and dates, date-times, times and booleans into text or
 * 0/1; the zu… readers go the other way and turn a null into an empty date or 0 units. Writing and
 * reading use the same three patterns below, so a value reads back as it was written.
 */
#include "Speicherformat.h"

#include "DatenFehler.h"

#include <cmath>

namespace {
const QString kDatum = QStringLiteral("yyyy-MM-dd");
const QString kZeitpunkt = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kUhrzeit = QStringLiteral("HH:mm");
} // namespace

namespace Speicherformat {

QString datumText(const QDate& datum) { return datum.toString(kDatum); }
QString zeitpunktText(const QDateTime& zeitpunkt) { return zeitpunkt.toString(kZeitpunkt); }
QString uhrzeitText(const QTime& uhrzeit) { return uhrzeit.toString(kUhrzeit); }

QVariant gelesen(const QVariant& wert)
{
    // A null ULongLong is passed on unchanged, so it still reads as null.
    if (wert.typeId() == QMetaType::ULongLong && !wert.isNull())
        return QVariant(wert.toLongLong());
    return wert;
}

QVariant zuSpeicherwert(const QVariant& wert)
{
    if (wert.isNull())
        return QVariant();
    // Exact numbers are kept as whole units (cents, thousandths, hundredths of a percent).
    if (wert.metaType() == QMetaType::fromType<Betrag>())
        return wert.value<Betrag>().einheiten();
    if (wert.metaType() == QMetaType::fromType<Menge>())
        return wert.value<Menge>().einheiten();
    if (wert.metaType() == QMetaType::fromType<Prozent>())
        return wert.value<Prozent>().einheiten();
    switch (wert.typeId()) {
    case QMetaType::QDate:
        return datumText(wert.toDate());
    case QMetaType::QDateTime:
        return zeitpunktText(wert.toDateTime());
    case QMetaType::QTime:
        return uhrzeitText(wert.toTime());
    case QMetaType::Bool:
        return wert.toBool() ? 1 : 0;
    default:
        return wert;
    }
}

qint64 zuEinheiten(const QVariant& gespeichert, const QString& feld)
{
    if (gespeichert.isNull())
        return 0;
    switch (gespeichert.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return gespeichert.toLongLong();
    case QMetaType::Double: {
        // A column an older file declared REAL hands whole units over as
        // REAL; below 2^53 they are exact. A fraction is refused.
        const double wert = gespeichert.toDouble();
        // For example, 1234.0 returns 1234, while 12.5 breaks out of the switch and ends in the
        // type error below.
        if (std::trunc(wert) == wert && std::fabs(wert) < 9007199254740992.0)
            return static_cast<qint64>(wert);
        break;
    }
    case QMetaType::QString: {
        bool ok = false;
        // Text of whole digits such as "1234" is accepted; "12,34" fails to convert and is
        // refused.
        const qint64 wert = gespeichert.toString().toLongLong(&ok);
        if (ok)
            return wert;
        break;
    }
    default:
        break;
    }
    throw DatenFehler(Fehlernummer::Typfehler, QStringLiteral("Das Feld '%1' enthält keinen gültigen Betrag.").arg(feld),
                      gespeichert.toString());
}

QDate zuDatum(const QVariant& gespeichert)
{
    if (gespeichert.isNull())
        return {};
    // Only the first ten characters are parsed, so a stored date-time also reads as its date.
    return QDate::fromString(gespeichert.toString().left(10), kDatum);
}

QDateTime zuZeitpunkt(const QVariant& gespeichert)
{
    if (gespeichert.isNull())
        return {};
    const QString text = gespeichert.toString();
    // Text of at most ten characters is taken as a bare date and read as midnight of that day.
    if (text.size() <= 10)
        return zuDatum(gespeichert).startOfDay();
    return QDateTime::fromString(text.left(19), kZeitpunkt);
}

QTime zuUhrzeit(const QVariant& gespeichert)
{
    if (gespeichert.isNull())
        return {};
    const QString text = gespeichert.toString();
    // Reading only HH:mm cuts off any stored seconds.
    return QTime::fromString(text.left(5), kUhrzeit);
}

} // namespace Speicherformat
