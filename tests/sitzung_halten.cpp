// Registers a running program in the database of a program folder and keeps
// it registered until it is ended: another program that has the file open.
//   sitzung_halten PROGRAMMORDNER

#include "DatenFehler.h"
#include "Testumgebung.h"
#include "Sitzung.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication anwendung(argc, argv);
    const QStringList argumente = anwendung.arguments();
    if (argumente.size() != 2)
        return 2;
    ProgrammordnerUebernehmen(argumente.at(1));

    QTextStream aus(stdout);
    try {
        const Sitzung sitzung;
        aus << "bereit " << sitzung.id() << Qt::endl;
        return QCoreApplication::exec();
    } catch (const DatenFehler& fehler) {
        aus << "FEHLER " << fehler.nummer() << ' ' << fehler.beschreibung() << Qt::endl;
        return 1;
    }
}
