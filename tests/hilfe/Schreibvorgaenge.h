#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The invoice and reminder writes that tests run in a second program (and end
// there or race there), each by name, on the demo database at a fixed time.
// The test program runs the same write afterwards, so both sides share it.
namespace Schreibvorgang {

// Positions of each batch: enough that the transaction outgrows the page
// cache and spills into the database file before it commits.
inline constexpr int Positionen = 3000;

// "rechnung" (new invoice with its positions), "positionen" (added to 2026-7),
// "buchen" (2026-3), "stornieren" (2026-3), "mahnung" (level 2 for 2026-6).
QStringList Namen();

// Runs the write; its outcome as text: the invoice and next free position
// ("2026-9 3001"), "gebucht", "storniert", "erzeugt", "doppelt" or the
// other outcome's name. Data errors go to the caller.
QString Ausfuehren(const QString& name);

// Rows the write changes before it commits.
int GeaenderteZeilen(const QString& name);

} // namespace Schreibvorgang

// The helper program that runs one write (tests/schreibvorgang.cpp) for a
// test; ended hard when the object goes.
class Zweitprogramm
{
public:
    // Anhalten: stops inside the write's transaction just before it commits.
    // Gleichzeitig: writes once it reads a line on its input.
    enum class Art { Anhalten, Gleichzeitig };

    Zweitprogramm(const QString& programm, const QString& programmordner, const QString& vorgang, Art art);
    ~Zweitprogramm();

    Zweitprogramm(const Zweitprogramm&) = delete;
    Zweitprogramm& operator=(const Zweitprogramm&) = delete;

    // Its next line of output without the line end; empty when it ends or
    // writes nothing for a long time (a guard, not a timing).
    QString zeile();
    // The outcome line ("ergebnis …" or "FEHLER …"), past any further waits.
    QString ergebnis();
    void losschicken();
    // Ends it with SIGKILL, wherever it is.
    void toeten();
    // Waits until it ends by itself; false after a long time.
    bool ende();
    const QProcess& prozess() const { return m_prozess; }

private:
    QProcess m_prozess;
};
