/*
 * Creates, changes, lists and sums rows of the Buchungsjournal table. Both anlegen and aendern
 * write the shared booking fields through felderSchreiben, so a field added there applies to new
 * and changed rows alike. The amount is always stored with the sign its Soll/Haben side gives it.
 * The anlegen overload without a Datenbank opens its own connection and transaction and confirms
 * the transaction only after the inner overload returns. The inner overload draws the next number
 * and inserts the row on the caller's connection. monatLesen reads a month through a stored query
 * and adds up its amounts.
 */
#include "Buchungsjournal.h"

#include "Datenbank.h"
#include "Nummernkreise.h"
#include "Recordset.h"
#include "Transaktion.h"

namespace Buchungsjournal {

namespace {

QVariant textOderNull(const QString& text)
{
    // An empty text is written as a database null instead of an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void felderSchreiben(Recordset& journal, const Buchung& buchung, const QString& anwender)
{
    journal.setze(QStringLiteral("ErloeskontoID"), buchung.erloeskontoID);
    // A missing opening balance is written as null.
    journal.setze(QStringLiteral("Monatsanfangsbestand"),
                  buchung.monatsanfangsbestand ? QVariant::fromValue(*buchung.monatsanfangsbestand) : QVariant());
    // An empty document number is an empty text, never null.
    journal.setze(QStringLiteral("BelegNr"), buchung.belegNr.isNull() ? QStringLiteral("") : buchung.belegNr);
    journal.setze(QStringLiteral("BelegDatum"), buchung.belegDatum);
    journal.setze(QStringLiteral("WertZustelldatum"), buchung.wertZustelldatum);
    journal.setze(QStringLiteral("Verwendungszweck1"), buchung.verwendungszweck1);
    journal.setze(QStringLiteral("Verwendungszweck2"), buchung.verwendungszweck2);
    journal.setze(QStringLiteral("Bemerkungen"), buchung.bemerkungen);
    // The stored amount takes its sign from sollHaben, not from the value the caller passed.
    journal.setze(QStringLiteral("Betrag"), QVariant::fromValue(mitVorzeichen(buchung.betrag, buchung.sollHaben)));
    journal.setze(QStringLiteral("MwSt"), QVariant::fromValue(buchung.mwst));
    journal.setze(QStringLiteral("SollHaben"), textOderNull(buchung.sollHaben));
    journal.setze(QStringLiteral("TanNr"), textOderNull(buchung.tanNr));
    journal.setze(QStringLiteral("Anwender"), anwender);
}

} // namespace

Betrag mitVorzeichen(Betrag betrag, const QString& sollHaben)
{
    // For example, -50 on the Haben side becomes 50, and 50 on the Soll side becomes -50. Any
    // other side text keeps the amount exactly as given.
    const Betrag positiv = betrag.istNegativ() ? -betrag : betrag;
    if (sollHaben == Soll)
        return -positiv;
    if (sollHaben == Haben)
        return positiv;
    return betrag;
}

qint16 anlegen(const Buchung& buchung, qint16 jahr, quint8 monat, const QDate& anlage, const QString& anwender)
{
    Datenbank db;
    Transaktion transaktion(db);
    // If the inner call throws, bestaetigen is never reached and the exception leaves this
    // function.
    const qint16 nummer = anlegen(db, buchung, jahr, monat, anlage, anwender);
    transaktion.bestaetigen();
    return nummer;
}

qint16 anlegen(Datenbank& db, const Buchung& buchung, qint16 jahr, quint8 monat, const QDate& anlage, const QString& anwender)
{
    // The number is drawn on the same connection as the insert, so in the overload above it falls
    // inside the same transaction.
    const qint16 nummer = NaechsteNummer(db, Nummernkreis, 1);
    // The condition 1 = 0 opens an empty, updatable recordset that is used only to add the new
    // row.
    Recordset journal = Recordset::sql(db, QStringLiteral("SELECT * FROM Buchungsjournal WHERE 1 = 0"), {},
                                       RecordsetArt::Dynaset, Tabelle);
    journal.hinzufuegen();
    journal.setze(QStringLiteral("RechnungsNr"), nummer);
    journal.setze(QStringLiteral("RechnungsJahr"), jahr);
    journal.setze(QStringLiteral("Monat"), monat);
    journal.setze(QStringLiteral("DatumAnlage"), anlage);
    // A belegID of 0 is stored as null.
    journal.setze(QStringLiteral("BelegID"), buchung.belegID ? QVariant(buchung.belegID) : QVariant());
    felderSchreiben(journal, buchung, anwender);
    journal.aktualisieren();
    return nummer;
}

void aendern(Recordset& journal, const Buchung& buchung, const QDate& aenderung, const QString& anwender)
{
    // aendern works on the caller's current row; the recordset must already be positioned on it.
    journal.bearbeiten();
    felderSchreiben(journal, buchung, anwender);
    // The change date is written after the shared fields. DatumAnlage and the key fields are never
    // touched on a change.
    journal.setze(QStringLiteral("DatumAenderung"), aenderung);
    try {
        journal.aktualisieren();
    } catch (...) {
        // The pending edit is cancelled before the exception is rethrown, so the recordset is not
        // left in edit mode.
        journal.abbrechen();
        throw;
    }
}

Recordset alle(Datenbank& db)
{
    return Recordset::sql(db, QStringLiteral("SELECT * FROM Buchungsjournal ORDER BY RechnungsJahr, RechnungsNr"), {},
                          RecordsetArt::Dynaset, Tabelle);
}

Monat monatLesen(Datenbank& db, qint16 jahr, quint8 monat)
{
    Recordset zeilen = Recordset::abfrage(db, QStringLiteral("qryrptBuchungsjournal"),
                                          {{QStringLiteral("prmJahr"), jahr}, {QStringLiteral("prmMonat"), monat}});
    Monat ergebnis;
    // With zero rows, the count is 0, the sum stays at its default and there is no opening
    // balance.
    ergebnis.anzahl = zeilen.anzahl();
    for (int zeile = 0; zeile < ergebnis.anzahl; ++zeile) {
        zeilen.setzeAbsolutePosition(zeile);
        ergebnis.summe += zeilen.betrag(QStringLiteral("Betrag"));
        // Only the first row with a non-null opening balance counts. For rows holding null, 100
        // and 200, the result is 100.
        if (!ergebnis.anfangsbestand && !zeilen.istNull(QStringLiteral("Monatsanfangsbestand")))
            ergebnis.anfangsbestand = zeilen.betrag(QStringLiteral("Monatsanfangsbestand"));
    }
    return ergebnis;
}

} // namespace Buchungsjournal
