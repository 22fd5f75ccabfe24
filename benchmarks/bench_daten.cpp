// Data layer figures: one lookup as every helper does it (open, read one row
// by key, close), the same through the plain SQLite interface for comparison,
// loading a large snapshot, and 20,000 customer names in German order.

#include "Datenbank.h"
#include "Programmordner.h"
#include "Recordset.h"
#include "Benchmarkstart.h"
#include "Testumgebung.h"
#include "Transaktion.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <random>

namespace {

constexpr int kZeilen = 10000;
constexpr int kKunden = 20000;
const QString kNachschlagen = QStringLiteral("SELECT * FROM Anreden WHERE AnredeID = ?");

Testumgebung& umgebung()
{
    // A function-local static, created on the first call and shared by all benchmarks in this
    // process.
    static Testumgebung u;
    return u;
}

void fuellen()
{
    static bool gefuellt = false;
    // The static flag makes the 10,000 inserts happen once per process, however many benchmarks
    // call this.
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

// German surnames and first names with umlauts, ß and letter case as an
// office types them (fixed seed).
void kundenFuellen()
{
    static bool gefuellt = false;
    if (gefuellt)
        return;
    // Runs fuellen first so that the environment exists before customers are added.
    fuellen();
    static const QStringList nachnamen{
        "Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Schulz", "Hoffmann",
        "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf", "Schröder", "Neumann", "Schwarz", "Zimmermann",
        "Braun", "Krüger", "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner", "Schmitz", "Krause", "Meier",
        "Lehmann", "Schmid", "Schulze", "Maier", "Köhler", "Herrmann", "König", "Walter", "Mayer", "Huber",
        "Kaiser", "Fuchs", "Peters", "Lang", "Scholz", "Möller", "Weiß", "Jung", "Hahn", "Vogel", "Özdemir",
        "Öztürk", "Ärger", "Apfel", "Zander", "Oberst", "Strauß", "Strauss", "Groß", "Gross", "Jäger", "Böhm"};
    static const QStringList vornamen{"Jörg", "Jürgen", "Björn", "Sören", "Anna", "Maria", "Ömer", "Ümit",
                                      "Klaus", "Uwe", "Günter", "Käthe", "Hans-Peter", "Grete", "Ilse"};
    // With the fixed seed, every run inserts the same sequence of names, so sort timings stay
    // comparable.
    std::mt19937 zufall(2004);
    const auto wahl = [&](const QStringList& liste) {
        return liste.at(std::uniform_int_distribution<qsizetype>(0, liste.size() - 1)(zufall));
    };
    Datenbank db;
    Transaktion transaktion(db);
    for (int nr = 1; nr <= kKunden; ++nr) {
        QString name = wahl(nachnamen) + QStringLiteral(", ") + wahl(vornamen);
        // 7 is tested first, so nr = 77 is upper-cased, not lower-cased. Multiples of 11 that are
        // not multiples of 7 are lower-cased.
        if (nr % 7 == 0)
            name = name.toUpper();
        else if (nr % 11 == 0)
            name = name.toLower();
        db.ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, Name) VALUES (?, ?)"), {nr, name});
    }
    transaktion.bestaetigen();
    gefuellt = true;
}

QString programmNachschlagen(int schluessel)
{
    // A new connection for each call, so every lookup pays the cost of opening and closing.
    Datenbank db;
    const Recordset satz = Recordset::sql(db, kNachschlagen, {schluessel});
    return satz.text(QStringLiteral("Anrede"));
}

// What the lookup costs without the data layer: open, the same pragmas,
// prepare, step, close.
QByteArray rohNachschlagen(const QByteArray& pfad, int schluessel)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db,
                 "PRAGMA foreign_keys = ON; PRAGMA busy_timeout = 5000; PRAGMA journal_mode = DELETE;"
                 " PRAGMA synchronous = FULL;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* abfrage = nullptr;
    const QByteArray sql = kNachschlagen.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &abfrage, nullptr);
    sqlite3_bind_int(abfrage, 1, schluessel);
    QByteArray text;
    if (sqlite3_step(abfrage) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(abfrage, 1));
    sqlite3_finalize(abfrage);
    sqlite3_close(db);
    return text;
}

