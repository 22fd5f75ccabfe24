#pragma once

#include "Datenbank.h"
#include "Kennwortspeicher.h"
#include "Testumgebung.h"

#include <QByteArray>
#include <QString>

class Programmstart;
class frmLogin;

// A test program folder as at program start: fresh run-time values, passwords
// remembered in memory instead of the system's store, and a folder of its own
// for the lock file of the running program.
class Startumgebung
{
public:
    explicit Startumgebung(Testumgebung::Daten daten = Testumgebung::Daten::Leer);
    ~Startumgebung();

    Startumgebung(const Startumgebung&) = delete;
    Startumgebung& operator=(const Startumgebung&) = delete;

    Testumgebung& umgebung() { return m_umgebung; }
    Meldung::Beantworter& meldungen() { return m_umgebung.meldungen(); }
    Kennwortspeicher::Ersatz& kennwoerter() { return m_kennwoerter; }
    QString laufzeitordner() const;

private:
    Testumgebung m_umgebung;
    Kennwortspeicher::Ersatz m_kennwoerter;
    QByteArray m_alterLaufzeitordner;
};

// Runs the splash screen to its end, which continues the start-up.
void StartbildDurchlaufen(Programmstart& start);

// Fills the login and clicks OK.
void Anmelden(frmLogin* login, const QString& anwender, const QString& kennwort, bool speichern = false);

// Adds a user with the given rights (all others false).
void AnwenderAnlegen(const QString& name, const QString& kennwort, const QStringList& rechte);

// One value of the database, for checks.
QVariant Datenbankwert(const QString& sql, const Werte& werte = {});
