#pragma once

#include <QString>
#include <exception>

// Error numbers the screens react to or log. They are the same whatever engine
// runs below, so that logs and messages read alike on every engine.
namespace Fehlernummer {
constexpr int UngueltigerAufruf = 5;
constexpr int Ueberlauf = 6;
constexpr int DateiExistiert = 58;
constexpr int DatentraegerVoll = 61;
constexpr int FehlenderWert = 94;
constexpr int Typfehler = 13;
constexpr int AllgemeinerFehler = 3000;
constexpr int UngueltigesArgument = 3001;
constexpr int AktualisierenOhneBearbeiten = 3020;
constexpr int KeinAktuellerDatensatz = 3021;
constexpr int DoppelterSchluessel = 3022;
constexpr int DateiNichtGefunden = 3024;
constexpr int SchreibgeschuetztesObjekt = 3027;
constexpr int UngueltigesKennwort = 3031;
constexpr int DatentraegerFehler = 3043;
constexpr int DateiInBenutzung = 3045;
constexpr int BeschaedigteDatei = 3049;
constexpr int KannNichtOeffnen = 3051;
constexpr int TabelleNichtGefunden = 3078;
constexpr int FeldNichtAktualisierbar = 3164;
constexpr int DatensatzGeloescht = 3167;
constexpr int DatensatzGeaendert = 3197;
constexpr int VerknuepfteDatensaetze = 3200;
constexpr int VerknuepfterDatensatzFehlt = 3201;
constexpr int TabelleGesperrt = 3261;
constexpr int FeldNichtGefunden = 3265;
constexpr int ZuWenigeParameter = 3061;
constexpr int VerbindungFehlgeschlagen = 3151;
constexpr int Gueltigkeitsregel = 3317;
constexpr int UnbekanntesFormat = 3343;
constexpr int ObjektGeschlossen = 3704;
} // namespace Fehlernummer

// A failed data operation: the engine-independent number, a German description,
// and where it happened (statement or object), for the error log.
class DatenFehler : public std::exception
{
public:
    DatenFehler(int nummer, QString beschreibung, QString quelle = {});

    int nummer() const noexcept { return m_nummer; }
    const QString& beschreibung() const noexcept { return m_beschreibung; }
    const QString& quelle() const noexcept { return m_quelle; }
    const char* what() const noexcept override { return m_what.constData(); }

    // Builds the error with the standard German text of the number.
    static DatenFehler mitNummer(int nummer, const QString& quelle = {});

private:
    int m_nummer;
    QString m_beschreibung;
    QString m_quelle;
    QByteArray m_what;
};

// What the failing statement tried to do; SQLite reports a broken foreign key
// the same way for both sides, the engine numbers distinguish them.
enum class Vorgang { Lesen, Schreiben, Loeschen };

// The one mapping from SQLite's (extended) result codes to the numbers above.
int fehlernummerAusSqlite(int erweiterterCode, const QString& meldung, Vorgang vorgang);

// The same for PostgreSQL's SQLSTATE codes ("23505").
int fehlernummerAusSqlstate(const QString& sqlstate, Vorgang vorgang);

// Standard German description of a number (empty for unknown numbers).
QString fehlertext(int nummer);
