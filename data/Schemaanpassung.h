#pragma once

#include <functional>

#include <QDateTime>
#include <QString>

class Datenbank;

// Brings a server file made by an earlier version of the program up to the
// tables the program uses, when it is opened. Conservative: it only adds what
// is missing (tables with their base rows, columns with their defaults,
// indexes), fills what the program derives from old rows (the VAT rate of
// old invoices from their date, their tax treatment from the VAT flag and
// their service date from their date, the payment kind of old payment types
// from their text, an "Übernahme" row of the invoice log per printed invoice), guards the units columns with triggers where
// the table lacks their CHECK, renews the saved queries, and records the
// schema version in the file, all in one transaction. Every SQLite specific
// of it lives in Schemaanpassung.cpp.
namespace Schemaanpassung {

// The schema version of the files this program makes and reads. Raised with
// every change of the table, system or query definitions.
constexpr int Version = 7;

// True when the file open in `db` (its main schema) needs no change: it has
// the current version, or it is a client file whose tables are links.
bool aktuell(Datenbank& db);

// Adapts the server file open in `db` as its main schema. Does nothing for a
// current file or a client file. First copies the file next to itself
// (Sicherungsname); when that fails it throws and changes nothing. Throws DatenFehler (UnbekanntesFormat,
// nothing changed) for a file of a newer program or one too old to adapt;
// a failure leaves the file as it was.
void anpassen(Datenbank& db);

// The copy made before adapting: "Daten.varnik" of schema 4 adapted on
// 13.12.2026 at 18:49:05 is kept as "Daten.Schema4-2026-12-13-184905.varnik".
QString Sicherungsname(const QString& datei, int version, const QDateTime& zeitpunkt);

// The version of `schema` ("main", "server1", …) as recorded in its file.
int versionLesen(Datenbank& db, const QString& schema);

// Records the current version in a new file (inside its creating transaction).
void versionFestschreiben(Datenbank& db);

// What a booked invoice asked for, in cents (its gross total plus the fees
// of its printed reminders); the invoice rules set it
// (Rechnungsprotokoll::Einrichten) before a database is made or adapted.
using Sollquelle = std::function<qint64(Datenbank&, qint32 rechnungsNr, qint32 rechnungsJahr)>;
void SollquelleSetzen(Sollquelle quelle);

// Invoices booked without a recorded payment (kept before payments were, or
// shipped as demo rows) count as paid in full on their booking day: one
// payment of what they asked for. Caller's transaction; throws DatenFehler
// when such invoices exist and no source is set.
void ZahlungenUebernehmen(Datenbank& db);

} // namespace Schemaanpassung
