// Registers a running program in the database of a program folder and keeps
// it registered until it is ended: another program that has the file open.
// Given an object and a user, it also holds that object's lock as that user.
//   sitzung_halten PROGRAMMORDNER [OBJEKT ANWENDER]

#include "DatenFehler.h"
#include "Testumgebung.h"
#include "Sitzung.h"
#include "Sperre.h"

#include <QCoreApplication>
#include <QTextStream>

#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication anwendung(argc, argv);
    const QStringList argumente = anwendung.arguments();
    if (argumente.size() != 2 && argumente.size() != 4)
        return 2;
    ProgrammordnerUebernehmen(argumente.at(1));

    QTextStream aus(stdout);
    try {
        Sitzung sitzung;
        std::unique_ptr<Sperre> sperre;
        if (argumente.size() == 4) {
            sitzung.anwenderSetzen(argumente.at(3));
            sperre = std::make_unique<Sperre>(argumente.at(2), sitzung.id());
        }
        aus << "bereit " << sitzung.id() << Qt::endl;
        return QCoreApplication::exec();
    } catch (const DatenFehler& fehler) {
        aus << "FEHLER " << fehler.nummer() << ' ' << fehler.beschreibung() << Qt::endl;
        return 1;
    }
}
