/*
 * Records payments against invoices and works out each invoice's paid state from stored sums
 * rather than a running balance. StaendeLesen joins the gross totals from RechnungssummenLesen
 * with the summed payments and printed reminder fees, and StandLesen narrows that to one invoice.
 * ZahlungErfassen reads this state first, inserts the payment row with its log entry, and then
 * books or reopens the invoice by comparing the old open amount less the payment with zero. Every
 * write goes through the caller's Datenbank.
 */
#include "Zahlungsbestand.h"

#include "Datenbank.h"
#include "Laufzeit.h"
#include "Rechnungsprotokoll.h"
#include "Rechnungssummen.h"
#include "Speicherformat.h"
#include "Uhr.h"

#include <QSqlQuery>

namespace Zahlungsbestand {

namespace {

// Sets the booked flag, the given date and status Gebucht, then writes the matching log entry; the
// UPDATE matches number and year together, so an absent key changes no row.
void buchen(Datenbank& db, const Rechnungsschluessel& rechnung, const QDate& tag)
{
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET GebuchtJN = 1, Buchungsdatum = ?, Verarbeitungsstatus = ? "
                                 "WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                  {Speicherformat::datumText(tag), Verarbeitungsstatus::Gebucht, rechnung.nummer, rechnung.jahr});
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::Gebucht, rechnung,
                                  QStringLiteral("Buchungsdatum ") + Speicherformat::datumText(tag));
}

// Reverses buchen: clears the booked flag and date and puts the status back to Gedruckt, a state
// in which ZahlungErfassen accepts payments again.
void wiedereroeffnen(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET GebuchtJN = 0, Buchungsdatum = NULL, Verarbeitungsstatus = ? "
                                 "WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                  {Verarbeitungsstatus::Gedruckt, rechnung.nummer, rechnung.jahr});
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::Wiedereroeffnet, rechnung, {});
}

// An empty reference or counter IBAN is stored as NULL, and ZahlungenLesen reads NULL back as an
// empty string. The amount goes in as Betrag units, and the entry time comes from Uhr, not from
// the payment date.
void einfuegen(Datenbank& db, const Rechnungsschluessel& rechnung, const Zahlung& zahlung)
{
    db.ausfuehren(QStringLiteral("INSERT INTO Zahlungen (RechnungsNr, RechnungsJahr, Datum, Betrag, Herkunft, Referenz, "
                                 "GegenIBAN, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {rechnung.nummer, rechnung.jahr, Speicherformat::datumText(zahlung.datum),
                   QVariant::fromValue(zahlung.betrag.einheiten()), static_cast<int>(zahlung.herkunft),
                   zahlung.referenz.isEmpty() ? QVariant() : QVariant(zahlung.referenz),
                   zahlung.gegenIban.isEmpty() ? QVariant() : QVariant(zahlung.gegenIban),
                   Speicherformat::zeitpunktText(Uhr::jetzt()), Laufzeit::AktuellerAnwender});
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::ZahlungErfasst, rechnung,
                                  QStringLiteral("Zahlung %1 EUR am %2 (%3)")
                                      .arg(zahlung.betrag.text(), Speicherformat::datumText(zahlung.datum),
                                           Herkunftsname(zahlung.herkunft)));
}

} // namespace

// Gives an empty string for a value outside the three enumerators, such as a stored Herkunft read
// back with a cast.
QString Herkunftsname(Herkunft herkunft)
{
    switch (herkunft) {
    case Herkunft::Hand: return QStringLiteral("manuell");
    case Herkunft::Kontoauszug: return QStringLiteral("Kontoauszug");
    case Herkunft::Lastschrift: return QStringLiteral("Lastschrift");
    }
    return {};
}

QHash<QString, Stand> StaendeLesen(Datenbank& db, const QString& bedingung, const QVariantList& werte)
{
    const QHash<QString, Rechnungssummen> summen = RechnungssummenLesen(db, bedingung, werte, Fahrtkosten::WiePapier);
    // Correlated sums run along the payments' and reminders' keys for the
    // selected invoices only, however many other invoices the file holds.
    QSqlQuery zeilen = db.abfragen(
        QStringLiteral("SELECT k.RechnungsNr, k.RechnungsJahr, k.Verarbeitungsstatus, k.GebuchtJN, k.GutschriftJN, "
                       "(SELECT COALESCE(SUM(z.Betrag), 0) FROM Zahlungen z "
                       " WHERE z.RechnungsJahr = k.RechnungsJahr AND z.RechnungsNr = k.RechnungsNr), "
                       "(SELECT COALESCE(SUM(s.Mahngebuehr), 0) FROM Mahnvorschlag v "
                       " JOIN Mahnstufen s ON s.MahnstufenID = v.MahnstufenID "
                       " WHERE v.RechnungsNr = k.RechnungsNr AND v.RechnungsJahr = k.RechnungsJahr AND v.GedrucktJN <> 0) "
                       "FROM RechnungsKopf k WHERE %1")
            .arg(bedingung),
        werte);
    QHash<QString, Stand> staende;
    staende.reserve(summen.size());
    while (zeilen.next()) {
        const QString text =
            Rechnungsschluessel{zeilen.value(0).toInt(), static_cast<qint16>(zeilen.value(1).toInt())}.text();
        Stand stand;
        stand.status = zeilen.value(2).toInt();
        stand.gebucht = zeilen.value(3).toInt() != 0;
        stand.gutschrift = zeilen.value(4).toInt() != 0;
        // An invoice that the totals did not cover keeps a default Betrag here instead of failing.
        stand.brutto = summen.value(text).brutto;
        stand.bezahlt = Betrag::ausEinheiten(zeilen.value(5).toLongLong());
        stand.gebuehren = Betrag::ausEinheiten(zeilen.value(6).toLongLong());
        // Example: brutto 100.00 with printed reminder fees of 5.00 and payments of 50.00 gives
        // soll 105.00 and offen 55.00; payments of 110.00 would give offen -5.00.
        stand.soll = stand.brutto + stand.gebuehren;
        stand.offen = stand.soll - stand.bezahlt;
        staende.insert(text, stand);
    }
    return staende;
}

