#pragma once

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

} // namespace DatenbankAnlage
