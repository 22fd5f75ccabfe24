// Filling the four postcode and town lists of the customer screen from the
// German postcode list that every new database ships with (about 8,200
// postcodes, 10,000 places, 12,900 rows).

#include "Datenbank.h"
#include "Listenfueller.h"
#include "Nachschlagen.h"
#include "Benchmarkstart.h"
#include "Testumgebung.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <array>

#include <benchmark/benchmark.h>

namespace {

Testumgebung& umgebung()
{
    static Testumgebung u(Testumgebung::Daten::Stammlisten);
    return u;
}

void PLZOrteEinlesenDeutschland(benchmark::State& zustand)
{
    umgebung();
    QWidget kundenmaske;
    auto* anordnung = new QVBoxLayout(&kundenmaske);
    std::array<QComboBox*, 4> listen{};
    for (QComboBox*& liste : listen) {
        liste = new QComboBox(&kundenmaske);
        liste->setEditable(true);
        anordnung->addWidget(liste);
    }
    kundenmaske.show();

    for (auto _ : zustand)
        PLZOrteEinlesen(listen[0], listen[1], listen[2], listen[3]);

    zustand.counters["Postleitzahlen"] = listen[0]->count();
    zustand.counters["Orte"] = listen[1]->count();
}
BENCHMARK(PLZOrteEinlesenDeutschland)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv);
}
