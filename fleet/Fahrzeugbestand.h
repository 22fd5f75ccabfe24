#pragma once

#include <QString>

#include <functional>

class Datenbank;
class Recordset;

// The stores of the vehicle file that must hold together, without widgets.
// Data errors go to the caller as DatenFehler.

// Which of a vehicle's two unique numbers another vehicle already has.
enum class Dublette { Keine, Kennzeichen, FahrzeugNr };

// Compares ignoring letter case. `bisheriges` is the registration number the
// vehicle had before an edit (that vehicle does not count); empty on creation.
Dublette DoppeltesFahrzeug(Datenbank& db, const QString& kennzeichen, const QString& fahrzeugNr,
                           const QString& bisheriges = {});

// Adds a vehicle through the set (the new row becomes current) together with
// its empty registration document, in one transaction: either both rows are
// stored or neither. `schreiben` fills the vehicle's fields; the order of
// entry is set here. After a failure the set is read again.
void FahrzeugAnlegen(Datenbank& db, Recordset& fahrzeuge, const QString& kennzeichen,
                     const std::function<void(Recordset&)>& schreiben);

// Adds a maintenance position through the set, numbered from the number range
// "Wartungsposition" in the same transaction, so that a failed store draws no
// number. `schreiben` fills the other fields. Returns the number.
qint16 WartungspositionAnlegen(Datenbank& db, Recordset& positionen, const std::function<void(Recordset&)>& schreiben);
