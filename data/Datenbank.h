#pragma once

#include "DatenFehler.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

struct sqlite3;
class Dialekt;

// Values bound to "?" placeholders, in order.
using Werte = QVariantList;
// Values bound to ":prmName" placeholders of a saved query, keyed without the colon.
using Parameter = QVariantMap;

// One open connection to a database file, for one operation or for as long as a
// screen is shown; closed when the object goes. Opening checks the file, the
// database password and the links of a client file; every connection gets the
// same pragmas. Throws DatenFehler.
class Datenbank
{
public:
    // OhneVerknuepfungen opens a client file whose server may be gone, to re-link it.
    enum class Modus { Oeffnen, Anlegen, OhneVerknuepfungen };
    // Nie: a statement that meets another program's lock fails at once (3045)
    // instead of waiting, for checks that run while the user works.
    enum class Warten { Begrenzt, Nie };

    explicit Datenbank(const QString& pfad);
    Datenbank();  // the program's database file
    explicit Datenbank(Warten warten);  // the program's database file
    Datenbank(const QString& pfad, const QString& kennwort, Modus modus = Modus::Oeffnen,
              Warten warten = Warten::Begrenzt);
    ~Datenbank();

    Datenbank(const Datenbank&) = delete;
    Datenbank& operator=(const Datenbank&) = delete;

    // How long a statement waits for another program's lock: one bounded wait.
    // Once a wait has run out, the statements that follow fail at once (3045)
    // instead of each waiting again, until the event loop turns (the user has
    // seen the message and acts anew) or the waiting time is set again.
    static void setzeWartezeit(int millisekunden);
    // Called with true when a statement starts to wait for another program's
    // lock and with false when it stops waiting (the screens show the hourglass).
    static void setzeWarteanzeige(std::function<void(bool wartet)> anzeige);

    // The file, or the server target (Datenbankziel).
    const QString& pfad() const { return m_pfad; }
    // True on a database server rather than a file; for the data layer's own
    // engine-specific steps only.
    bool istServer() const;
    QSqlDatabase verbindung() const;
    sqlite3* handle() const;

    // A write transaction on this connection (Transaktion).
    void schreibenBeginnen();
    void bestaetigen();
    void zuruecknehmen() noexcept;

    // Runs an action statement; returns the number of rows it changed.
    int ausfuehren(const QString& sql, const Werte& werte = {});
    // First column of the first row, or a null value.
    QVariant wert(const QString& sql, const Werte& werte = {});
    // First column of every row, as texts.
    QStringList ersteSpalte(const QString& sql, const Werte& werte = {});
    // Runs a script of several statements as written (schema files).
    void skriptAusfuehren(const QString& skript);

    // Prepares and runs a statement; the query is positioned before its first row.
    QSqlQuery abfragen(const QString& sql, const Werte& werte = {}, Vorgang vorgang = Vorgang::Lesen);
    QSqlQuery abfragen(const QString& sql, const Parameter& parameter);

    // A saved query: its SQL and the table its rows are written through (may be empty).
    struct GespeicherteAbfrage {
        QString sql;
        QString basistabelle;
    };
    GespeicherteAbfrage gespeicherteAbfrage(const QString& name);

    // Columns of the primary key and all columns of a table (linked tables included).
    struct Tabellenaufbau {
        QStringList spalten;
        QStringList schluessel;
    };
    Tabellenaufbau tabellenaufbau(const QString& tabelle);

    // True when a table (not a view) of that name is in the file or a linked one.
    bool hatTabelle(const QString& name);

    // The table as SQL where its rows live: "Kunden", or server2."Kunden" in a
    // client whose link sends the table to another server file than the first.
    // For statements that need the table itself, not its stand-in (rowid).
    QString tabellenbezug(const QString& tabelle) const;

    // The table and column each result column of a statement comes from (both
    // empty for a computed column); views are followed to their tables.
    struct Spaltenherkunft {
        QString tabelle;
        QString spalte;
    };
    QList<Spaltenherkunft> spaltenherkunft(const QSqlQuery& abfrage);
    // A result column's name as the schema spells it (the server gives its names in lower case).
    QString spaltenname(const QString& name) const;

    // Turns the last engine error of this connection into a DatenFehler.
    DatenFehler fehler(const QSqlError& sqlFehler, const QString& quelle, Vorgang vorgang) const;

private:
    friend class Anweisung;
    void oeffnen(const QString& kennwort, Modus modus);
    void serverOeffnen(const QString& kennwort, Modus modus);
    QSqlQuery ausfuehrenMitSicherung(QSqlQuery& abfrage, const QString& sql, Vorgang vorgang);
    void pragmasSetzen(const QString& schema);
    void kennwortPruefen(const QString& schema, const QString& kennwort);
    void kennwortSetzen(const QString& kennwort);
    void verknuepfungenAnhaengen(const QString& kennwort);
    void verknuepfungenUmleiten(const QList<QPair<QString, QString>>& verknuepfungen, const QStringList& dateien);
    QString schemaVon(const QString& tabelle) const;
    QString zielQualifizieren(const QString& sql) const;
    void schliessen();

    struct Wartezustand;
    class Wartebeobachtung;
    static int beiBelegung(void* zustand, int aufruf);

    QString m_name;
    QString m_pfad;
    std::unique_ptr<Dialekt> m_dialekt;
    bool m_transaktion = false;
    std::unique_ptr<Wartezustand> m_warten;
    // Tables (lower case) whose link names another file than the first, and that file's schema.
    QHash<QString, QString> m_umleitungen;
};

// One statement prepared once and run for many rows, each with its own bound
// values (bulk loads). Lives no longer than its connection.
class Anweisung
{
public:
    Anweisung(Datenbank& db, const QString& sql);

    // Runs the statement with these values; returns the number of rows it changed.
    int ausfuehren(const Werte& werte);

private:
    Datenbank& m_db;
    QString m_sql;
    QSqlQuery m_abfrage;
};

// Quotes a table or query name for SQL; refuses anything that is not a plain name.
QString Bezeichner(const QString& name);

// Pattern for "column LIKE ? ESCAPE '\'" that finds the text anywhere in the
// column; the text's own %, _ and backslash match only themselves.
QString LikeMuster(const QString& text);

// Connect text of a linked table and the file it names.
QString Verbindungstext(const QString& serverdatei);
QString DateiAusVerbindung(const QString& verbindung);

// Text of a file of the schema definition shipped inside the program.
QString schemaDatei(const QString& name);

// True when the file starts with the engine's signature (not masked, not foreign).
bool HatDatenbankKennung(const QString& pfad);
