// The booking journal with 60,000 entries (5,000 a month for a year): opening
// it for changing (lock, lists, all entries read, the first shown), stepping
// with ">" and reading one month with its sum as the printed journal needs it.

#include "Benchmarkstart.h"
#include "Buchungsjournal.h"
#include "Datenbank.h"
#include "Kindfenster.h"
#include "Steuerelemente.h"
#include "Testumgebung.h"
#include "Transaktion.h"
#include "frmBuchungsjournal.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiArea>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kJeMonat = 5000;
// 12 × 5,000 gives 60,000 entries.
constexpr int kEintraege = 12 * kJeMonat;

void journalFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    db.ausfuehren(QStringLiteral("INSERT INTO Erloeskonten (ErloeskontoID, Erloeskonto) VALUES (1, 8400), (2, 3400)"));
    const QString einfuegen = QStringLiteral(
        "INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, ErloeskontoID, Monat, Monatsanfangsbestand, BelegNr,"
        " BelegDatum, WertZustelldatum, Verwendungszweck1, Verwendungszweck2, Bemerkungen, Betrag, MwSt, SollHaben,"
        " TanNr, DatumAnlage, Anwender) VALUES (?, 2026, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1900, ?, ?, ?, 'Administrator')");
    for (int nr = 1; nr <= kEintraege; ++nr) {
        // Each block of 5,000 numbers is one month: nr = 5000 gives month 1, 5001 gives 2, and
        // 60000 gives 12.
        const int monat = (nr - 1) / kJeMonat + 1;
        const QString datum = QStringLiteral("2026-%1-%2").arg(monat, 2, 10, QLatin1Char('0')).arg(nr % 28 + 1, 2, 10, QLatin1Char('0'));
        const bool soll = nr % 3 == 0;
        // The opening balance is set only where nr % 5000 == 1, the first entry of each month (nr
        // = 1, 5001, …); elsewhere it is NULL. Every third entry is a debit with a negative amount
        // and "S"; the others are credits with "H". ErloeskontoID alternates between 1 and 2.
        db.ausfuehren(einfuegen,
                      {nr, nr % 2 + 1, monat, nr % kJeMonat == 1 ? QVariant(250000) : QVariant(),
                       QStringLiteral("RE-%1").arg(nr), datum, datum, QStringLiteral("Diesel Tankstelle %1").arg(nr % 40),
                       QStringLiteral("Fahrzeug BI-TV %1").arg(nr % 12), QStringLiteral("Quittung liegt bei."),
                       (soll ? -1 : 1) * (nr * 37 % 250000), soll ? QStringLiteral("S") : QStringLiteral("H"),
                       QString::number(100000 + nr), datum});
    }
    transaktion.bestaetigen();
}

std::unique_ptr<Testumgebung> g_umgebung;

Testumgebung& umgebung()
{
    if (!g_umgebung) {
        // Unlike the report benchmarks, this uses the default environment, not the demo data. The
        // 60,000 rows are added once, and the MDI area is given a fixed size.
        g_umgebung = std::make_unique<Testumgebung>();
        Datenbank db;
        journalFuellen(db);
        g_umgebung->kindfensterBereich()->resize(1280, 1024);
    }
    return *g_umgebung;
}

frmBuchungsjournal* journalOeffnen()
{
    frmBuchungsjournal* journal = Kindfenster<frmBuchungsjournal>();
    // The "Bearbeiten" mode opens the journal for changing, which is the path being measured.
    journal->Aufruf(QStringLiteral("Bearbeiten"));
    return journal;
}

void journalSchliessen(frmBuchungsjournal* journal)
{
    journal->parentWidget()->close();
    // Flushes deferred deletions so that the closed window is really destroyed before the next
    // iteration opens a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString nummer(const frmBuchungsjournal* journal)
{
    return journal->findChild<QLineEdit*>(QStringLiteral("txtRechnungsNr"))->text();
}

void BuchungsjournalOeffnen(benchmark::State& zustand)
{
    umgebung();
    for (auto _ : zustand) {
        frmBuchungsjournal* journal = journalOeffnen();
        // The check and the close are excluded from the timing, so only the opening is measured.
        // The first entry shown must be number 1.
        zustand.PauseTiming();
        if (nummer(journal) != QStringLiteral("1"))
            zustand.SkipWithError(qPrintable(nummer(journal)));
        journalSchliessen(journal);
        zustand.ResumeTiming();
    }
}
BENCHMARK(BuchungsjournalOeffnen)->Unit(benchmark::kMillisecond)->Iterations(10);

// One iteration is one step with ">".
void BuchungsjournalBlaettern(benchmark::State& zustand)
{
    umgebung();
    frmBuchungsjournal* journal = journalOeffnen();
    QAbstractButton* weiter = journal->findChild<QAbstractButton*>(QStringLiteral("cmdNav_2"));
    // The window is opened once, outside the loop, so each iteration is only one click.
    for (auto _ : zustand)
        weiter->click();
    // Starting at entry 1, 5,000 single steps should land on 5,001. Any other number means a click
    // skipped entries or did not move.
    if (nummer(journal) != QString::number(kJeMonat + 1))
        zustand.SkipWithError(qPrintable(nummer(journal)));
    journalSchliessen(journal);
}
BENCHMARK(BuchungsjournalBlaettern)->Unit(benchmark::kMicrosecond)->Iterations(kJeMonat);

void BuchungsjournalMonat(benchmark::State& zustand)
{
    umgebung();
    Datenbank db;
    for (auto _ : zustand) {
        const Buchungsjournal::Monat monat = Buchungsjournal::monatLesen(db, 2026, 7);
        // July holds entries 30001–35000, and 30001 % 5000 == 1 gives it an opening balance. A
        // wrong count or a missing balance marks the run as failed.
        if (monat.anzahl != kJeMonat || !monat.anfangsbestand)
            zustand.SkipWithError("falscher Monat");
        benchmark::DoNotOptimize(monat.summe);
    }
}
BENCHMARK(BuchungsjournalMonat)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv, [] { g_umgebung.reset(); });
}
