#pragma once

#include <QString>

class Datenbank;

// Number ranges: one row of NummernKreise per key holds the last number given out.
// Both fail back to the caller with a DatenFehler and return no number: 3021
// for a key without a row, 6 (overflow) when the number would leave its range
// (the stored value stays: invoice numbers "ReAus" run to 2147483647, all
// others to 32767), 3045 when another program holds the
// database longer than the wait.

// Draws the next number: adds the step to the stored value and returns it, in
// one locked change, so that no two callers ever receive the same number.
qint32 NaechsteNummer(const QString& schluessel, qint16 schritt);

// The same draw inside the caller's open write transaction, so that the number
// and what is stored under it are kept or undone together.
qint32 NaechsteNummer(Datenbank& db, const QString& schluessel, qint16 schritt);

// The number the next draw would give, without drawing it.
qint32 NaechsteNummerLesen(const QString& schluessel, qint16 schritt);
