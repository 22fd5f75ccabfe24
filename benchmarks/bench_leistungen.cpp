// The services catalogue on 2,000 main services with 25 sub services each and
// one with 500: opening it, stepping on tab 0, switching to tab 1, and filling
// the overview of the main service with 500 sub services.

#include "Benchmarkstart.h"
#include "Bildschirmmessung.h"
#include "Transaktion.h"
#include "frmLeistungen.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kHauptleistungen = 2000;
constexpr int kTeilleistungen = 25;
// Sub services in all: 1,999 × 25 + 500 = 50,475.
constexpr int kGrosseHauptleistung = 500;  // sub services of the last main service

void katalogFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    // Existing main services are removed, so the catalogue runs from VorgangsNr 1 to 2000, which
    // the checks on the first and last record rely on.
    db.ausfuehren(QStringLiteral("DELETE FROM Hauptleistungen"));
    const QString haupt = QStringLiteral(
        "INSERT INTO Hauptleistungen (VorgangsNr, Hauptleistung, HauptleistungsPreis, HauptleistungsRabatt, Menge, Memo,"
        " SperreJN, DatumAnlage, DatumAenderung, Anwender) VALUES (?, ?, ?, ?, 1000, ?, ?, '2026-01-08', '2026-01-08', 'Administrator')");
    const QString teil = QStringLiteral(
        "INSERT INTO Teilleistungen (TeilleistungsID, VorgangsNr, Teilleistung, TeilleistungsPreis, TeilleistungsRabatt,"
        " Menge, SperreJN, DatumAnlage, DatumAenderung, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, '2026-01-08', '2026-01-08', 'Administrator')");
    // Counts across all main services, so sub service IDs run 1 to 50,475 without repeats.
    int teilNr = 0;
    for (int nr = 1; nr <= kHauptleistungen; ++nr) {
        // Numbers are bound as text. Price 50,000 + nr, a discount of 500 on every fourth, and
        // every 50th main service (40 in all) blocked.
        db.ausfuehren(haupt, {QString::number(nr), QStringLiteral("Komplettladung Relation %1").arg(nr), 50000 + nr,
                              nr % 4 == 0 ? 500 : 0, QStringLiteral("Sattelzug 40 t, Rampe %1.").arg(nr % 8), nr % 50 == 0 ? 1 : 0});
        // Only the last main service, number 2000, gets the 500 sub services.
        const int anzahl = nr == kHauptleistungen ? kGrosseHauptleistung : kTeilleistungen;
        for (int i = 0; i < anzahl; ++i) {
            ++teilNr;
            // Example i = 9: price 1,009, discount 1,000 (9 % 3 = 0), Menge 1000 + 500 × 4 =
            // 3,000, and blocked because 9 % 10 = 9.
            db.ausfuehren(teil, {QString::number(teilNr), QString::number(nr),
                                 QStringLiteral("Teilleistung %1: Wartezeit je angefangene Stunde ab der 2. Stunde").arg(teilNr),
                                 1000 + i, i % 3 == 0 ? 1000 : 0, 1000 + 500 * (i % 5), i % 10 == 9 ? 1 : 0});
        }
    }
    transaktion.bestaetigen();
}

Testumgebung& umgebung()
{
    return Messumgebung(katalogFuellen);
}

// Reads the main service number the form shows; the checks compare it with the expected record.
QString vorgangsNr(const frmLeistungen* fenster)
{
    return fenster->findChild<QLineEdit*>(QStringLiteral("txtHLeistungsNr"))->text();
}

void LeistungenOeffnen(benchmark::State& zustand)
{
    umgebung();
    for (auto _ : zustand) {
        frmLeistungen* fenster = BildschirmOeffnen<frmLeistungen>();
        zustand.PauseTiming();
        // A freshly opened catalogue must show main service 1.
        if (vorgangsNr(fenster) != QLatin1String("1"))
            zustand.SkipWithError(qPrintable(vorgangsNr(fenster)));
        BildschirmSchliessen(fenster);
        zustand.ResumeTiming();
    }
}
BENCHMARK(LeistungenOeffnen)->Unit(benchmark::kMillisecond)->Iterations(10);

// One iteration is one step with ">" on tab 0, from the first main service to the last.
void LeistungenBlaettern(benchmark::State& zustand)
{
    umgebung();
    frmLeistungen* fenster = BildschirmOeffnen<frmLeistungen>();
    // Each click is one timed step; the form stays open across all iterations.
    QAbstractButton* weiter = fenster->findChild<QAbstractButton*>(QStringLiteral("cmdNav_2"));
    for (auto _ : zustand)
        weiter->click();
    // After 1,999 clicks the form must stand on main service 2000.
    if (vorgangsNr(fenster) != QString::number(kHauptleistungen))
        zustand.SkipWithError(qPrintable(vorgangsNr(fenster)));
    BildschirmSchliessen(fenster);
}
// One iteration per step from the first to the last of the 2,000 main services.
BENCHMARK(LeistungenBlaettern)->Unit(benchmark::kMicrosecond)->Iterations(kHauptleistungen - 1);

// Switching from tab 0 to tab 1 reads the sub services of the main service shown.
void TeilleistungenReiter(benchmark::State& zustand)
{
    umgebung();
    frmLeistungen* fenster = BildschirmOeffnen<frmLeistungen>();
    auto* reiter = fenster->findChild<QTabWidget*>(QStringLiteral("SSTab"));
    for (auto _ : zustand) {
        // Only the change to tab 1 is timed; going back to tab 0 untimed makes every iteration a
        // fresh change.
        reiter->setCurrentIndex(1);
        zustand.PauseTiming();
        reiter->setCurrentIndex(0);
        zustand.ResumeTiming();
    }
    BildschirmSchliessen(fenster);
}
BENCHMARK(TeilleistungenReiter)->Unit(benchmark::kMillisecond)->Iterations(20);

// The overview of the main service with 500 sub services, reached by a tab change.
void UebersichtFuellen(benchmark::State& zustand)
{
    umgebung();
    frmLeistungen* fenster = BildschirmOeffnen<frmLeistungen>();
    // The check below expects 500 rows, which only main service 2000 has, so this click has to
    // leave the form on it.
    fenster->findChild<QAbstractButton*>(QStringLiteral("cmdNav_3"))->click();
    auto* reiter = fenster->findChild<QTabWidget*>(QStringLiteral("SSTab"));
    auto* tabelle = fenster->findChild<QTreeWidget*>(QStringLiteral("lvTable"));
    for (auto _ : zustand) {
        // Tab 2 lists the sub services; its row count is checked with the timer paused.
        reiter->setCurrentIndex(2);
        zustand.PauseTiming();
        if (tabelle->topLevelItemCount() != kGrosseHauptleistung)
            zustand.SkipWithError("Übersicht unvollständig");
        // Back to tab 0 untimed, so the next iteration fills the overview again.
        reiter->setCurrentIndex(0);
        zustand.ResumeTiming();
    }
    BildschirmSchliessen(fenster);
}
BENCHMARK(UebersichtFuellen)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    // Passes the end callback that tears down the measurement environment after the run.
    return BenchmarksAusfuehren(argc, argv, MessumgebungBeenden);
}
