#pragma once

#include "Meldung.h"

#include <QList>
#include <QObject>
#include <QWidget>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QComboBox;
class QMdiArea;

// Points this process at a test program folder: its database and its settings
// store (so that a second test process uses the same database password).
void ProgrammordnerUebernehmen(const QString& ordner);

// The error number a data operation fails with, 0 when it succeeds.
int FehlernummerBeim(const std::function<void()>& aktion);

// Runs SQL as another program would, past the file's CHECK constraints
// (a value the program itself would never write, e.g. a REAL in a money column).
class Datenbank;
void FremdSchreiben(Datenbank& db, const QString& sql);

// A control of a screen by its object name; a missing one ends the run at once.
template <typename T = QWidget>
T* Steuerelement(const QObject* fenster, const QString& name)
{
    T* gefunden = fenster->findChild<T*>(name);
    if (!gefunden)
        qFatal("Steuerelement %s fehlt", qPrintable(name));
    return gefunden;
}

// Bytes of a file (empty when it cannot be read).
QByteArray Dateiinhalt(const QString& pfad);

// A database file that opens, passes the integrity check and still holds customers.
bool DatenbankGesund(const QString& pfad);

// The entries of a list box, in order.
QStringList Listeneintraege(const QComboBox& liste);

// The rows of the error log, oldest first.
struct Logbucheintrag {
    int fehlerNr;
    QString beschreibung;
    QString funktionsname;
};
QList<Logbucheintrag> Logbucheintraege();

// A temporary program folder (DB/, Backup/, Hilfe/, Symbole/) with a fresh
// database built by the same code as the database tool, its own settings
// store, and a Meldung::Beantworter that answers every message. The program
// folder and settings point back to normal when it goes.
// On the server (TORVANIS_TEST_MOTOR=postgresql, the "_pg" runs of ctest) the
// fresh database is one of its own on the test server TORVANIS_TEST_PG (a
// connect text), copied from a template made once per server, and dropped
// when the Testumgebung goes; the settings name it as a workstation's do.
// Without a reachable server such a test fails.
// Unlike the tool, it leaves out the full bank-code and postcode lists unless
// asked for them: most tests count their own few rows, and are faster so.
class Testumgebung
{
public:
    enum class Daten { Leer, Demo, Stammlisten };

    explicit Testumgebung(Daten daten = Daten::Leer);

    ~Testumgebung();

    Testumgebung(const Testumgebung&) = delete;
    Testumgebung& operator=(const Testumgebung&) = delete;

    QString ordner() const { return m_ordner.path(); }
    // The database file, or on the server the target Datenbank opens (Datenbankziel).
    QString datenbankpfad() const;
    // True when this run's databases are on the test server.
    static bool aufServer();
    // The connect text of a database on the test server.
    static QString serververbindung(const QString& datenbank);
    Meldung::Beantworter& meldungen() { return *m_meldungen; }

    static QString adminKennwort() { return QStringLiteral("Geheim1"); }

    // Path of a program of the build's program folder (torvanis-db, ...).
    static QString werkzeug(const QString& name);

    // An MDI area standing in for the main window's, for screen tests (needs a QApplication).
    QMdiArea* kindfensterBereich();

private:
    QTemporaryDir m_ordner;
    QString m_serverdatenbank;
    std::unique_ptr<Meldung::Beantworter> m_meldungen;
    std::unique_ptr<QMdiArea> m_bereich;
};
