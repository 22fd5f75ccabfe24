// Making a new database: the database tool itself (with the full bank-code and
// postcode lists, which it always loads) and the same code in-process with and
// without the lists, to show what the lists cost.

#include "DatenbankAnlage.h"
#include "Benchmarkstart.h"
#include "Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

Testumgebung& umgebung()
{
    static Testumgebung u;
    return u;
}

QString neueDatei()
{
    static int nummer = 0;
    const QString datei = QDir(umgebung().ordner()).filePath(QStringLiteral("Neu%1.varnik").arg(++nummer));
    QFile::remove(datei);
    return datei;
}

void TorvanisDbNeu(benchmark::State& zustand)
{
    for (auto _ : zustand) {
        QProcess werkzeug;
        werkzeug.start(Testumgebung::werkzeug(QStringLiteral("torvanis-db")),
                       {QStringLiteral("neu"), neueDatei(), QStringLiteral("--admin-kennwort"), Testumgebung::adminKennwort()});
        if (!werkzeug.waitForFinished(60000) || werkzeug.exitCode() != 0)
            zustand.SkipWithError("torvanis-db neu ist gescheitert");
    }
}
BENCHMARK(TorvanisDbNeu)->Unit(benchmark::kMillisecond);

void NeueDatenbank(benchmark::State& zustand)
{
    const bool stammlisten = zustand.range(0) != 0;
    for (auto _ : zustand)
        DatenbankAnlage::neueDatenbank(neueDatei(), Testumgebung::adminKennwort(), {.stammlisten = stammlisten});
}
BENCHMARK(NeueDatenbank)->ArgName("Stammlisten")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv);
}
