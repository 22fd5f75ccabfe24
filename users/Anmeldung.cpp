#include "Anmeldung.h"

#include "Datenbank.h"
#include "Hauptfensterdienste.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Kennwort.h"
#include "Recordset.h"
#include "Speicherformat.h"

#include <QDate>
#include <QTime>

namespace {

// Each right and the menu entries it enables.
struct Recht {
    const char* feld;
    QStringList eintraege;
};

const QList<Recht>& Rechte()
{
    static const QList<Recht> rechte = {
        {"ErstellenRechnungen", {QStringLiteral("mnuRechnungErstellen"), QStringLiteral("mnuRechnungBearbeiten")}},
        {"ErstellenRechnungBuchen", {QStringLiteral("mnuRechnungBuchen")}},
        {"ErstellenMahnungen", {QStringLiteral("mnuMahnungErstellen")}},
        {"ErstellenEingangsrechnungen", {QStringLiteral("mnuBuchungsjournalErstellen"), QStringLiteral("mnuBuchungsjournalBearbeiten")}},
        {"ErstellenTermine", {QStringLiteral("mnuTermineErstellen"), QStringLiteral("mnuTermineBearbeiten")}},
        {"NachdruckRechnungen", {QStringLiteral("mnuRechnungGesamtuebersicht")}},
        {"ErstellenNummernkreise", {QStringLiteral("mnuNummerkreiseBearbeiten")}},
        {"StammdatenFirmenstamm", {QStringLiteral("mnuFirmenstammErstellen"), QStringLiteral("mnuFirmenstammBearbeiten")}},
        {"StammdatenKunden", {QStringLiteral("mnuKunden")}},
        {"StammdatenKopfFusstexte", {QStringLiteral("mnuKopfFussZeileBearbeiten")}},
        {"StammdatenMahntexte", {QStringLiteral("mnuMahnstufen")}},
        {"StammdatenZahlungskonditionen", {QStringLiteral("mnuZahlungskonditionenAnlegen"), QStringLiteral("mnuZahlungskonditionenBearbeiten")}},
        {"StammdatenErloeskonten", {QStringLiteral("mnuErloeskontenAnlegen"), QStringLiteral("mnuErloeskontenBearbeiten")}},
        {"StammdatenBanken", {QStringLiteral("mnuBanken")}},
        {"StammdatenPostleitzahlen", {QStringLiteral("mnuPostleitzahlen")}},
        {"StatistikRechnungen", {QStringLiteral("mnuGesamtumsatz")}},
        {"AdminRechte", {QStringLiteral("mOptionen")}},
    };
    return rechte;
}

QString Uhrzeit()
{
    return Speicherformat::uhrzeitText(QTime::currentTime());
}

} // namespace

bool AnmeldungPruefen(const QString& benutzer, const QString& kennwort)
{
    Laufzeit::AdminAngemeldet = false;
    try {
        Datenbank db;
        Recordset anwender = Recordset::sql(
            db, QStringLiteral("SELECT Anwender, Passwort, AdminRechte FROM Anwender WHERE faltung(Anwender) = faltung(?)"), {benutzer});
        for (bool weiter = !anwender.istLeer(); weiter; anwender.geheZuNaechstem(), weiter = !anwender.istEof()) {
            if (!KennwortPruefen(anwender.text(QStringLiteral("Passwort")), kennwort))
                continue;
            Laufzeit::AktuellerAnwender = benutzer;
            Laufzeit::AktuellesKennwort = kennwort;
            Laufzeit::AdminAngemeldet = anwender.jn(QStringLiteral("AdminRechte"));
            return true;
        }
        throw DatenFehler::mitNummer(Fehlernummer::UngueltigerAufruf);
    } catch (const DatenFehler& fehler) {
        LogbuchSchreiben(fehler.nummer(), fehler.beschreibung(), QStringLiteral("Fehler beim Anmelden"), QStringLiteral("AnwenderLogin"),
                         QDateTime::currentDateTime(), benutzer);
        return false;
    }
}

// Every right is applied on its own; one that cannot be read is skipped.
void AnwenderRechteSetzen(const QString& benutzer)
{
    Hauptfensterdienste* haupt = AktuelleHauptfensterdienste();
    if (haupt == nullptr)
        return;
    try {
        Datenbank db;
        const Recordset anwender = Recordset::sql(db, QStringLiteral("SELECT * FROM Anwender WHERE faltung(Anwender) = faltung(?)"), {benutzer});
        for (const Recht& recht : Rechte()) {
            try {
                const QString feld = QString::fromLatin1(recht.feld);
                if (anwender.istNull(feld))
                    continue;
                const bool frei = anwender.jn(feld);
                for (const QString& eintrag : recht.eintraege)
                    haupt->EintragFreigeben(eintrag, frei);
            } catch (const DatenFehler&) {
                continue;
            }
        }
    } catch (const DatenFehler&) {
        // Without the user's row the menus stay as they are.
    }
}

void KestoAnwenderLogin(const QString& benutzer)
{
    try {
        Datenbank db;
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
        login.geheZuLetztem();
        login.bearbeiten();
        login.setze(QStringLiteral("Uhrzeitausgeloggt"), Uhrzeit());
        login.aktualisieren();
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Ausloggen"), QStringLiteral("KestoAnwenderLogout"));
    }
}
