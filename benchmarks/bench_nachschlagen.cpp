// Filling the four postcode and town lists of the customer screen from a
// postcode table the size of the German one: about 8,200 postcodes, 12,000
// places and 16,000 rows. The table is made by a generator (fixed seed) with
// German-like place names, umlauts and large towns spread over many postcodes.

#include "Datenbank.h"
#include "Listenfueller.h"
#include "Benchmarkstart.h"
#include "Testumgebung.h"
#include "Transaktion.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <random>
#include <set>

namespace {

constexpr int kPostleitzahlen = 8200;
constexpr int kOrte = 12000;
constexpr int kZeilen = 16000;

std::vector<QString> postleitzahlenErzeugen(std::mt19937& zufall)
{
    std::uniform_int_distribution<int> zahl(1001, 99998);
    std::set<int> gezogen;
    while (static_cast<int>(gezogen.size()) < kPostleitzahlen)
        gezogen.insert(zahl(zufall));
    std::vector<QString> ergebnis;
    for (const int plz : gezogen)
        ergebnis.push_back(QStringLiteral("%1").arg(plz, 5, 10, QLatin1Char('0')));
    return ergebnis;
}

std::vector<QString> orteErzeugen(std::mt19937& zufall)
{
    static const QStringList vorsilben{"", "", "", "", "Bad ", "Groß ", "Klein ", "Ober", "Unter", "Neu", "Alt", "Nieder"};
    static const QStringList staemme{"Ahl", "Bier", "Düs", "Ess", "Frank", "Gör", "Hal", "Ilm", "Jüt", "Köl", "Lüb", "Mün",
                                     "Nür", "Öhr", "Pad", "Qued", "Rüd", "Sal", "Tüb", "Ülz", "Vil", "Wür", "Zell", "Äs",
                                     "Brem", "Cel", "Dett", "Eg", "Fuld", "Gie", "Hamm", "Ibb", "Kass", "Lipp", "Mar", "Olp"};
    static const QStringList endungen{"dorf", "hausen", "heim", "burg", "feld", "berg", "stadt", "bach", "ingen", "au",
                                      "hof", "rode", "kirchen", "furt", "brück", "tal", "stedt", "leben", "hagen", "beck"};
    static const QStringList zusaetze{"", "", "", "", "", "", " (Westf.)", " am Main", " an der Lahn", " i. OB", "-Süd"};
    const auto wahl = [&](const QStringList& liste) {
        return liste.at(std::uniform_int_distribution<qsizetype>(0, liste.size() - 1)(zufall));
    };
    std::set<QString> gezogen;
    std::vector<QString> ergebnis;
    while (static_cast<int>(ergebnis.size()) < kOrte) {
        const QString name = wahl(vorsilben) + wahl(staemme) + wahl(endungen) + wahl(zusaetze);
        if (gezogen.insert(name).second)
            ergebnis.push_back(name);
    }
    return ergebnis;
}

void postleitzahlenFuellen(Datenbank& db)
{
    std::mt19937 zufall(2004);
    const std::vector<QString> postleitzahlen = postleitzahlenErzeugen(zufall);
    const std::vector<QString> orte = orteErzeugen(zufall);
    std::uniform_int_distribution<size_t> irgendeinePlz(0, postleitzahlen.size() - 1);
    std::uniform_int_distribution<size_t> grossstadt(0, 39);

    Transaktion transaktion(db);
    const QString einfuegen = QStringLiteral("INSERT OR IGNORE INTO PLZ (PLZ, Ort, Vorwahl) VALUES (?, ?, ?)");
    const auto zeile = [&](size_t plz, size_t ort) {
        db.ausfuehren(einfuegen, {postleitzahlen.at(plz), orte.at(ort), QStringLiteral("0%1").arg(plz % 9000 + 1000)});
    };
    // Every postcode has a place, every place a postcode ...
    for (size_t i = 0; i < orte.size(); ++i)
        zeile(i < postleitzahlen.size() ? i : irgendeinePlz(zufall), i);
    // ... and the big towns spread over many postcodes.
    while (db.wert(QStringLiteral("SELECT count(*) FROM PLZ")).toInt() < kZeilen) {
        for (int i = 0; i < 200; ++i)
            zeile(irgendeinePlz(zufall), grossstadt(zufall));
    }
    transaktion.bestaetigen();
}

Testumgebung& umgebung()
{
    static Testumgebung u;
    static const bool gefuellt = [] {
        Datenbank db;
        postleitzahlenFuellen(db);
        return true;
    }();
    Q_UNUSED(gefuellt);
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
