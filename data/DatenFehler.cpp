/*
 * Builds DatenFehler exceptions and turns engine failures into the program's own error numbers.
 * SQLite's extended result codes and PostgreSQL's SQLSTATE texts each go through their own
 * mapping, and both end in the same number set. fehlertext then gives a number its German message,
 * and mitNummer joins the two into one error. A broken foreign key is told apart by the Vorgang
 * passed in, because the engine reports both sides of the relation the same way. Codes that no
 * branch recognises become AllgemeinerFehler.
 */
#include "DatenFehler.h"

#include <sqlite3.h>

// what() returns the UTF-8 of "number: description", for example "3022: Die Änderungen …". m_what
// reads m_nummer and m_beschreibung after they are set. This works only because m_what is declared
// after them in the class.
DatenFehler::DatenFehler(int nummer, QString beschreibung, QString quelle)
    : m_nummer(nummer)
    , m_beschreibung(std::move(beschreibung))
    , m_quelle(std::move(quelle))
    , m_what(QStringLiteral("%1: %2").arg(m_nummer).arg(m_beschreibung).toUtf8())
{
}

// For a number that fehlertext does not know, the description stays empty, so what() reads like
// "42: ".
DatenFehler DatenFehler::mitNummer(int nummer, const QString& quelle)
{
    return DatenFehler(nummer, fehlertext(nummer), quelle);
}

namespace {
// Only Loeschen yields VerknuepfteDatensaetze, because rows still point at the one being deleted.
// Lesen and Schreiben both yield VerknuepfterDatensatzFehlt.
int fremdschluesselFehler(Vorgang vorgang)
{
    return vorgang == Vorgang::Loeschen ? Fehlernummer::VerknuepfteDatensaetze : Fehlernummer::VerknuepfterDatensatzFehlt;
}
} // namespace

// Works in two passes. The first switch matches whole extended codes that need their own number.
// Anything it leaves falls through to the second switch on the primary code.
int fehlernummerAusSqlite(int erweiterterCode, const QString& meldung, Vorgang vorgang)
{
    switch (erweiterterCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        return Fehlernummer::DoppelterSchluessel;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return fremdschluesselFehler(vorgang);
    case SQLITE_CONSTRAINT_TRIGGER:
        // Triggers stand in for foreign keys where a key column may hold 0 for "none".
        if (meldung.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive))
            return fremdschluesselFehler(vorgang);
        // A trigger failure whose message does not mention FOREIGN KEY is taken as a broken
        // validity rule.
        return Fehlernummer::Gueltigkeitsregel;
    case SQLITE_CONSTRAINT_CHECK:
        return Fehlernummer::Gueltigkeitsregel;
    case SQLITE_CONSTRAINT_NOTNULL:
        return Fehlernummer::FehlenderWert;
    case SQLITE_CANTOPEN_NOTEMPDIR:
    case SQLITE_CANTOPEN_ISDIR:
    case SQLITE_CANTOPEN_FULLPATH:
        return Fehlernummer::KannNichtOeffnen;
    // Matched here before masking; otherwise its low byte would be SQLITE_IOERR and it would be
    // reported as DatentraegerFehler.
    case SQLITE_IOERR_NOMEM:
        return Fehlernummer::AllgemeinerFehler;
    default:
        break;
    }
    // An extended code keeps its primary code in the low 8 bits. For example, SQLITE_BUSY_SNAPSHOT
    // masks to SQLITE_BUSY and becomes DateiInBenutzung.
    switch (erweiterterCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Fehlernummer::DateiInBenutzung;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return Fehlernummer::KannNichtOeffnen;
    case SQLITE_NOTADB:
        return Fehlernummer::UnbekanntesFormat;
    case SQLITE_CORRUPT:
        return Fehlernummer::BeschaedigteDatei;
    case SQLITE_FULL:
        return Fehlernummer::DatentraegerVoll;
    case SQLITE_IOERR:
        return Fehlernummer::DatentraegerFehler;
    case SQLITE_MISMATCH:
        return Fehlernummer::Typfehler;
    // Reached by a plain SQLITE_CONSTRAINT or by a constraint subcode the first switch does not
    // list.
    case SQLITE_CONSTRAINT:
        return Fehlernummer::UngueltigesArgument;
    case SQLITE_RANGE:
        return Fehlernummer::UngueltigerAufruf;
    // A generic error is told apart only by the engine's message, case-insensitively. For example,
    // "no such table: Kunden" gives TabelleNichtGefunden, and any other text gives
    // AllgemeinerFehler.
    case SQLITE_ERROR:
        if (meldung.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
            return Fehlernummer::TabelleNichtGefunden;
        if (meldung.contains(QLatin1String("no such column"), Qt::CaseInsensitive))
            return Fehlernummer::FeldNichtGefunden;
        return Fehlernummer::AllgemeinerFehler;
    default:
        return Fehlernummer::AllgemeinerFehler;
    }
}

