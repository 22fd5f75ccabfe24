#pragma once

#include <QString>

// Makes database files from the schema definition shipped in the program.
// Both refuse an existing file and leave nothing behind when they fail.
namespace DatenbankAnlage {

// A server database: tables, saved queries, base rows, the user
// "Administrator" with the given password, and optionally the demo data.
void neueDatenbank(const QString& datei, const QString& adminKennwort, bool demo);

// A client database whose tables are links to the tables of the server file.
void clientDatenbank(const QString& datei, const QString& serverdatei);

} // namespace DatenbankAnlage
