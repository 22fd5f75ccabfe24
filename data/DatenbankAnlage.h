#pragma once

#include <QList>
#include <QString>

// Makes database files from the schema definition shipped in the program.
// Both refuse an existing file and leave nothing behind when they fail.
namespace DatenbankAnlage {

// What a server database holds besides its tables, saved queries, base rows
// and the user "Administrator".
struct Inhalt {
    bool demo = false;        // the demo data of a haulage firm
    bool stammlisten = true;  // every German bank code and postcode; only tests go without
};

// A server database with the given password for "Administrator".
void neueDatenbank(const QString& datei, const QString& adminKennwort, Inhalt inhalt = {});

// A client database whose tables are links to the tables of the server file.
void clientDatenbank(const QString& datei, const QString& serverdatei);

// One table of a move: its rows and an order-free checksum of their values,
// in the file and on the server.
struct Tabellenvergleich {
    QString tabelle;
    qint64 zeilenQuelle = 0;
    qint64 zeilenZiel = 0;
    QString summeQuelle;
    QString summeZiel;
    bool gleich() const { return zeilenQuelle == zeilenZiel && summeQuelle == summeZiel; }
};

// Moves a server file into an empty server database (Datenbankziel) in one
// transaction: the schema, every table's rows as they are (users with their
// password hashes, counters, logs), then compares each table's rows and
// checksum. On any difference or failure nothing stays on the server; a
// difference throws DatenFehler with the comparison in its text. Running
// sessions and record locks of the file are not moved.
QList<Tabellenvergleich> umziehen(const QString& datei, const QString& ziel);

} // namespace DatenbankAnlage
