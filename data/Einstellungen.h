#pragma once

#include <QString>

// The per-user settings store: application "Torvanis 2004", section "Settings".
// Keys are looked up without regard to letter case ("Mainleft" written,
// "MainLeft" read).
namespace Einstellungen {

QString lesen(const QString& schluessel, const QString& vorgabe = {});
void schreiben(const QString& schluessel, const QString& wert);
void entfernen(const QString& schluessel);

} // namespace Einstellungen

// The database password: a setting whose default is the program's own value.
QString Datenbankkennwort();
