#pragma once

#include <QString>

// The folder that holds the program file, and files below it. Relative names
// may use "\" or "/" and are matched without regard to letter case.
namespace Programmordner {

QString pfad();
// Tests and tools point the program at another folder.
void setzePfad(const QString& ordner);

// Resolves each component case-insensitively where it exists; missing
// components are appended as written.
QString datei(const QString& relativ);

// Same lookup below any folder.
QString aufloesen(const QString& basis, const QString& relativ);

// An installed program: its folder ends in "lib/torvanis2004" (as under /usr)
// or the user cannot write to it. Its writable parts then live elsewhere.
bool installiert();

// Where the writable parts live: DB/, Backup/ and Berichte/. The program
// folder itself when not installed; else the folder named by the environment
// variable TORVANIS2004_DATEN (e.g. a shared server folder), else the user's
// application data folder (~/.local/share/Torvanis 2004).
QString datenordner();

// A database file given on the command line replaces DB/Daten.varnik.
void setzeDatenbank(const QString& datei);

} // namespace Programmordner

// The database: the one set on the command line, else the PostgreSQL
// server the setting "PostgreSQL" names (a libpq connect text without the
// password, see Datenbankziel), else DB/Daten.varnik below the data folder.
QString Datenbankpfad();
