// E-invoice export of an invoice with 100 positions from the demo database:
// XRechnung (CII XML written to a file) and ZUGFeRD (invoice layout set,
// rendered to PDF, XML embedded, file written). The validator is not run.

#include "Benchmarkstart.h"
#include "Rechnungspositionen.h"
#include "Datenbank.h"
#include "ERechnungAusgabe.h"
#include "Testumgebung.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPositionen = 100;
const Rechnungsschluessel kRechnung{1, 2026};

std::unique_ptr<Testumgebung> g_umgebung;

void ausgeben(benchmark::State& zustand, ERechnung::Format format, const QString& name)
{
    if (!g_umgebung) {
        g_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
        Datenbank db;
        PositionenFuellen(db, kRechnung, kPositionen);
    }
    const QString ziel = QDir(g_umgebung->ordner()).filePath(name);
    Datenbank db;
    for (auto _ : zustand)
        ERechnungAusgeben(db, kRechnung, format, ziel);
}

void XRechnung100Positionen(benchmark::State& zustand)
{
    ausgeben(zustand, ERechnung::Format::XRechnung, QStringLiteral("Rechnung-2026-1.xml"));
}
BENCHMARK(XRechnung100Positionen)->Unit(benchmark::kMillisecond);

void Zugferd100Positionen(benchmark::State& zustand)
{
    ausgeben(zustand, ERechnung::Format::Zugferd, QStringLiteral("Rechnung-2026-1.pdf"));
}
BENCHMARK(Zugferd100Positionen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv, [] { g_umgebung.reset(); });
}