void NachschlagenMitOeffnen(benchmark::State& zustand)
{
    fuellen();
    int schluessel = 0;
    for (auto _ : zustand) {
        // The key cycles through 1–10,000: a counter of 9999 asks for 10000, and 10000 wraps to 1.
        benchmark::DoNotOptimize(programmNachschlagen(schluessel % kZeilen + 1));
        ++schluessel;
    }
}
BENCHMARK(NachschlagenMitOeffnen)->Unit(benchmark::kMicrosecond);

void NachschlagenRoh(benchmark::State& zustand)
{
    fuellen();
    // The path is converted once, outside the loop, so the conversion is not part of the timing.
    const QByteArray pfad = Datenbankpfad().toUtf8();
    int schluessel = 0;
    for (auto _ : zustand) {
        benchmark::DoNotOptimize(rohNachschlagen(pfad, schluessel % kZeilen + 1));
        ++schluessel;
    }
}
BENCHMARK(NachschlagenRoh)->Unit(benchmark::kMicrosecond);

// Processor time of this thread (kernel time included), which other programs
// on the machine do not inflate as they do the wall clock.
std::chrono::nanoseconds prozessorzeit()
{
    timespec zeit{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &zeit);
    // Joins the seconds and nanoseconds fields into one duration.
    return std::chrono::seconds(zeit.tv_sec) + std::chrono::nanoseconds(zeit.tv_nsec);
}

// Both lookups in turn in one run; counters: processor microseconds per
// lookup of each and their ratio (goal: at most 3).
void NachschlagenGegenRoh(benchmark::State& zustand)
{
    fuellen();
    const QByteArray pfad = Datenbankpfad().toUtf8();
    std::chrono::nanoseconds programm{};
    std::chrono::nanoseconds roh{};
    int schluessel = 0;
    for (auto _ : zustand) {
        const int nummer = schluessel++ % kZeilen + 1;
        const auto anfang = prozessorzeit();
        // Both lookups use the same key in the same iteration. Each one's thread processor time is
        // summed separately, while the library's own time covers both together.
        benchmark::DoNotOptimize(programmNachschlagen(nummer));
        const auto mitte = prozessorzeit();
        benchmark::DoNotOptimize(rohNachschlagen(pfad, nummer));
        roh += prozessorzeit() - mitte;
        programm += mitte - anfang;
    }
    const auto mikrosekunden = [&](std::chrono::nanoseconds dauer) {
        // Divides each total by the iteration count: for example, 2,000,000 ns over 100 iterations
        // gives 20 µs per lookup.
        return std::chrono::duration<double, std::micro>(dauer).count() / static_cast<double>(zustand.iterations());
    };
    zustand.counters["Programm_us"] = mikrosekunden(programm);
    zustand.counters["Roh_us"] = mikrosekunden(roh);
    // A value above 1 means the data-layer lookup costs more processor time than the plain SQLite
    // one.
    zustand.counters["Verhaeltnis"] = mikrosekunden(programm) / mikrosekunden(roh);
}
BENCHMARK(NachschlagenGegenRoh)->Unit(benchmark::kMicrosecond);

void SchnappschussLaden(benchmark::State& zustand)
{
    fuellen();
    Datenbank db;
    for (auto _ : zustand) {
        // Each iteration loads the whole Anreden table, which fuellen grew by 10,000 rows.
        const Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM Anreden"));
        benchmark::DoNotOptimize(satz.anzahl());
    }
}
BENCHMARK(SchnappschussLaden)->Unit(benchmark::kMillisecond);

// The engine sorts 20,000 names with the German collation (goal: under 50 ms).
void NamenDeutschSortieren(benchmark::State& zustand)
{
    kundenFuellen();
    Datenbank db;
    for (auto _ : zustand) {
        QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT Name FROM Kunden ORDER BY Name COLLATE DEUTSCH"));
        int zeilen = 0;
        // Steps through every row, so that the full sorted result is produced and not just the
        // first row.
        while (abfrage.next())
            ++zeilen;
        benchmark::DoNotOptimize(zeilen);
    }
}
BENCHMARK(NamenDeutschSortieren)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv);
}
