// A fleet of 500 vehicles with all three inspection dates set: filling the
// overview tab of the vehicle file, and the overdue warning that runs at
// every login.

#include "Benchmarkstart.h"
#include "Bildschirmmessung.h"
#include "Pruefungsfristen.h"
#include "Transaktion.h"
#include "frmFuhrpark.h"

#include <QTabWidget>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFahrzeuge = 500;

void flotteFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    const QString fahrzeug = QStringLiteral(
        "INSERT INTO Fahrzeug (KfzKennzeichen, FahrzeugID, Kilometerstand, KfzHerstellerID, KfzTypID, Motorart, "
        "TUEV, SICHTPRUEFUNG, Aupruefung, TuevIntervall, Erfassungsfolge, DatumAnlage, Anwender) "
        "VALUES (?, ?, ?, ?, ?, 'Diesel', ?, ?, ?, ?, ?, '2026-01-05', 'Administrator')");
    const QDate heute = QDate::currentDate();
    const int vorhanden = db.wert(QStringLiteral("SELECT COALESCE(MAX(Erfassungsfolge), 0) FROM Fahrzeug")).toInt();
    for (int nr = 1; nr <= kFahrzeuge - vorhanden; ++nr) {
        // Spread over four years, so that some are overdue, some due soon, most not yet due.
        const QDate letzte = heute.addDays(-(nr * 3) % 1460);
        db.ausfuehren(fahrzeug, {QStringLiteral("BI-FP %1").arg(nr), QStringLiteral("P%1").arg(nr), 1000 * nr, 1 + nr % 5,
                                 1 + nr % 6, letzte.toString(Qt::ISODate), letzte.addDays(40).toString(Qt::ISODate),
                                 letzte.addDays(-30).toString(Qt::ISODate), nr % 3 == 0 ? 12 : 24, vorhanden + nr});
        db.ausfuehren(QStringLiteral("INSERT INTO Kfzschein (KfzKennzeichen) VALUES (?)"), {QStringLiteral("BI-FP %1").arg(nr)});
    }
    transaktion.bestaetigen();
}

Testumgebung& umgebung()
{
    return Messumgebung(flotteFuellen);
}

// One iteration is a change to the overview tab, which reads and lists the fleet.
void UebersichtFuellen(benchmark::State& zustand)
{
    umgebung();
    frmFuhrpark* fenster = BildschirmOeffnen<frmFuhrpark>();
    auto* reiter = fenster->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    auto* tabelle = fenster->findChild<QTreeWidget*>(QStringLiteral("lvTable"));
    for (auto _ : zustand) {
        reiter->setCurrentIndex(frmFuhrpark::Uebersicht);
        zustand.PauseTiming();
        if (tabelle->topLevelItemCount() != kFahrzeuge)
            zustand.SkipWithError("Übersicht unvollständig");
        reiter->setCurrentIndex(frmFuhrpark::Grunddaten);
        zustand.ResumeTiming();
    }
    BildschirmSchliessen(fenster);
}
BENCHMARK(UebersichtFuellen)->Unit(benchmark::kMillisecond)->Iterations(20);

// The warning as the login calls it: opening the database included.
void WarnungPruefen(benchmark::State& zustand)
{
    umgebung();
    for (auto _ : zustand) {
        const QString text = PruefeTuevAU();
        if (!text.startsWith(QStringLiteral("Fuhrpark: ")))
            zustand.SkipWithError("keine Warnung");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(WarnungPruefen)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv, MessumgebungBeenden);
}
