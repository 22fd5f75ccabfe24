// Draws numbers from one range of the database in a program folder and prints
// each on a line: a second program for the tests of concurrent drawing. It
// prints "bereit" first and draws only once the start file exists, so that
// programs started one after the other draw at the same time.
//   nummernziehen PROGRAMMORDNER SCHLUESSEL ANZAHL STARTDATEI

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Nummernkreise.h"
#include "Testumgebung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

namespace {

constexpr int kStartWartezeitMs = 120000;
// SQLite waits for a lock by polling, so a program that draws in a tight loop
// can keep the other from the lock for seconds; the test is about the numbers,
// not about how long a draw may wait.
constexpr int kSperrWartezeitMs = 60000;

bool aufStartWarten(const QString& startdatei)
{
    const QDeadlineTimer frist(kStartWartezeitMs);
    while (!QFileInfo::exists(startdatei)) {
        if (frist.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication anwendung(argc, argv);
    const QStringList argumente = anwendung.arguments();
    if (argumente.size() != 5)
        return 2;
    ProgrammordnerUebernehmen(argumente.at(1));
    Datenbank::setzeWartezeit(kSperrWartezeitMs);

    QTextStream aus(stdout);
    aus << "bereit" << Qt::endl;
    if (!aufStartWarten(argumente.at(4)))
        return 3;
    const int anzahl = argumente.at(3).toInt();
    try {
        for (int i = 0; i < anzahl; ++i)
            aus << NaechsteNummer(argumente.at(2), 1) << '\n';
    } catch (const DatenFehler& fehler) {
        aus << "FEHLER " << fehler.nummer() << ' ' << fehler.beschreibung() << " bei " << fehler.quelle() << '\n';
        return 1;
    }
    return 0;
}