// Checks the codes as exact five-character texts, in this order. Only the connection classes are
// matched by prefix, so "08006" and "57P01" both become VerbindungFehlgeschlagen. Any code not
// listed becomes AllgemeinerFehler.
int fehlernummerAusSqlstate(const QString& sqlstate, Vorgang vorgang)
{
    if (sqlstate == QLatin1String("23505"))
        return Fehlernummer::DoppelterSchluessel;
    if (sqlstate == QLatin1String("23503"))
        return fremdschluesselFehler(vorgang);
    if (sqlstate == QLatin1String("23514"))
        return Fehlernummer::Gueltigkeitsregel;
    if (sqlstate == QLatin1String("23502"))
        return Fehlernummer::FehlenderWert;
    if (sqlstate == QLatin1String("42P01"))
        return Fehlernummer::TabelleNichtGefunden;
    if (sqlstate == QLatin1String("42703"))
        return Fehlernummer::FeldNichtGefunden;
    if (sqlstate == QLatin1String("22003"))
        return Fehlernummer::Ueberlauf;
    if (sqlstate == QLatin1String("22P02") || sqlstate == QLatin1String("42804"))
        return Fehlernummer::Typfehler;
    // Another writer holds the lock past the waiting time, or the engine chose this one to yield.
    if (sqlstate == QLatin1String("55P03") || sqlstate == QLatin1String("40P01") || sqlstate == QLatin1String("40001"))
        return Fehlernummer::DateiInBenutzung;
    if (sqlstate == QLatin1String("28P01") || sqlstate == QLatin1String("28000"))
        return Fehlernummer::UngueltigesKennwort;
    if (sqlstate == QLatin1String("42501"))
        return Fehlernummer::SchreibgeschuetztesObjekt;
    if (sqlstate == QLatin1String("53100"))
        return Fehlernummer::DatentraegerVoll;
    // Connection lost, server shutting down or not accepting connections.
    if (sqlstate.startsWith(QLatin1String("08")) || sqlstate.startsWith(QLatin1String("57P")))
        return Fehlernummer::VerbindungFehlgeschlagen;
    return Fehlernummer::AllgemeinerFehler;
}

