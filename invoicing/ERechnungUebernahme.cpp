/*
 * Takes an invoice that has already been read into the database. Uebernehmen first runs
 * ERechnungEingang::Pruefen. Then, inside one transaction, it refuses a duplicate, stores the
 * original bytes in Eingangsbelege and creates one Buchungsjournal entry per VAT rate. A duplicate
 * is either the same SHA-256 of the file or the same invoice number from the same seller VAT ID.
 * MandantFinden matches the buyer to an Adressen row, and BelegZurBuchung leads from a booking
 * back to its stored file.
 */
#include "ERechnungUebernahme.h"

#include "Datenbank.h"
#include "Recordset.h"
#include "Textordnung.h"
#include "Transaktion.h"
#include "Uhr.h"

#include <QCryptographicHash>
#include <QMap>

namespace ERechnungUebernahme {

namespace {

using ERechnungEingang::Abgelehnt;
using ERechnungEingang::Rechnung;

// Comparison key for VAT IDs: upper case with spaces removed, so "de 123 456" and "DE123456" give
// the same key.
QString ustIdSchluessel(const QString& ustId)
{
    QString s = ustId.toUpper();
    s.remove(QLatin1Char(' '));
    return s;
}

// "Buchung 12/2026 (Beleg R-100 vom 20.11.2026)" of the earlier take-in.
QString fruehereBuchung(Datenbank& db, qint64 belegID)
{
    // Ordered by year, then number, so the booking named is the first in that order.
    const Recordset zeile = Recordset::sql(
        db,
        QStringLiteral("SELECT RechnungsNr, RechnungsJahr, BelegNr, BelegDatum FROM Buchungsjournal WHERE BelegID = ? "
                       "ORDER BY RechnungsJahr, RechnungsNr"),
        {belegID});
    // A stored file with no booking rows is reported as archived only.
    if (zeile.istLeer())
        return QStringLiteral("im Archiv (ohne Buchung)");
    return QStringLiteral("als Buchung %1/%2 (Beleg-Nr. %3 vom %4)")
        .arg(zeile.text(QStringLiteral("RechnungsNr")), zeile.text(QStringLiteral("RechnungsJahr")),
             zeile.text(QStringLiteral("BelegNr")), zeile.datum(QStringLiteral("BelegDatum")).toString(QStringLiteral("dd.MM.yyyy")));
}

void doppeltePruefen(Datenbank& db, const Rechnung& r, const QString& pruefsumme)
{
    // First rule: byte-identical files, found by checksum whatever their content. An invalid or
    // null result means no stored row has this checksum.
    const QVariant gleicheDatei =
        db.wert(QStringLiteral("SELECT BelegID FROM Eingangsbelege WHERE Sha256 = ?"), {pruefsumme});
    if (gleicheDatei.isValid() && !gleicheDatei.isNull())
        throw Abgelehnt(QStringLiteral("Diese Datei wurde bereits übernommen, %1.").arg(fruehereBuchung(db, gleicheDatei.toLongLong())));
    // Without a seller VAT ID the number rule is skipped, since an invoice number alone can repeat
    // across sellers.
    if (r.verkaeufer.ustIdNr.isEmpty())
        return;
    // Rows are fetched by number only, and the VAT IDs are compared here through ustIdSchluessel.
    // A stored ID that differs only in case or spacing still counts as the same seller.
    Recordset gleicheNummer = Recordset::sql(
        db, QStringLiteral("SELECT BelegID, VerkaeuferUstIdNr FROM Eingangsbelege WHERE RechnungsNr = ?"), {r.nummer});
    for (gleicheNummer.zumAnfang(); !gleicheNummer.istEof(); gleicheNummer.geheZuNaechstem())
        if (ustIdSchluessel(gleicheNummer.text(QStringLiteral("VerkaeuferUstIdNr"))) == ustIdSchluessel(r.verkaeufer.ustIdNr))
            throw Abgelehnt(QStringLiteral("Die Rechnung %1 von %2 (USt-IdNr. %3) wurde bereits übernommen, %4.")
                                .arg(r.nummer, r.verkaeufer.name, r.verkaeufer.ustIdNr,
                                     fruehereBuchung(db, gleicheNummer.feld(QStringLiteral("BelegID")).toLongLong())));
}

} // namespace

// Every address row is a possible client, in AdressenID order; the ID is narrowed to qint16.
QList<Mandant> Mandanten(Datenbank& db)
{
    Recordset zeilen =
        Recordset::sql(db, QStringLiteral("SELECT AdressenID, Name, UStIdNr FROM Adressen ORDER BY AdressenID"));
    QList<Mandant> liste;
    for (zeilen.zumAnfang(); !zeilen.istEof(); zeilen.geheZuNaechstem())
        liste.append({static_cast<qint16>(zeilen.zahl(QStringLiteral("AdressenID"))), zeilen.text(QStringLiteral("Name")),
                      zeilen.text(QStringLiteral("UStIdNr"))});
    return liste;
}

std::optional<qint16> MandantFinden(Datenbank& db, const Rechnung& rechnung)
{
    const QList<Mandant> mandanten = Mandanten(db);
    // A VAT ID match comes first; among several, the lowest AdressenID wins.
    const QString ustId = ustIdSchluessel(rechnung.kaeufer.ustIdNr);
    if (!ustId.isEmpty())
        for (const Mandant& m : mandanten)
            if (ustIdSchluessel(m.ustIdNr) == ustId)
                return m.adressenID;
    // Fallback: names are compared after simplified() collapses whitespace. An empty buyer name
    // never matches.
    const QString name = rechnung.kaeufer.name.simplified();
    for (const Mandant& m : mandanten)
        if (!name.isEmpty() && Textordnung::gleich(m.name.simplified(), name))
            return m.adressenID;
    return std::nullopt;
}

QList<Buchung> Buchungen(const Rechnung& rechnung, qint16 erloeskontoID)
{
    // Gross per rate: categories of one rate (exempt and zero-rated) share an entry.
    QMap<qint64, Betrag> brutto;
    // Example: 19% with basis 100.00 and tax 19.00, plus 7% with basis 50.00 and tax 3.50, gives
    // two entries: 119.00 at 19% and 53.50 at 7%. QMap keeps the keys sorted, so the entries come
    // out in ascending rate order.
    for (const ERechnungEingang::Steuer& s : rechnung.steuern)
        brutto[s.satz.einheiten()] += s.basis + s.betrag;
    const QString datum = rechnung.datum.toString(QStringLiteral("dd.MM.yyyy"));
    QList<Buchung> liste;
    for (auto it = brutto.constBegin(); it != brutto.constEnd(); ++it) {
        Buchung b;
        b.erloeskontoID = erloeskontoID;
        b.belegNr = rechnung.nummer;
        b.belegDatum = rechnung.datum;
        // The value date is today, not the invoice date.
        b.wertZustelldatum = Uhr::jetzt().date();
        b.verwendungszweck1 = rechnung.verkaeufer.name;
        b.verwendungszweck2 = (rechnung.gutschrift ? QStringLiteral("Gutschrift %1 vom %2") : QStringLiteral("Rechnung %1 vom %2"))
                                  .arg(rechnung.nummer, datum);
        b.betrag = it.value();
        b.mwst = Prozent::ausEinheiten(it.key());
        // A credit note is booked to Haben and an invoice to Soll; the amount is the gross from
        // the file either way.
        b.sollHaben = rechnung.gutschrift ? Buchungsjournal::Haben : Buchungsjournal::Soll;
        liste.append(b);
    }
    return liste;
}

QString Pruefsumme(const QByteArray& inhalt)
{
    // Lower-case hex, 64 characters; it serves both as the duplicate key and to find the new row
    // again.
    return QString::fromLatin1(QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex());
}

Ergebnis Uebernehmen(Datenbank& db, const Rechnung& rechnung, const QByteArray& original, const Auftrag& auftrag)
{
    // Pruefen runs before the transaction opens, so a failing invoice never reaches the database.
    const QStringList fehler = ERechnungEingang::Pruefen(rechnung);
    if (!fehler.isEmpty())
        throw Abgelehnt(QStringLiteral("Die E-Rechnung wird nicht übernommen:\n") + fehler.join(QLatin1Char('\n')));
    const QString pruefsumme = Pruefsumme(original);
    // The duplicate check, the insert and every booking share this transaction. bestaetigen is
    // reached only when none of them threw.
    Transaktion transaktion(db);
    doppeltePruefen(db, rechnung, pruefsumme);
    const QDateTime jetzt = Uhr::jetzt();
    db.ausfuehren(QStringLiteral("INSERT INTO Eingangsbelege (Dateiname, Inhalt, Sha256, VerkaeuferUstIdNr, RechnungsNr, "
                                 "AdressenID, Zeitpunkt, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {auftrag.dateiname, original, pruefsumme,
                   rechnung.verkaeufer.ustIdNr.isEmpty() ? QVariant() : QVariant(rechnung.verkaeufer.ustIdNr), rechnung.nummer,
                   auftrag.mandant, jetzt.toString(Qt::ISODate), auftrag.anwender});
    Ergebnis ergebnis;
    // The new BelegID is read back by checksum, which the duplicate check has just found unused.
    ergebnis.belegID = db.wert(QStringLiteral("SELECT BelegID FROM Eingangsbelege WHERE Sha256 = ?"), {pruefsumme}).toLongLong();
    // The year is the current one, while the month comes from the invoice date. For example, an
    // invoice of 20.11.2025 taken in during 2026 is booked as year 2026, month 11.
    ergebnis.jahr = static_cast<qint16>(jetzt.date().year());
    for (Buchung b : Buchungen(rechnung, auftrag.erloeskontoID)) {
        b.belegID = ergebnis.belegID;
        ergebnis.nummern.append(Buchungsjournal::anlegen(db, b, ergebnis.jahr, static_cast<quint8>(b.belegDatum.month()),
                                                         jetzt.date(), auftrag.anwender));
    }
    transaktion.bestaetigen();
    return ergebnis;
}

std::optional<Archivbeleg> BelegZurBuchung(Datenbank& db, qint16 rechnungsNr, qint16 rechnungsJahr)
{
    // Joins the booking to its stored file. A booking with no linked file gives nullopt.
    const Recordset zeile = Recordset::sql(
        db,
        QStringLiteral("SELECT e.BelegID, e.Dateiname, e.Inhalt, e.Sha256 FROM Buchungsjournal b JOIN Eingangsbelege e "
                       "ON e.BelegID = b.BelegID WHERE b.RechnungsNr = ? AND b.RechnungsJahr = ?"),
        {rechnungsNr, rechnungsJahr});
    if (zeile.istLeer())
        return std::nullopt;
    return Archivbeleg{zeile.feld(QStringLiteral("BelegID")).toLongLong(), zeile.text(QStringLiteral("Dateiname")),
                       zeile.feld(QStringLiteral("Inhalt")).toByteArray(), zeile.text(QStringLiteral("Sha256"))};
}

} // namespace ERechnungUebernahme
