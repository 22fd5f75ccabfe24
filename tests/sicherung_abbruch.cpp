// Runs a backup and ends the process hard after the given step, as a crash or
// power loss would: sicherung_abbruch DATENBANK SICHERUNGSORDNER ZIELORDNER SCHRITT

#include "Datensicherung.h"

#include <QCoreApplication>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char* argv[])
{
    const QCoreApplication anwendung(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() != 5)
        return 2;
    const int abbruchNach = argumente.at(4).toInt();
    Datensicherung::Auftrag auftrag;
    auftrag.datenbank = argumente.at(1);
    auftrag.sicherungsordner = argumente.at(2);
    auftrag.zielordner = argumente.at(3);
    auftrag.nachSchritt = [abbruchNach](Datensicherung::Schritt schritt) {
        if (static_cast<int>(schritt) == abbruchNach)
            ::_exit(9);
    };
    Datensicherung::Durchfuehren(auftrag);
    return 0;
}