// Every number the two mappings above can return has a text here. Any other number gets an empty
// string, and callers such as motorfehler then show the engine's own message alone.
QString fehlertext(int nummer)
{
    switch (nummer) {
    case Fehlernummer::UngueltigerAufruf: return QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument.");
    case Fehlernummer::Ueberlauf: return QStringLiteral("Überlauf.");
    case Fehlernummer::DateiExistiert: return QStringLiteral("Die Datei existiert bereits.");
    case Fehlernummer::DatentraegerVoll: return QStringLiteral("Der Datenträger ist voll.");
    case Fehlernummer::Typfehler: return QStringLiteral("Typen unverträglich.");
    case Fehlernummer::FehlenderWert: return QStringLiteral("Ein Pflichtfeld enthält keinen Wert.");
    case Fehlernummer::AllgemeinerFehler: return QStringLiteral("Allgemeiner Datenbankfehler.");
    case Fehlernummer::UngueltigesArgument: return QStringLiteral("Ungültiges Argument.");
    case Fehlernummer::AktualisierenOhneBearbeiten: return QStringLiteral("Aktualisieren oder Abbrechen ohne Hinzufügen oder Bearbeiten.");
    case Fehlernummer::KeinAktuellerDatensatz: return QStringLiteral("Kein aktueller Datensatz.");
    case Fehlernummer::DoppelterSchluessel: return QStringLiteral("Die Änderungen wurden nicht durchgeführt, weil sie zu doppelten Werten in einem eindeutigen Schlüssel führen würden.");
    case Fehlernummer::DateiNichtGefunden: return QStringLiteral("Die Datenbankdatei wurde nicht gefunden.");
    case Fehlernummer::SchreibgeschuetztesObjekt: return QStringLiteral("Aktualisieren nicht möglich; Datenbank oder Objekt ist schreibgeschützt.");
    case Fehlernummer::UngueltigesKennwort: return QStringLiteral("Kein gültiges Kennwort.");
    case Fehlernummer::DatentraegerFehler: return QStringLiteral("Datenträger- oder Netzwerkfehler.");
    case Fehlernummer::DateiInBenutzung: return QStringLiteral("Die Datei wird bereits verwendet und kann nicht geöffnet werden.");
    case Fehlernummer::BeschaedigteDatei: return QStringLiteral("Die Datenbankdatei ist beschädigt.");
    case Fehlernummer::KannNichtOeffnen: return QStringLiteral("Die Datenbankdatei kann nicht geöffnet werden.");
    case Fehlernummer::TabelleNichtGefunden: return QStringLiteral("Die Eingabetabelle oder -abfrage wurde nicht gefunden.");
    case Fehlernummer::FeldNichtAktualisierbar: return QStringLiteral("Das Feld kann nicht aktualisiert werden.");
    case Fehlernummer::DatensatzGeloescht: return QStringLiteral("Der Datensatz wurde gelöscht.");
    case Fehlernummer::DatensatzGeaendert: return QStringLiteral("Der Datensatz wurde zwischenzeitlich von einem anderen Benutzer geändert. Bitte laden Sie ihn neu.");
    case Fehlernummer::VerknuepfteDatensaetze: return QStringLiteral("Der Datensatz kann nicht gelöscht oder geändert werden, da die Tabelle in Beziehung stehende Datensätze enthält.");
    case Fehlernummer::VerknuepfterDatensatzFehlt: return QStringLiteral("Der Datensatz kann nicht hinzugefügt oder geändert werden, da ein in Beziehung stehender Datensatz erforderlich ist.");
    case Fehlernummer::TabelleGesperrt: return QStringLiteral("Die Tabelle ist bereits von einem anderen Benutzer geöffnet.");
    case Fehlernummer::FeldNichtGefunden: return QStringLiteral("Element in dieser Auflistung nicht gefunden.");
    case Fehlernummer::VerbindungFehlgeschlagen: return QStringLiteral("Die Verbindung zum Datenbankserver ist fehlgeschlagen.");
    case Fehlernummer::Gueltigkeitsregel: return QStringLiteral("Ein oder mehrere Werte verletzen eine Gültigkeitsregel.");
    case Fehlernummer::ZuWenigeParameter: return QStringLiteral("Zu wenige Parameter.");
    case Fehlernummer::UnbekanntesFormat: return QStringLiteral("Nicht erkanntes Datenbankformat.");
    case Fehlernummer::ObjektGeschlossen: return QStringLiteral("Der Vorgang ist bei geschlossenem Objekt nicht zulässig.");
    default: return {};
    }
}
