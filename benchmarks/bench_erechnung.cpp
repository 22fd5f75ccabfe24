// E-invoice export of an invoice with 100 positions from the demo database:
// XRechnung (CII XML written to a file) and ZUGFeRD (invoice layout set,
// rendered to PDF, XML embedded, file written). The validator is not run.

#include "Benchmarkstart.h"
#include "Datenbank.h"
#include "ERechnungAusgabe.h"
#include "Testumgebung.h"
#include "Transaktion.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPositionen = 100;
const Rechnungsschluessel kRechnung{1, 2026};

// The demo's booked invoice 2026-1 with 100 positions, some with discount.
void positionenFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    db.ausfuehren(QStringLiteral("DELETE FROM RechnungsPositionen WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                  {kRechnung.nummer, kRechnung.jahr});
    for (int p = 1; p <= kPositionen; ++p)
        db.ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, "
                                     "Stundenlohn, Rabatt, Waehrung, Taetigkeit) VALUES (?, ?, ?, ?, ?, ?, '€', ?)"),
                      {kRechnung.nummer, kRechnung.jahr, p, 1000 + p * 250, 4500 + p * 100, p % 4 == 0 ? 1000 : 0,
                       QStringLiteral("Transport Bielefeld – Gütersloh, Tour %1").arg(p)});
    transaktion.bestaetigen();
}

std::unique_ptr<Testumgebung> g_umgebung;

void ausgeben(benchmark::State& zustand, ERechnung::Format format, const QString& name)
{
    if (!g_umgebung) {
        g_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
        Datenbank db;
        positionenFuellen(db);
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
