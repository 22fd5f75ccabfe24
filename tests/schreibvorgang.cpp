// Runs one write of the tests' Schreibvorgang in the database of a program
// folder, as a second program beside a test:
//   schreibvorgang PROGRAMMORDNER VORGANG anhalten|gleichzeitig
// anhalten: stops inside the write's transaction just before it commits,
// prints "drinnen" and the rows changed so far, and stays there until it is
// killed; should its input close first, it ends without committing.
// gleichzeitig: prints "bereit", writes once a line arrives on its input,
// prints "wartet" when it meets another program's lock, and at the end
// "ergebnis" and the outcome (or "FEHLER", number and text).

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Schreibvorgaenge.h"
#include "Testumgebung.h"
#include "VorBestaetigung.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

namespace {

// The test sees the lock taken before it lets go; this guards a loaded machine
// and still fails at once where a write gives up without waiting.
constexpr int kSperrWartezeitMs = 30000;

void zeileSchreiben(const QString& zeile)
{
    std::fputs(qPrintable(zeile + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// A line on the input, or its end.
bool aufEingabeWarten()
{
    char zeile[16];
    return std::fgets(zeile, sizeof zeile, stdin) != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication anwendung(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() != 4 || !Schreibvorgang::Namen().contains(argumente.at(2)))
        return 2;
    ProgrammordnerUebernehmen(argumente.at(1));
    const QString& vorgang = argumente.at(2);

    if (argumente.at(3) == QLatin1String("anhalten")) {
        VorBestaetigungSetzen([](int geaenderteZeilen) {
            zeileSchreiben(QStringLiteral("drinnen %1").arg(geaenderteZeilen));
            aufEingabeWarten();
            ::_exit(9);
        });
    } else {
        Datenbank::setzeWartezeit(kSperrWartezeitMs);
        Datenbank::setzeWarteanzeige([](bool wartet) {
            if (wartet)
                zeileSchreiben(QStringLiteral("wartet"));
        });
        zeileSchreiben(QStringLiteral("bereit"));
        if (!aufEingabeWarten())
            return 3;
    }
    try {
        zeileSchreiben(QStringLiteral("ergebnis ") + Schreibvorgang::Ausfuehren(vorgang));
    } catch (const DatenFehler& fehler) {
        zeileSchreiben(QStringLiteral("FEHLER %1 %2").arg(fehler.nummer()).arg(fehler.beschreibung()));
        return 1;
    }
    return 0;
}
