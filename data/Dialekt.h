#pragma once

#include "DatenFehler.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Datenbank;
class QSqlError;
class QSqlQuery;

// Where a database lives: a file path, or a PostgreSQL server named by a libpq
// connect text ("host=… port=… dbname=… user=…", never a password) behind the
// prefix "postgresql:". Everything the two engines do differently is in this
// one place; the rest of the program runs the same SQL on both.
namespace Datenbankziel {

inline constexpr char kServerPraefix[] = "postgresql:";

bool istServer(const QString& ziel);
QString server(const QString& conninfo);
// The connect text of a server target (empty for a file).
QString conninfo(const QString& ziel);
// A value of the connect text ("host", "dbname", …); empty when absent.
QString verbindungswert(const QString& conninfo, const QString& schluessel);
// The connect text with that value set (added or replaced).
QString mitVerbindungswert(const QString& conninfo, const QString& schluessel, const QString& wert);

// Supplies the password of a server connection (the desktop's credential
// store in the program); without one, libpq's own sources apply (PGPASSWORD,
// ~/.pgpass) or the server needs none.
void setzeKennwortquelle(std::function<QString(const QString& conninfo)> quelle);

} // namespace Datenbankziel

// The engine below one open Datenbank.
class Dialekt
{
public:
    virtual ~Dialekt() = default;

    static std::unique_ptr<Dialekt> fuer(const QString& ziel);

    // Opens the connection (the QSqlDatabase is added, not yet open).
    virtual void verbinden(QSqlDatabase& verbindung, const QString& ziel) const = 0;
    // Statements that start a write transaction that no other writer runs
    // beside (what the program's read-then-write steps rely on).
    virtual QStringList schreibtransaktion(int wartezeitMs) const = 0;
    // The statement as this engine runs it.
    virtual QString anweisung(const QString& sql) const = 0;
    // The statements of a schema file as this engine runs them.
    virtual QStringList schema(const QString& skript) const = 0;
    // The program's number for an engine error.
    virtual int fehlernummer(const QSqlError& fehler, Vorgang vorgang) const = 0;
};

// PostgreSQL specifics the data layer calls by name.
namespace Serverdialekt {

// Everything a new server database needs before the schema files: the
// collation DEUTSCH, the function faltung and the schema version table.
void vorbereiten(Datenbank& db);

// The translated statements of a schema file (exposed for the tests).
QStringList schemaUebersetzen(const QString& skript);

int versionLesen(Datenbank& db);
void versionSchreiben(Datenbank& db, int version);

// Tables (not views) of the database, as the schema spells them.
QStringList tabellen(Datenbank& db);
bool hatTabelle(Datenbank& db, const QString& name);

struct Aufbau {
    QStringList spalten;
    QStringList schluessel;
};
Aufbau tabellenaufbau(Datenbank& db, const QString& tabelle);

// Table and column of each result column (views followed to their tables).
QList<QPair<QString, QString>> spaltenherkunft(Datenbank& db, const QSqlQuery& abfrage);

// A name as the schema files spell it ("kundennr" -> "KundenNr").
QString schreibweise(const QString& name);

// After rows with explicit keys were copied in: every identity counter
// continues after the highest key.
void zaehlerNachziehen(Datenbank& db);

} // namespace Serverdialekt
