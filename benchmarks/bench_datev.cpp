// The DATEV batch of one fiscal year with 20,000 invoices and credit notes of
// every status, three positions each, the demo firm's settings.

#include "Benchmarkstart.h"
#include "Datenbank.h"
#include "DatevExport.h"
#include "Testumgebung.h"
#include "Transaktion.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

// Total of generated invoices; with three positions each the setup inserts 80,000 rows.
constexpr int kRechnungen = 20000;
constexpr int kErsteNummer = 1001;  // above the demo invoices
constexpr int kJahr = 2025;         // before the demo year: only these invoices count
// Picked by i % 8, so of the 20,000 invoices exactly 5,000 get status 20, 12,500 get status 50 and
// 2,500 get status 200.
constexpr std::array<int, 8> kStatus{20, 20, 50, 50, 50, 50, 50, 200};

// Reuses two prepared statements inside one transaction; each invoice header is followed by its
// three positions.
void rechnungenFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    Anweisung kopf(db, QStringLiteral(
                           "INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, MwStJN, "
                           "MwStSatz, GutschriftJN, Verarbeitungsstatus, GedrucktJN, GebuchtJN, Buchungsdatum, "
                           "DatumAnlage, StornoDatum, Steuerbehandlung) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?)"));
    Anweisung position(db, QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, "
                                          "AnzahlStunden, Stundenlohn, Taetigkeit) VALUES (?, ?, ?, ?, ?, 'Transport')"));
    for (int i = 0; i < kRechnungen; ++i) {
        const int nummer = kErsteNummer + i;
        const int monat = i % 12 + 1;
        const int status = kStatus.at(static_cast<size_t>(i % 8));
        // Every tenth invoice (i = 0, 10, 20, …; 2,000 in all) gets tax treatment 1 with MwStJN 0
        // and rate 0; all others get MwStJN 1 and rate 1900.
        const int steuer = i % 10 == 0 ? 1 : 0;
        // Zero-padded month prefix, e.g. monat 3 gives "2025-03-"; days 10, 25 and "15 10:00:00"
        // are appended below.
        const QString tag = QStringLiteral("%1-%2-").arg(kJahr).arg(monat, 2, 10, QLatin1Char('0'));
        // Values follow the placeholders in order. KundenNr cycles 1 to 7. Every 23rd invoice is a
        // credit note (870 in all). Only status 50 is marked booked with a booking date, and only
        // status 200 gets a cancellation date.
        kopf.ausfuehren({nummer, kJahr, i % 7 + 1, monat, int(steuer == 0), steuer == 0 ? 1900 : 0, int(i % 23 == 0),
                         status, int(status == 50), status == 50 ? QVariant(tag + QStringLiteral("25")) : QVariant(),
                         tag + QStringLiteral("10"), status == 200 ? QVariant(tag + QStringLiteral("15 10:00:00")) : QVariant(),
                         steuer});
        // Example i = 501, p = 2: 2,001 hours at a rate of 1,501.
        for (int p = 1; p <= 3; ++p)
            position.ausfuehren({nummer, kJahr, p, 1000 * p + i % 500, 1000 + i % 9000});
    }
    transaktion.bestaetigen();
}

std::unique_ptr<Testumgebung> g_umgebung;

void JahrExportieren(benchmark::State& zustand)
{
    // The database is filled only on the first call, so repeated runs do not insert the same
    // numbers again.
    if (!g_umgebung) {
        g_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
        Datenbank db;
        rechnungenFuellen(db);
        // Refreshes the table statistics after the bulk insert, before any timed query runs.
        db.ausfuehren(QStringLiteral("ANALYZE"));
    }
    Datenbank db;
    // Client 1, the whole of 2025 and a fixed creation time, so all three runs export the same
    // input.
    const Datev::Auftrag auftrag{1, QDate(kJahr, 1, 1), QDate(kJahr, 12, 31), QStringLiteral("Administrator"),
                                 QDateTime(QDate(2026, 1, 10), QTime(8, 0))};
    const QString ziel = g_umgebung->ordner() + QStringLiteral("/jahr.csv");
    for (auto _ : zustand) {
        const Datev::Stapel stapel = Datev::Exportieren(db, auftrag, ziel);
        // Fewer entries than inserted invoices means the export missed some; the count becomes the
        // error text.
        if (stapel.anzahl < kRechnungen)
            zustand.SkipWithError(qPrintable(QString::number(stapel.anzahl)));
        benchmark::DoNotOptimize(stapel.summe);
    }
}
BENCHMARK(JahrExportieren)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The callback destroys the shared environment once the benchmarks are done.
    return BenchmarksAusfuehren(argc, argv, [] { g_umgebung.reset(); });
}
