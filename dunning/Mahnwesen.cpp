/*
 * Reads and stores dunning levels, and creates, deletes and marks the reminders (Mahnvorschlag
 * rows) for printed invoices. Each writing function opens its own Datenbank and a Transaktion. Its
 * reads and writes therefore see one state and roll back together when a check returns early or a
 * DatenFehler escapes. The reading functions use the caller's connection instead. A reminder is
 * keyed by invoice number, year and level. Once MahnungGedrucktSetzen has set GedrucktJN,
 * MahnungLoeschen refuses it.
 */
#include "Mahnwesen.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Rechnungsprotokoll.h"
#include "Speicherformat.h"
#include "Transaktion.h"

#include <QSqlQuery>

namespace Mahnwesen {

namespace {

// Shared WHERE for one reminder; its three placeholders take the values from mahnungSchluessel in
// exactly this order.
const QString kMahnungBedingung =
    QStringLiteral(" WHERE RechnungsNr = ? AND RechnungsJahr = ? AND MahnstufenID = ?");

// Bound values in the order of kMahnungBedingung: number, year, level.
Werte mahnungSchluessel(const Rechnungsschluessel& rechnung, quint8 stufe)
{
    return {rechnung.nummer, rechnung.jahr, stufe};
}

// The nachfrist presence test comes before its dereference, and it also guards the dereference in
// MahnstufeSpeichern's bindings. Level 4, a fee of -0.01, no period, a period of 100, or a
// 401-character header each make it false.
bool speicherbar(const Mahnstufe& stufe)
{
    return GueltigeStufe(stufe.id) && !stufe.mahngebuehr.istNegativ() && stufe.nachfrist
        && *stufe.nachfrist >= 0 && *stufe.nachfrist <= LaengsteNachfrist && stufe.kopftext.size() <= TextLaenge
        && stufe.fusstext.size() <= TextLaenge;
}

// The invoice as it is now: may it be dunned, and whose is it.
struct Rechnungsstand {
    // Stays false when the invoice row is missing, because then the default value is returned.
    bool mahnbar = false;
    QVariant kundenNr;
};

// Mahnbar means the status equals Gedruckt and GutschriftJN is 0; a credit note or any other
// status is not mahnbar. No row gives false and a null customer number.
Rechnungsstand rechnungsstandLesen(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    QSqlQuery zeile = db.abfragen(QStringLiteral("SELECT Verarbeitungsstatus, GutschriftJN, KundenNr FROM RechnungsKopf "
                                                 "WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                                  {rechnung.nummer, rechnung.jahr});
    if (!zeile.next())
        return {};
    return {zeile.value(0).toInt() == Verarbeitungsstatus::Gedruckt && zeile.value(1).toInt() == 0, zeile.value(2)};
}

} // namespace

bool GueltigeStufe(int stufe)
{
    return stufe >= ErsteStufe && stufe <= LetzteStufe;
}

// Columns are read by position, so the SELECT order must match the indices below. A NULL Nachfrist
// leaves the optional empty, which MahnungErzeugen treats as a missing level.
std::optional<Mahnstufe> MahnstufeLesen(Datenbank& db, quint8 stufe)
{
    QSqlQuery zeile = db.abfragen(QStringLiteral("SELECT Bezeichnung, Mahntage, Mahngebuehr, Nachfrist, Kopftext, Fusstext "
                                                 "FROM Mahnstufen WHERE MahnstufenID = ?"),
                                  {stufe});
    if (!zeile.next())
        return std::nullopt;
    Mahnstufe gelesen;
    gelesen.id = stufe;
    gelesen.bezeichnung = zeile.value(0).toString();
    gelesen.mahntage = zeile.value(1).toString();
    gelesen.mahngebuehr = Speicherformat::zuBetrag(zeile.value(2), QStringLiteral("Mahngebuehr"));
    if (!zeile.value(3).isNull())
        gelesen.nachfrist = static_cast<qint16>(zeile.value(3).toInt());
    gelesen.kopftext = zeile.value(4).toString();
    gelesen.fusstext = zeile.value(5).toString();
    return gelesen;
}

// The check runs before any connection is opened, so a refused level touches no table.
void MahnstufeSpeichern(const Mahnstufe& stufe, const QDate& heute, const QString& anwender)
{
    if (!speicherbar(stufe))
        throw DatenFehler::mitNummer(Fehlernummer::UngueltigesArgument, QStringLiteral("MahnstufeSpeichern"));
    Datenbank db;
    Transaktion transaktion(db);
    // The date offered for DatumAnlage becomes DatumAenderung when the level exists.
    db.ausfuehren(
        QStringLiteral("INSERT INTO Mahnstufen (MahnstufenID, Bezeichnung, Mahntage, Mahngebuehr, Nachfrist, Kopftext, "
                       "Fusstext, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT (MahnstufenID) DO UPDATE SET Bezeichnung = excluded.Bezeichnung, "
                       "Mahntage = excluded.Mahntage, Mahngebuehr = excluded.Mahngebuehr, Nachfrist = excluded.Nachfrist, "
                       "Kopftext = excluded.Kopftext, Fusstext = excluded.Fusstext, "
                       "DatumAenderung = excluded.DatumAnlage, Anwender = excluded.Anwender"),
        {stufe.id, stufe.bezeichnung, stufe.mahntage, QVariant::fromValue(stufe.mahngebuehr), *stufe.nachfrist,
         stufe.kopftext, stufe.fusstext, heute, anwender});
    // Only here does the row become permanent; a throw from ausfuehren skips this and the
    // destructor rolls back.
    transaktion.bestaetigen();
}

// Read on the caller's connection without a transaction, so the list may be outdated by the time
// MahnungErzeugen runs; that is why it rereads each invoice.
QList<Rechnungsschluessel> MahnbareRechnungen(Datenbank& db)
{
    QSqlQuery zeilen = db.abfragen(QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM RechnungsKopf "
                                                  "WHERE Verarbeitungsstatus = ? AND GutschriftJN = 0 "
                                                  "ORDER BY RechnungsJahr, RechnungsNr"),
                                   {Verarbeitungsstatus::Gedruckt});
    QList<Rechnungsschluessel> rechnungen;
    while (zeilen.next())
        rechnungen.append(Rechnungsschluessel{zeilen.value(0).toInt(), static_cast<qint16>(zeilen.value(1).toInt())});
    return rechnungen;
}

Erzeugung MahnungErzeugen(const Rechnungsschluessel& rechnung, quint8 stufe, const QDate& heute,
                          const QString& anwender)
{
    // An out-of-range level is rejected before any connection is opened.
    if (!GueltigeStufe(stufe))
        return Erzeugung::StufeFehlt;
    Datenbank db;
    Transaktion transaktion(db);
    // Level and invoice are read inside the write transaction, so both reflect the same state the
    // insert is made on.
    const std::optional<Mahnstufe> gelesen = MahnstufeLesen(db, stufe);
    // Without a period of grace there is no due date, so such a level counts as missing. Example:
    // a Nachfrist of 14 makes DatumBU fall 14 days after heute.
    if (!gelesen || !gelesen->nachfrist)
        return Erzeugung::StufeFehlt;
    // Another workstation may have booked or cancelled the invoice since the list was read.
    const Rechnungsstand stand = rechnungsstandLesen(db, rechnung);
    if (!stand.mahnbar)
        return Erzeugung::NichtMahnbar;
    // A duplicate key means the invoice already has a reminder at this level. It is reported as
    // Doppelt, and the destructor rolls back the unfinished transaction. Every other error
    // propagates unchanged.
    try {
        db.ausfuehren(QStringLiteral("INSERT INTO Mahnvorschlag (RechnungsNr, RechnungsJahr, MahnstufenID, KundenNr, DatumFK, "
                                     "DatumBU, DatumAnlage, Anwender, GedrucktJN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                      {rechnung.nummer, rechnung.jahr, stufe, stand.kundenNr, heute, heute.addDays(*gelesen->nachfrist),
                       heute, anwender});
    } catch (const DatenFehler& fehler) {
        if (fehler.nummer() == Fehlernummer::DoppelterSchluessel)
            return Erzeugung::Doppelt;
        throw;
    }
    // The log entry shares the transaction, so if it fails the reminder is not kept either.
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::MahnungErstellt, rechnung,
                                  QStringLiteral("Mahnstufe %1").arg(stufe));
    transaktion.bestaetigen();
    return Erzeugung::Erzeugt;
}

Loeschung MahnungLoeschen(const Rechnungsschluessel& rechnung, quint8 stufe)
{
    Datenbank db;
    Transaktion transaktion(db);
    // Because the write transaction is taken before this read, no other connection can mark the
    // reminder printed between the check and the DELETE.
    const QVariant gedruckt =
        db.wert(QStringLiteral("SELECT GedrucktJN FROM Mahnvorschlag") + kMahnungBedingung, mahnungSchluessel(rechnung, stufe));
    // A null value is treated as no reminder; any non-zero GedrucktJN counts as printed and blocks
    // deletion.
    if (gedruckt.isNull())
        return Loeschung::KeineMahnung;
    if (gedruckt.toInt() != 0)
        return Loeschung::Gedruckt;
    db.ausfuehren(QStringLiteral("DELETE FROM Mahnvorschlag") + kMahnungBedingung, mahnungSchluessel(rechnung, stufe));
    transaktion.bestaetigen();
    return Loeschung::Geloescht;
}

// Joins the reminder to its invoice. With no reminder, or no matching invoice row, the result is
// none.
std::optional<qint32> MahnungMandant(Datenbank& db, const Rechnungsschluessel& rechnung, quint8 stufe)
{
    QSqlQuery zeile = db.abfragen(QStringLiteral("SELECT r.AdressenID FROM Mahnvorschlag m "
                                                 "JOIN RechnungsKopf r ON r.RechnungsNr = m.RechnungsNr "
                                                 "AND r.RechnungsJahr = m.RechnungsJahr "
                                                 "WHERE m.RechnungsNr = ? AND m.RechnungsJahr = ? AND m.MahnstufenID = ?"),
                                  mahnungSchluessel(rechnung, stufe));
    if (!zeile.next())
        return std::nullopt;
    // A NULL AdressenID converts through toInt to 0, which gives the 0 for an invoice without a
    // Mandant.
    return zeile.value(0).toInt();
}

void MahnungGedrucktSetzen(const Rechnungsschluessel& rechnung, quint8 stufe)
{
    Datenbank db;
    Transaktion transaktion(db);
    // The log entry is written only when the UPDATE reports changed rows, so marking a missing
    // reminder logs nothing.
    if (db.ausfuehren(QStringLiteral("UPDATE Mahnvorschlag SET GedrucktJN = 1") + kMahnungBedingung,
                      mahnungSchluessel(rechnung, stufe))
        > 0)
        Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::MahnungGedruckt, rechnung,
                                      QStringLiteral("Mahnstufe %1").arg(stufe));
    transaktion.bestaetigen();
}

} // namespace Mahnwesen
