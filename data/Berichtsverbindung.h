#pragma once

#include <QString>

// The reports read the same file as the rest of the program; the login sets
// which one. The text names the file only; the password comes from the settings
// whenever a report opens its connection.
void BerichtsverbindungSetzen(const QString& datenbankpfad);
QString Berichtsverbindung();
