/*
 * Maps a Termin to rows of the Termine table and back. felderSchreiben and lesen are the two
 * directions over the same columns. anlegen appends a new row under a freshly drawn number inside
 * a transaction, and aendern rewrites the current row of a set opened by desAnwenders. Empty
 * optionals become database nulls and back, empty texts are stored as empty strings, and times are
 * read from their first five characters as HH:mm.
 */
#include "Termine.h"

#include "Datenbank.h"
#include "Nummernkreise.h"
#include "Recordset.h"
#include "Transaktion.h"

namespace Terminbuch {

namespace {

// Gives the optional's value, or a null QVariant when it is empty; used for the end date, both
// times and the interval.
QVariant wertOderNull(const auto& wert)
{
    return wert ? QVariant(*wert) : QVariant();
}

// Empty boxes store an empty text, never null.
QString text(const QString& wert)
{
    // A null QString would be written as a database null; QStringLiteral("") is empty but not
    // null.
    return wert.isNull() ? QStringLiteral("") : wert;
}

// Both anlegen and aendern call this, so the two paths write the same columns. The interval is
// written only with the reminder on, so switching the reminder off clears a stored interval to
// null.
void felderSchreiben(Recordset& termine, const Termin& termin, quint8 monat, const QString& anwender)
{
    termine.setze(QStringLiteral("Monat"), monat);
    termine.setze(QStringLiteral("Anwender"), anwender);
    termine.setze(QStringLiteral("KundenNr"), termin.kundenNr);
    termine.setze(QStringLiteral("Grund"), text(termin.grund));
    termine.setze(QStringLiteral("Ort"), text(termin.ort));
    termine.setze(QStringLiteral("DatumBeginn"), termin.beginn);
    termine.setze(QStringLiteral("DatumEnde"), wertOderNull(termin.ende));
    termine.setze(QStringLiteral("ZeitBeginn"), wertOderNull(termin.zeitBeginn));
    termine.setze(QStringLiteral("ZeitEnde"), wertOderNull(termin.zeitEnde));
    termine.setze(QStringLiteral("ErinnerungJN"), termin.erinnerung ? 1 : 0);
    termine.setze(QStringLiteral("Erinnerungsintervall"),
                  termin.erinnerung ? wertOderNull(termin.intervall) : QVariant());
    termine.setze(QStringLiteral("Ansprechpartner"), text(termin.ansprechpartner));
    termine.setze(QStringLiteral("TelefonVorOrt"), text(termin.telefon));
    termine.setze(QStringLiteral("TelefaxVorOrt"), text(termin.telefax));
    termine.setze(QStringLiteral("Memo"), text(termin.memo));
}

std::optional<QTime> uhrzeit(const Recordset& termine, const QString& feld)
{
    const QString wert = termine.text(feld);
    if (wert.isEmpty())
        return std::nullopt;
    // Only the first five characters are parsed, so a stored "09:30:00" reads as 09:30. A text
    // that does not parse gives no time rather than midnight.
    const QTime zeit = QTime::fromString(wert.left(5), QStringLiteral("HH:mm"));
    return zeit.isValid() ? std::optional<QTime>(zeit) : std::nullopt;
}

} // namespace

const QList<int>& Intervalle()
{
    static const QList<int> intervalle = {5, 10, 15, 30, 45, 60, 120, 150, 180};
    return intervalle;
}

QString Widerspruch(const Termin& termin)
{
    // A missing end counts as the start day, so then only the times can contradict. Example: start
    // on one day, no end, 14:00 to 09:00 gives ende == beginn and zeitEnde < zeitBeginn, hence the
    // message.
    const QDate ende = termin.ende.value_or(termin.beginn);
    const bool endeVorBeginn = ende < termin.beginn
        || (ende == termin.beginn && termin.zeitBeginn && termin.zeitEnde && *termin.zeitEnde < *termin.zeitBeginn);
    return endeVorBeginn ? QStringLiteral("Das Terminende liegt vor dem Terminbeginn.") : QString();
}

qint32 anlegen(const Termin& termin, qint16 jahr, quint8 monat, const QDate& anlage, const QString& anwender)
{
    Datenbank db;
    Transaktion transaktion(db);
    const qint32 nummer = NaechsteNummer(db, Nummernkreis, 1);
    // WHERE 1 = 0 opens an empty, updatable set on the table just to append one row without
    // reading any.
    Recordset termine = Recordset::sql(db, QStringLiteral("SELECT * FROM Termine WHERE 1 = 0"), {},
                                       RecordsetArt::Dynaset, Tabelle);
    termine.hinzufuegen();
    termine.setze(QStringLiteral("TerminID"), nummer);
    termine.setze(QStringLiteral("Terminjahr"), jahr);
    termine.setze(QStringLiteral("DatumAnlage"), anlage);
    felderSchreiben(termine, termin, monat, anwender);
    termine.aktualisieren();
    transaktion.bestaetigen();
    return nummer;
}

void aendern(Recordset& termine, const Termin& termin, quint8 monat, const QDate& aenderung, const QString& anwender)
{
    termine.bearbeiten();
    felderSchreiben(termine, termin, monat, anwender);
    termine.setze(QStringLiteral("DatumAenderung"), aenderung);
    try {
        termine.aktualisieren();
    } catch (...) {
        termine.abbrechen();
        throw;
    }
}

Recordset desAnwenders(Datenbank& db, const QString& anwender)
{
    return Recordset::sql(db, QStringLiteral("SELECT * FROM Termine WHERE Anwender = ? ORDER BY TerminID"), {anwender},
                          RecordsetArt::Dynaset, Tabelle);
}

Termin lesen(const Recordset& termine)
{
    Termin termin;
    termin.kundenNr = termine.zahl(QStringLiteral("KundenNr"));
    termin.grund = termine.text(QStringLiteral("Grund"));
    termin.ort = termine.text(QStringLiteral("Ort"));
    termin.beginn = termine.datum(QStringLiteral("DatumBeginn"));
    if (!termine.istNull(QStringLiteral("DatumEnde")))
        termin.ende = termine.datum(QStringLiteral("DatumEnde"));
    termin.zeitBeginn = uhrzeit(termine, QStringLiteral("ZeitBeginn"));
    termin.zeitEnde = uhrzeit(termine, QStringLiteral("ZeitEnde"));
    termin.erinnerung = termine.jn(QStringLiteral("ErinnerungJN"));
    // An interval stored while the reminder is off is ignored, matching how felderSchreiben writes
    // it.
    if (termin.erinnerung && !termine.istNull(QStringLiteral("Erinnerungsintervall")))
        termin.intervall = termine.zahl(QStringLiteral("Erinnerungsintervall"));
    termin.ansprechpartner = termine.text(QStringLiteral("Ansprechpartner"));
    termin.telefon = termine.text(QStringLiteral("TelefonVorOrt"));
    termin.telefax = termine.text(QStringLiteral("TelefaxVorOrt"));
    termin.memo = termine.text(QStringLiteral("Memo"));
    return termin;
}

QString Sperrobjekt(const QString& anwender)
{
    // Joins the table name and the user with a colon, so each user has a distinct lock name.
    return Tabelle + QLatin1Char(':') + anwender;
}

} // namespace Terminbuch
