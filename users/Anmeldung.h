#pragma once

#include <QString>

// Checks a login against the user table. The name as listed and the password
// as typed; both are compared without regard to letter case. On success it
// sets AktuellerAnwender, AktuellesKennwort and AdminAngemeldet; a failure is
// logged with the user's name (never the password).
bool AnmeldungPruefen(const QString& benutzer, const QString& kennwort);

// Enables the main window's menu entries by the user's rights, through the
// registered Hauptfensterdienste (nothing without one). A right that is NULL or
// cannot be read, and every right of a user whose row cannot be read, disables
// its entries.
void AnwenderRechteSetzen(const QString& benutzer);

// The login record: added at login, closed with the logout time at a normal end.
void KestoAnwenderLogin(const QString& benutzer);
void KestoAnwenderLogout(const QString& benutzer);

