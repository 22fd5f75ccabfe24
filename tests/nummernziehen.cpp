// Draws numbers from one range of the database in a program folder and prints
// each on a line: a second program for the tests of concurrent drawing.
//   nummernziehen PROGRAMMORDNER SCHLUESSEL ANZAHL

#include "DatenFehler.h"
#include "Nummernkreise.h"
#include "Testumgebung.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication anwendung(argc, argv);
    const QStringList argumente = anwendung.arguments();
    if (argumente.size() != 4)
        return 2;
    ProgrammordnerUebernehmen(argumente.at(1));

    QTextStream aus(stdout);
    const int anzahl = argumente.at(3).toInt();
    try {
        for (int i = 0; i < anzahl; ++i)
            aus << NaechsteNummer(argumente.at(2), 1) << '\n';
    } catch (const DatenFehler& fehler) {
        aus << "FEHLER " << fehler.nummer() << ' ' << fehler.beschreibung() << '\n';
        return 1;
    }
    return 0;
}
