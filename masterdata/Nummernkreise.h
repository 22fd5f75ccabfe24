#pragma once

#include <QString>

class Datenbank;

// Number ranges: one row of NummernKreise per key holds the last number given out.
// Both fail back to the caller with a DatenFehler and return no number: 3021
// for a key without a row, 6 (overflow) when the number would leave the 16-bit
// range (the stored value stays), 3045 when another program holds the
// database longer than the wait.

// Draws the next number: adds the step to the stored value and returns it, in
// one locked change, so that no two callers ever receive the same number.
qint16 NaechsteNummer(const QString& schluessel, qint16 schritt);

// The same draw inside the caller's open write transaction, so that the number
// and what is stored under it are kept or undone together.
qint16 NaechsteNummer(Datenbank& db, const QString& schluessel, qint16 schritt);

// The number the next draw would give, without drawing it.
qint16 NaechsteNummerLesen(const QString& schluessel, qint16 schritt);
