// The reminder check with 10,000 appointments of 20 users over a year: the
// time one tick of the main window's timer spends on the user-interface
// thread (reading the user's appointments up to 15 minutes ahead, choosing the
// due one), as median and worst of many ticks through a working day, and the
// same while another connection holds the file's write lock.

#include "Benchmarkstart.h"
#include "Datenbank.h"
#include "Hinweise.h"
#include "Laufzeit.h"
#include "Terminpruefung.h"
#include "Testumgebung.h"
#include "Transaktion.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kAnwender = 20;
constexpr int kTermine = 10000;
constexpr int kTicks = 3000;  // ten seconds each: a little more than eight hours

QString anwender(int nr)
{
    return QStringLiteral("Mitarbeiter%1").arg(nr, 2, 10, QLatin1Char('0'));
}

void termineFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    const QString einfuegen = QStringLiteral(
        "INSERT INTO Termine (TerminID, Terminjahr, Monat, Anwender, KundenNr, Grund, Ort, DatumBeginn, DatumEnde,"
        " ZeitBeginn, ZeitEnde, ErinnerungJN, Erinnerungsintervall, Ansprechpartner, TelefonVorOrt, TelefaxVorOrt, Memo,"
        " DatumAnlage) VALUES (?, 2026, ?, ?, 0, ?, 'Bielefeld', ?, ?, ?, ?, ?, ?, '', '', '', 'Unterlagen mitnehmen.', ?)");
    const QDate jahresanfang(2026, 1, 1);
    constexpr int jeAnwender = kTermine / kAnwender;
    for (int nr = 1; nr <= kTermine; ++nr) {
        // Each user's appointments spread over the year, one or two a day.
        const int folge = (nr - 1) / kAnwender;
        const QDate tag = jahresanfang.addDays(folge * 365 / jeAnwender);
        const QTime beginn(7 + folge % 11, (folge % 4) * 15);
        const bool erinnerung = nr % 5 != 0;
        db.ausfuehren(einfuegen, {nr, tag.month(), anwender(nr % kAnwender), QStringLiteral("Termin %1").arg(nr), tag, tag,
                                  beginn, beginn.addSecs(3600), erinnerung ? 1 : 0,
                                  erinnerung ? QVariant(QList<int>{5, 15, 30, 60}.at(nr % 4)) : QVariant(), tag});
    }
    transaktion.bestaetigen();
}

// Processor time of this thread, in milliseconds: what a tick costs the
// user-interface thread, without the time the machine gives to others.
double threadZeitMs()
{
    timespec zeit{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &zeit);
    return static_cast<double>(zeit.tv_sec) * 1.0e3 + static_cast<double>(zeit.tv_nsec) / 1.0e6;
}

void kennzahlen(benchmark::State& zustand, const QString& art, std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    zustand.counters[(art + QStringLiteral("_Median_ms")).toStdString()] = werte.at(werte.size() / 2);
    zustand.counters[(art + QStringLiteral("_P99_ms")).toStdString()] = werte.at(werte.size() * 99 / 100);
    zustand.counters[(art + QStringLiteral("_Max_ms")).toStdString()] = werte.back();
}

std::unique_ptr<Testumgebung> g_umgebung;

Testumgebung& umgebung()
{
    if (!g_umgebung) {
        g_umgebung = std::make_unique<Testumgebung>();
        Datenbank db;
        termineFuellen(db);
    }
    return *g_umgebung;
}

// Ticks through a working day of the busiest user; every reminder is closed at once.
void ticken(benchmark::State& zustand, bool gesperrt)
{
    Testumgebung& test = umgebung();
    QDateTime jetzt(QDate(2026, 6, 15), QTime(7, 0));
    Terminpruefung pruefung(TerminerinnerungAlsMeldung(), [&jetzt] { return jetzt; });
    std::unique_ptr<Datenbank> schreiber;
    if (gesperrt) {
        schreiber = std::make_unique<Datenbank>();
        schreiber->ausfuehren(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    std::vector<double> dauer;
    std::vector<double> rechenzeit;
    dauer.reserve(kTicks);
    rechenzeit.reserve(kTicks);
    int erinnerungen = 0;
    for (auto _ : zustand) {
        pruefung.starten();
        for (int tick = 0; tick < kTicks; ++tick) {
            jetzt = jetzt.addSecs(10);
            QElapsedTimer uhr;
            const double cpuVorher = threadZeitMs();
            uhr.start();
            pruefung.pruefen(anwender(7));
            dauer.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1.0e6);
            rechenzeit.push_back(threadZeitMs() - cpuVorher);
            erinnerungen += test.meldungen().offene();
            test.meldungen().offeneSchliessen();
        }
    }
    if (schreiber)
        schreiber->ausfuehren(QStringLiteral("ROLLBACK"));
    test.meldungen().leeren();
    zustand.counters["Ticks"] = static_cast<double>(dauer.size());
    kennzahlen(zustand, QStringLiteral("Uhr"), dauer);
    kennzahlen(zustand, QStringLiteral("CPU"), rechenzeit);
    zustand.counters["Erinnerungen"] = erinnerungen;
}

void TerminpruefungJeTick(benchmark::State& zustand)
{
    ticken(zustand, false);
}

void TerminpruefungBeiSchreibsperre(benchmark::State& zustand)
{
    ticken(zustand, true);
}

} // namespace

BENCHMARK(TerminpruefungJeTick)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TerminpruefungBeiSchreibsperre)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv, [] { g_umgebung.reset(); });
}