Stand StandLesen(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    const QHash<QString, Stand> staende =
        StaendeLesen(db, QStringLiteral("k.RechnungsNr = ? AND k.RechnungsJahr = ?"), {rechnung.nummer, rechnung.jahr});
    // The condition selects by the full key, so the hash holds one entry or none, and none means
    // the invoice does not exist.
    if (staende.isEmpty())
        throw ZahlungAbgelehnt(QStringLiteral("Die Rechnung %1 ist nicht vorhanden.").arg(rechnung.text()));
    return staende.constBegin().value();
}

QList<Zahlung> ZahlungenLesen(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT Datum, Betrag, Herkunft, Referenz, GegenIBAN FROM Zahlungen "
                                                   "WHERE RechnungsNr = ? AND RechnungsJahr = ? ORDER BY ZahlungID"),
                                    {rechnung.nummer, rechnung.jahr});
    QList<Zahlung> zahlungen;
    while (abfrage.next())
        zahlungen.append({Speicherformat::zuDatum(abfrage.value(0)), Betrag::ausEinheiten(abfrage.value(1).toLongLong()),
                          static_cast<Herkunft>(abfrage.value(2).toInt()), abfrage.value(3).toString(),
                          abfrage.value(4).toString()});
    return zahlungen;
}

Folge ZahlungErfassen(Datenbank& db, const Rechnungsschluessel& rechnung, const Zahlung& zahlung)
{
    // Date and amount are checked before any read, so a rejected payment leaves the database
    // untouched; a negative amount passes, which a returned direct debit needs.
    if (!zahlung.datum.isValid())
        throw ZahlungAbgelehnt(QStringLiteral("Die Zahlung hat kein gültiges Datum."));
    if (zahlung.betrag.istNull())
        throw ZahlungAbgelehnt(QStringLiteral("Eine Zahlung über 0,00 EUR wird nicht erfasst."));
    const Stand vorher = StandLesen(db, rechnung);
    // Cancellation is tested first, so a cancelled invoice gets its own message even if its status
    // value lies below Gedruckt.
    if (vorher.status == Verarbeitungsstatus::Storniert)
        throw ZahlungAbgelehnt(QStringLiteral("Die Rechnung %1 ist storniert.").arg(rechnung.text()));
    if (vorher.status < Verarbeitungsstatus::Gedruckt)
        throw ZahlungAbgelehnt(QStringLiteral("Die Rechnung %1 ist noch nicht gedruckt.").arg(rechnung.text()));
    einfuegen(db, rechnung, zahlung);
    // The state was read before the insert, so the payment is subtracted exactly once. Example:
    // offen 55.00 and a payment of 55.00 give 0.00, which books an unbooked invoice on the payment
    // date; on a booked invoice with offen 0.00, a returned debit of -55.00 gives 55.00 and
    // reopens it.
    const Betrag offen = vorher.offen - zahlung.betrag;
    if (!vorher.gebucht && offen <= Betrag()) {
        buchen(db, rechnung, zahlung.datum);
        return Folge::Gebucht;
    }
    if (vorher.gebucht && offen > Betrag()) {
        wiedereroeffnen(db, rechnung);
        return Folge::Wiedereroeffnet;
    }
    // Part payments on an open invoice, and payments on a booked one that leave nothing open, end
    // here.
    return Folge::Erfasst;
}

void RestzahlungBeimBuchen(Datenbank& db, const Rechnungsschluessel& rechnung, const QDate& buchungsdatum)
{
    // Inserts the open rest directly through einfuegen, which skips ZahlungErfassen's checks and
    // booking step; only a positive offen is written, so a settled or overpaid invoice gets
    // nothing.
    const Stand stand = StandLesen(db, rechnung);
    if (stand.offen > Betrag())
        einfuegen(db, rechnung, {buchungsdatum, stand.offen, Herkunft::Hand, QStringLiteral("Buchung"), {}});
}

} // namespace Zahlungsbestand
