#pragma once

#include <QHash>
#include <QString>

// The password of a remembered login lives in the system's credential store,
// never in the settings. The store answers asynchronously and may not answer at
// all (no store running), so nobody waits on it for more than a moment; then
// nothing is remembered, and the first failure of a run is logged.
namespace Kennwortspeicher {

// The remembered password of a user; empty when there is none.
QString lesen(const QString& anwender);
// Remembers the password; an empty one forgets it.
void speichern(const QString& anwender, const QString& kennwort);

// The password of a PostgreSQL server connection (a libpq connect text
// without password), kept under "PostgreSQL user@host:port/dbname"; read once
// per run and connect text. Never asks the store from inside its own asking
// (the error log it writes opens the database).
QString serverkennwort(const QString& conninfo);
void serverkennwortSpeichern(const QString& conninfo, const QString& kennwort);

// Keeps the passwords in memory instead of the system's store while it exists (tests).
class Ersatz
{
public:
    Ersatz();
    ~Ersatz();
    Ersatz(const Ersatz&) = delete;
    Ersatz& operator=(const Ersatz&) = delete;

    QHash<QString, QString> eintraege;
};

} // namespace Kennwortspeicher
