// Registers a running program in the database of a program folder and keeps
// it registered until it is ended: another program that has the file open.
//   sitzung_halten PROGRAMMORDNER

#include "DatenFehler.h"
#include "Programmordner.h"
#include "Sitzung.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication anwendung(argc, argv);
    const QStringList argumente = anwendung.arguments();
    if (argumente.size() != 2)
        return 2;
    const QDir ordner(argumente.at(1));
    // The same settings store as the test's own, so the database password matches.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ordner.filePath(QStringLiteral("Einstellungen")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ordner.filePath(QStringLiteral("Einstellungen")));
    Programmordner::setzePfad(ordner.path());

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
