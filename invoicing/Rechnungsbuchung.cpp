/*
 * Lists the invoices that may be booked or cancelled and performs those two status changes. Each
 * write puts its eligibility condition into the UPDATE's WHERE, so the count of changed rows shows
 * whether the invoice still qualified. Only then does it add the log entry before confirming, and
 * booking first calls Zahlungsbestand::RestzahlungBeimBuchen. A DatenFehler is caught, logged with
 * FehlerProtokollieren and turned into false or Fehlgeschlagen.
 */
#include "Rechnungsbuchung.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Logbuch.h"
#include "Rechnungsprotokoll.h"
#include "Speicherformat.h"
#include "Transaktion.h"
#include "Zahlungsbestand.h"

#include <QSqlQuery>

namespace Rechnungsbuchung {

QStringList BuchbareRechnungen()
{
    Datenbank db;
    // Lists every unbooked invoice not cancelled, including ones not yet printed, as key texts
    // ordered by number and then year.
    QSqlQuery abfrage = db.abfragen(
        QStringLiteral("SELECT RechnungsJahr, RechnungsNr FROM RechnungsKopf WHERE GebuchtJN = 0 "
                       "AND Verarbeitungsstatus <> ? ORDER BY RechnungsNr, RechnungsJahr"),
        {Verarbeitungsstatus::Storniert});
    QStringList eintraege;
    while (abfrage.next())
        eintraege << Rechnungsschluessel{abfrage.value(1).toInt(), static_cast<qint16>(abfrage.value(0).toInt())}.text();
    return eintraege;
}

bool RechnungBuchen(const QString& eintrag, const QDate& buchungsdatum)
{
    try {
        const std::optional<Rechnungsschluessel> rechnung = Rechnungsschluessel::lesen(eintrag);
        // An unreadable entry or an invalid date is raised as a Typfehler DatenFehler, so the
        // catch below logs it like a database error.
        if (!rechnung || !buchungsdatum.isValid())
            throw DatenFehler::mitNummer(Fehlernummer::Typfehler, QStringLiteral("RechnungBuchen"));
        Datenbank db;
        Transaktion transaktion(db);
        const int geaendert = db.ausfuehren(
            QStringLiteral("UPDATE RechnungsKopf SET GebuchtJN = 1, Buchungsdatum = ?, Verarbeitungsstatus = ? "
                           "WHERE RechnungsNr = ? AND RechnungsJahr = ? AND GebuchtJN = 0 AND Verarbeitungsstatus <> ?"),
            {Speicherformat::datumText(buchungsdatum), Verarbeitungsstatus::Gebucht, rechnung->nummer, rechnung->jahr,
             Verarbeitungsstatus::Storniert});
        // Zero rows means already booked, cancelled or missing; then nothing more is written and
        // false is returned.
        if (geaendert > 0) {
            Zahlungsbestand::RestzahlungBeimBuchen(db, *rechnung, buchungsdatum);
            Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::Gebucht, *rechnung,
                                          QStringLiteral("Buchungsdatum ") + Speicherformat::datumText(buchungsdatum));
        }
        transaktion.bestaetigen();
        return geaendert > 0;
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Rechnung buchen."), QStringLiteral("RechnungBuchen"));
        return false;
    }
}

QList<Rechnungsschluessel> StornierbareRechnungen()
{
    Datenbank db;
    // Lists only invoices at exactly Gedruckt and unbooked, ordered by year and then number.
    QSqlQuery abfrage = db.abfragen(
        QStringLiteral("SELECT RechnungsJahr, RechnungsNr FROM RechnungsKopf WHERE Verarbeitungsstatus = ? "
                       "AND GebuchtJN = 0 ORDER BY RechnungsJahr, RechnungsNr"),
        {Verarbeitungsstatus::Gedruckt});
    QList<Rechnungsschluessel> rechnungen;
    while (abfrage.next())
        rechnungen << Rechnungsschluessel{abfrage.value(1).toInt(), static_cast<qint16>(abfrage.value(0).toInt())};
    return rechnungen;
}

Stornoergebnis RechnungStornieren(const Rechnungsschluessel& rechnung, const QString& grund, const QDateTime& jetzt,
                                  const QString& anwender)
{
    try {
        Datenbank db;
        Transaktion transaktion(db);
        // A null reason or user is stored as ""; the log entry carries "Grund " followed by the
        // reason.
        const int geaendert = db.ausfuehren(
            QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = ?, GedrucktJN = 1, Bemerkung = ?, "
                           "StornoAnwender = ?, StornoDatum = ? "
                           "WHERE RechnungsNr = ? AND RechnungsJahr = ? AND Verarbeitungsstatus = ? AND GebuchtJN = 0"),
            {Verarbeitungsstatus::Storniert, grund.isNull() ? QStringLiteral("") : grund,
             anwender.isNull() ? QStringLiteral("") : anwender, Speicherformat::zeitpunktText(jetzt),
             rechnung.nummer, rechnung.jahr, Verarbeitungsstatus::Gedruckt});
        if (geaendert > 0)
            Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::Storniert, rechnung, QStringLiteral("Grund ") + grund);
        transaktion.bestaetigen();
        // Zero changed rows maps to NichtMehrGedruckt: the invoice is no longer at Gedruckt, was
        // booked meanwhile, or does not exist.
        return geaendert > 0 ? Stornoergebnis::Storniert : Stornoergebnis::NichtMehrGedruckt;
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim setzten des Verarbeitsungstatus"),
                             QStringLiteral("Verarbeitungsstatus"));
        return Stornoergebnis::Fehlgeschlagen;
    }
}

} // namespace Rechnungsbuchung
