#include "Dialekt.h"
#include "Kennwortspeicher.h"
#include "Programmordner.h"
#include "Rechnungsprotokoll.h"
#include "Start.h"
#include "Uebersetzung.h"

#include <QApplication>
#include <QTextStream>

namespace {
// Ends the program as soon as the login shows, for checks of an installation.
const QString kAnmeldungPruefen = QStringLiteral("--anmeldung-pruefen");
} // namespace

// Arguments: an optional database file (as a file manager passes it) that
// replaces DB/Daten.varnik, and the check switch above.
int main(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Torvanis 2004"));
    QtUebersetzungLaden();
    Rechnungsprotokoll::Einrichten();
    // A workstation on a PostgreSQL server keeps that password where the login's is.
    Datenbankziel::setzeKennwortquelle(&Kennwortspeicher::serverkennwort);
    bool pruefen = false;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        if (argument == kAnmeldungPruefen)
            pruefen = true;
        else if (!argument.startsWith(QLatin1Char('-')))
            Programmordner::setzeDatenbank(argument);
    }
    Programmstart start;
    if (pruefen)
        QObject::connect(&start, &Programmstart::anmeldungGezeigt, &anwendung, [] {
            QTextStream(stdout) << "Anmeldung bereit" << Qt::endl;
            QApplication::exit(0);
        });
    if (!start.starten())
        return 1;
    return QApplication::exec();
}
