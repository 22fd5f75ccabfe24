#pragma once

#include <QDateTime>
#include <QString>

class DatenFehler;

// Adds one row to the error log. Never shows anything; the result says whether
// the row was written.
bool LogbuchSchreiben(int fehlerNr, const QString& description, const QString& beschreibung,
                      const QString& funktionsname, const QDateTime& datum, const QString& anwender);

// The error path every procedure follows: log the error with the procedure's own
// description and name, now, for the current user. True when the row was written
// (the error is then dealt with and the caller closes what it had opened).
bool FehlerProtokollieren(const DatenFehler& fehler, const QString& beschreibung, const QString& funktionsname);
