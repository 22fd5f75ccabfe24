// Reading and checking received e-invoices: a UBL invoice of 1,000 lines and
// a ZUGFeRD PDF of at least 20 pages made by our own export (the invoice
// layout rendered, its CII XML embedded). Goals: under 50 ms and 100 ms.

#include "Benchmarkstart.h"
#include "Rechnungspositionen.h"
#include "Datenbank.h"
#include "ERechnungAusgabe.h"
#include "ERechnungEingang.h"
#include "Testumgebung.h"
#include "ERechnungsmuster.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void lesenUndPruefen(benchmark::State& zustand, const QByteArray& inhalt)
{
    for (auto _ : zustand) {
        const ERechnungEingang::Rechnung rechnung = ERechnungEingang::Lesen(inhalt);
        const QStringList fehler = ERechnungEingang::Pruefen(rechnung);
        if (!fehler.isEmpty()) {
            const std::string grund = fehler.first().toStdString();
            zustand.SkipWithError(grund.c_str());
        }
        benchmark::DoNotOptimize(rechnung.zahlbetrag);
    }
    zustand.counters["Bytes"] = static_cast<double>(inhalt.size());
}

void Ubl1000Positionen(benchmark::State& zustand)
{
    ERechnungsmuster muster;
    muster.positionen = 1000;
    lesenUndPruefen(zustand, muster.xml());
}
BENCHMARK(Ubl1000Positionen)->Unit(benchmark::kMillisecond);

std::unique_ptr<Testumgebung> g_umgebung;

// The demo's invoice 2026-1 with enough positions for 20 printed pages.
QByteArray zugferdPdf()
{
    constexpr int kPositionen = 820;
    const Rechnungsschluessel rechnung{1, 2026};
    g_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    Datenbank db;
    PositionenFuellen(db, rechnung, kPositionen);
    const QString ziel = QDir(g_umgebung->ordner()).filePath(QStringLiteral("Rechnung-2026-1.pdf"));
    ERechnungAusgeben(db, rechnung, ERechnung::Format::Zugferd, ziel);
    QFile datei(ziel);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

void Zugferd20Seiten(benchmark::State& zustand)
{
    static const QByteArray pdf = zugferdPdf();
    zustand.counters["Seiten"] = static_cast<double>(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
    lesenUndPruefen(zustand, pdf);
}
BENCHMARK(Zugferd20Seiten)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv, [] { g_umgebung.reset(); });
}
