// 200,000 invoices with 600,000 positions over seven years, two Mandants and
// every status: the statistics of one year by creation and by booking date,
// the reprint list of one month, and opening the booking screen with 50,000
// unbooked invoices.

#include "Benchmarkstart.h"
#include "Datenbank.h"
#include "Kindfenster.h"
#include "Rechnungsstatistik.h"
#include "Testumgebung.h"
#include "Transaktion.h"
#include "frmRechnungBuchen.h"

#include <QComboBox>
#include <QMdiArea>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr int kRechnungen = 200000;
constexpr int kErsteNummer = 1001;  // above the demo invoices
constexpr int kErstesJahr = 2020;
constexpr int kJahre = 7;
constexpr int kPositionen = 3;
// One in eight is entered, one printed, five booked, one cancelled: 50,000 unbooked.
constexpr std::array<int, 8> kStatus{10, 20, 50, 50, 50, 50, 50, 200};

void rechnungenFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    // Address 2 is added for the second Mandant; the invoices alternate between 1 and 2 through i
    // % 2 + 1.
    db.ausfuehren(QStringLiteral("INSERT INTO Adressen (AdressenID, Name) VALUES (2, 'Zweite Spedition')"));
    Anweisung kopf(db, QStringLiteral(
                           "INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, MwStJN, "
                           "MwStSatz, GutschriftJN, FahrtkostenJN, Verarbeitungsstatus, GedrucktJN, GebuchtJN, "
                           "Buchungsdatum, DatumAnlage) VALUES (?, ?, ?, 1, ?, 1, ?, ?, 0, ?, ?, ?, ?, ?)"));
    Anweisung position(db, QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, "
                                          "AnzahlStunden, Stundenlohn, Tagespauschale, Rabatt, Waehrung, Taetigkeit) "
                                          "VALUES (?, ?, ?, ?, ?, 0, ?, '€', 'Transport')"));
    for (int i = 0; i < kRechnungen; ++i) {
        const int nummer = kErsteNummer + i;
        // Invoice i falls in year 2020 + i % 7 and month i / 7 % 12 + 1: i = 0 gives January 2020,
        // i = 7 February 2020, i = 4 January 2024.
        const int jahr = kErstesJahr + i % kJahre;
        const int monat = i / kJahre % 12 + 1;
        // Cycles through kStatus by i % 8, so each of the eight entries takes 25,000 invoices.
        const int status = kStatus.at(static_cast<size_t>(i % 8));
        const bool gebucht = status == 50;
        const QString datum = QStringLiteral("%1-%2-10").arg(jahr).arg(monat, 2, 10, QLatin1Char('0'));
        // Booked invoices carry the 20th of the following month, December wrapping to January of
        // the next year, e.g. 2024-12 gives 2025-01-20; the others get a null date.
        const QVariant buchung = gebucht ? QVariant(QStringLiteral("%1-%2-20").arg(monat == 12 ? jahr + 1 : jahr)
                                                        .arg(monat % 12 + 1, 2, 10, QLatin1Char('0')))
                                         : QVariant();
        // Every 23rd invoice is marked GutschriftJN; status 20 and above counts as printed, only
        // status 50 as booked.
        kopf.ausfuehren({nummer, jahr, i % 2 + 1, monat, jahr >= 2021 ? 1900 : 1600, int(i % 23 == 0), status,
                         int(status >= 20), int(gebucht), buchung, datum});
        for (int p = 1; p <= kPositionen; ++p)
            position.ausfuehren({nummer, jahr, p, 1000 * p + i % 500, 1000 + i % 9000, (i % 5) * 250});
    }
    transaktion.bestaetigen();
}

std::unique_ptr<Testumgebung> g_umgebung;

void umgebung()
{
    if (g_umgebung)
        return;
    g_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    Datenbank db;
    rechnungenFuellen(db);
    // Refreshes the database statistics after the bulk load, so queries are planned on the final
    // row counts.
    db.ausfuehren(QStringLiteral("ANALYZE"));
    g_umgebung->kindfensterBereich()->resize(1280, 1024);
}

void Statistik(benchmark::State& zustand, Rechnungsstatistik::Zuordnung zuordnung)
{
    umgebung();
    for (auto _ : zustand) {
        // Year 2024 holds the invoices with i % 7 == 4, 28,571 of them.
        const Rechnungsstatistik::Jahresstatistik statistik = Rechnungsstatistik::StatistikLesen(2024, 0, zuordnung);
        if (statistik.zeilen.isEmpty())
            zustand.SkipWithError("keine Zeilen");
        // DoNotOptimize keeps the result in use so the call cannot be optimized away.
        benchmark::DoNotOptimize(statistik.summe.gesamtUmsatz);
    }
}

void StatistikErstellungsdatum(benchmark::State& zustand)
{
    Statistik(zustand, Rechnungsstatistik::Zuordnung::Erstellungsdatum);
}
BENCHMARK(StatistikErstellungsdatum)->Unit(benchmark::kMillisecond)->Iterations(5);

void StatistikBuchungsdatum(benchmark::State& zustand)
{
    Statistik(zustand, Rechnungsstatistik::Zuordnung::Buchungsdatum);
}
BENCHMARK(StatistikBuchungsdatum)->Unit(benchmark::kMillisecond)->Iterations(5);

void NachdrucklisteMonat(benchmark::State& zustand)
{
    umgebung();
    for (auto _ : zustand) {
        // Within 2024 the months cycle with i / 7, so month 6 holds about 2,380 invoices.
        const QList<Rechnungsstatistik::Uebersichtszeile> zeilen = Rechnungsstatistik::UebersichtLesen(2024, 6, 0);
        if (zeilen.isEmpty())
            zustand.SkipWithError("keine Zeilen");
        benchmark::DoNotOptimize(zeilen.size());
    }
}
BENCHMARK(NachdrucklisteMonat)->Unit(benchmark::kMillisecond)->Iterations(10);

void BuchenOeffnen(benchmark::State& zustand)
{
    umgebung();
    for (auto _ : zustand) {
        frmRechnungBuchen* fenster = Kindfenster<frmRechnungBuchen>();
        fenster->Aufruf();
        zustand.PauseTiming();
        // Counts the entries of the invoice-number list; status 10 and 20 make up 2 of 8, that is
        // 50,000, the threshold kRechnungen / 4.
        const int anzahl = fenster->findChild<QComboBox*>(QStringLiteral("cmbRechnungsNr"))->count();
        if (anzahl < kRechnungen / 4)
            zustand.SkipWithError(qPrintable(QString::number(anzahl)));
        fenster->parentWidget()->close();
        // Runs the posted deletion so the closed window is gone before the next iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        zustand.ResumeTiming();
    }
}
BENCHMARK(BuchenOeffnen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv, [] { g_umgebung.reset(); });
}
