#pragma once

#include "Stammdateien.h"

class Datenbank;

// Bank codes (table BLZ) and postcodes (table PLZ) in bulk: the lists shipped
// with the program for new databases, and the user's refreshes from files.
namespace Stammlisten {

// Adds the shipped lists to a database that is being made, inside the
// caller's transaction: bank codes that BLZ does not know yet and postcode
// rows that PLZ does not hold yet (so demo rows stay as they are).
void MitgelieferteEinlesen(Datenbank& db);

struct Ortsergebnis {
    int gelesen = 0;
    int neu = 0;
    int vorwahlErgaenzt = 0;  // rows that had none and got one from the file
    int doppelt = 0;          // skipped: already in the table or earlier in the file
};
// Adds postcode rows, comparing postcode and place without regard to letter case.
Ortsergebnis OrteEinfuegen(Datenbank& db, const QList<Ortszeile>& zeilen);

struct Bankergebnis {
    int zeilen = 0;   // lines of the file
    int banken = 0;   // main offices now in BLZ
    int vorher = 0;   // rows of BLZ before
};

// The tool's refreshes of a database file. Each reads and checks the whole
// file first, then changes the table in one transaction, and refuses (3045)
// while a running program has the database open. A fault changes nothing.
Bankergebnis BankleitzahlenErsetzen(const QString& datenbank, const QString& bundesbankdatei);
Ortsergebnis PostleitzahlenEinlesen(const QString& datenbank, const QString& csvdatei);

} // namespace Stammlisten
