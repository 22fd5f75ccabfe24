/*
 * Logs users in and out against the Anwender and AnwenderLogin tables: AnmeldungPruefen checks
 * name and password and sets the Laufzeit globals, AnwenderRechteSetzen enables the main window's
 * menu entries right by right, and the Kesto functions add a login row and later stamp its logout
 * time. Names are compared through faltung on both sides of the SQL. Data errors are logged here
 * and never passed to the caller.
 */
#include "Anmeldung.h"

#include "Anwenderrechte.h"
#include "Datenbank.h"
#include "Hauptfensterdienste.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Kennwort.h"
#include "Recordset.h"
#include "Speicherformat.h"

#include <QDate>
#include <QSet>
#include <QTime>

namespace {

QString Uhrzeit()
{
    return Speicherformat::uhrzeitText(QTime::currentTime());
}

} // namespace

bool AnmeldungPruefen(const QString& benutzer, const QString& kennwort)
{
    // Reset first, so that a failed login leaves no admin flag from an earlier one.
    Laufzeit::AdminAngemeldet = false;
    try {
        Datenbank db;
        Recordset anwender = Recordset::sql(
            db, QStringLiteral("SELECT Anwender, Passwort, AdminRechte FROM Anwender WHERE faltung(Anwender) = faltung(?)"), {benutzer});
        // Several rows may match once folded; each row's password is tried in turn and the first
        // match wins. The typed name, not the stored one, becomes the current user.
        for (bool weiter = !anwender.istLeer(); weiter; anwender.geheZuNaechstem(), weiter = !anwender.istEof()) {
            if (!KennwortPruefen(anwender.text(QStringLiteral("Passwort")), kennwort))
                continue;
            Laufzeit::AktuellerAnwender = benutzer;
            Laufzeit::AktuellesKennwort = kennwort;
            Laufzeit::AdminAngemeldet = anwender.jn(QStringLiteral("AdminRechte"));
            return true;
        }
        // No row, or no matching password, takes the same path as a data error: it is logged with
        // the typed name and the result is false.
        throw DatenFehler::mitNummer(Fehlernummer::UngueltigerAufruf);
    } catch (const DatenFehler& fehler) {
        LogbuchSchreiben(fehler.nummer(), fehler.beschreibung(), QStringLiteral("Fehler beim Anmelden"), QStringLiteral("AnwenderLogin"),
                         QDateTime::currentDateTime(), benutzer);
        return false;
    }
}

// Every right is applied on its own; one that cannot be read is not granted,
// and without the user's row no right is.
void AnwenderRechteSetzen(const QString& benutzer)
{
    // Without a main window, for instance in tests, no menu entry is touched.
    Hauptfensterdienste* haupt = AktuelleHauptfensterdienste();
    if (haupt == nullptr)
        return;
    QSet<QString> gewaehrt;
    try {
        Datenbank db;
        const Recordset anwender = Recordset::sql(db, QStringLiteral("SELECT * FROM Anwender WHERE faltung(Anwender) = faltung(?)"), {benutzer});
        for (const Anwenderrecht& recht : Anwenderrechte()) {
            // A DatenFehler escaping anywhere in this block clears the rights already collected,
            // so every entry below ends up disabled.
            if (!anwender.istLeer() && RechtGewaehrt(anwender, recht.feld))
                gewaehrt.insert(recht.feld);
        }
    } catch (const DatenFehler&) {
        gewaehrt.clear();
    }
    // Every menu entry of every right is set explicitly, on or off, so entries from a previous
    // user's rights do not stay enabled.
    for (const Anwenderrecht& recht : Anwenderrechte()) {
        for (const QString& eintrag : recht.menueeintraege)
            haupt->EintragFreigeben(eintrag, gewaehrt.contains(recht.feld));
    }
}

void KestoAnwenderLogin(const QString& benutzer)
{
    try {
        Datenbank db;
        // The condition 0 = 1 yields an empty updatable set that only serves to append the new
        // row.
        Recordset login = Recordset::sql(db, QStringLiteral("SELECT * FROM AnwenderLogin WHERE 0 = 1"), {}, RecordsetArt::Dynaset);
        login.hinzufuegen();
        login.setze(QStringLiteral("Anwender"), benutzer);
        login.setze(QStringLiteral("Datum"), QDate::currentDate());
        login.setze(QStringLiteral("UhrzeitEingeloggt"), Uhrzeit());
        login.aktualisieren();
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Einloggen"), QStringLiteral("KestoAnwenderLogin"));
    }
}

// Only today's rows count: a run past midnight gets no logout time.
void KestoAnwenderLogout(const QString& benutzer)
{
    try {
        Datenbank db;
        Recordset login = Recordset::sql(
            db, QStringLiteral("SELECT * FROM AnwenderLogin WHERE faltung(Anwender) = faltung(?) AND Datum = ? ORDER BY AnwenderLoginID"),
            {benutzer, QDate::currentDate()}, RecordsetArt::Dynaset);
        if (login.istLeer())
            return;
        // Rows are ordered by AnwenderLoginID, so the last one is today's newest login of this
        // user.
        login.geheZuLetztem();
        login.bearbeiten();
        login.setze(QStringLiteral("Uhrzeitausgeloggt"), Uhrzeit());
        login.aktualisieren();
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Ausloggen"), QStringLiteral("KestoAnwenderLogout"));
    }
}
