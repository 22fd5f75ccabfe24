#pragma once

#include <QString>

// Client files keep their tables in a server file; MSysVerknuepfungen says
// which file. These re-point the links and read where they point.
namespace Datenverknuepfung {

// Points every linked table of the client file at the server file, one table
// after the other. Throws DatenFehler: 3024 when the server file is missing
// (nothing changed); 3078 when the server lacks a table (tables handled before
// keep their new link; the message names the table).
void TabellenVerknuepfen(const QString& clientdatei, const QString& serverdatei);

// The server file that the link of the table "Anwender" names; empty when the
// file has no such link.
QString Serverdatei(const QString& clientdatei);

} // namespace Datenverknuepfung
