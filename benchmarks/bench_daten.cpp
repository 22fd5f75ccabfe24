// Data layer figures: one lookup as every helper does it (open, read one row
// by key, close) and loading a large snapshot.

#include "Datenbank.h"
#include "Recordset.h"
#include "Benchmarkstart.h"
#include "Testumgebung.h"
#include "Transaktion.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kZeilen = 10000;

Testumgebung& umgebung()
{
    static Testumgebung u;
    return u;
}

void fuellen()
{
    static bool gefuellt = false;
    if (gefuellt)
        return;
    umgebung();
    Datenbank db;
    Transaktion transaktion(db);
    for (int i = 1; i <= kZeilen; ++i)
        db.ausfuehren(QStringLiteral("INSERT INTO Anreden (AnredeID, Anrede) VALUES (?, ?)"),
                      {i, QStringLiteral("Anrede %1").arg(i)});
    transaktion.bestaetigen();
    gefuellt = true;
}

void NachschlagenMitOeffnen(benchmark::State& zustand)
{
    fuellen();
    int schluessel = 0;
    for (auto _ : zustand) {
        Datenbank db;
        const Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM Anreden WHERE AnredeID = ?"),
                                              {schluessel % kZeilen + 1});
        benchmark::DoNotOptimize(satz.text(QStringLiteral("Anrede")));
        ++schluessel;
    }
}
BENCHMARK(NachschlagenMitOeffnen)->Unit(benchmark::kMicrosecond);

void SchnappschussLaden(benchmark::State& zustand)
{
    fuellen();
    Datenbank db;
    for (auto _ : zustand) {
        const Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM Anreden"));
        benchmark::DoNotOptimize(satz.anzahl());
    }
}
BENCHMARK(SchnappschussLaden)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv);
}
