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

} // namespace Programmordner

// The program folder followed by "\DB\Daten.varnik".
QString Datenbankpfad();
