// Creates invoices in the database of a program folder, each adding rows to
// the invoice log: a second program for the test of concurrent appending. It
// prints "bereit" first and writes only once the start file exists.
//   pruefkette_schreiben PROGRAMMORDNER ANZAHL STARTDATEI

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Rechnungsbestand.h"
#include "Rechnungsvorlage.h"
#include "Testumgebung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

int main(int argc, char** argv)
{
    QCoreApplication anwendung(argc, argv);
    const QStringList argumente = anwendung.arguments();
    if (argumente.size() != 4)
        return 2;
    ProgrammordnerUebernehmen(argumente.at(1));
    // The test is about the chain, not about how long a write may wait for the lock.
    Datenbank::setzeWartezeit(60000);
    QTextStream aus(stdout);
    aus << "bereit" << Qt::endl;
    const QDeadlineTimer frist(120000);
    while (!QFileInfo::exists(argumente.at(3))) {
        if (frist.hasExpired())
            return 3;
        QThread::msleep(1);
    }
    const Rechnungskopf kopf = Rechnungsvorlage(1);
    Rechnungsposition position;
    position.position = 1;
    position.menge = Menge::ganz(1);
    position.preis = Betrag::ausEinheiten(10000);
    position.taetigkeit = QStringLiteral("Transport");
    try {
        for (int i = 0; i < argumente.at(2).toInt(); ++i) {
            const Rechnungsschluessel rechnung =
                Rechnungsbestand::RechnungAnlegen(kopf, position, QDateTime::currentDateTime(), QStringLiteral("Prozess"));
            Rechnungsbestand::AlsGedrucktMarkieren(rechnung);
        }
    } catch (const DatenFehler& fehler) {
        aus << fehler.beschreibung() << Qt::endl;
        return 1;
    }
    return 0;
}
