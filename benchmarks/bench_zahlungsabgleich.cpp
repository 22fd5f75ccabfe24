// Payments over 200,000 invoices, 20,000 of them printed and open, the
// others booked with their payment: the open items, and the proposals for a
// statement of 2,000 transactions against the open invoices. Goals: open
// items under 300 ms, the proposals under 500 ms.

#include "Benchmarkstart.h"
#include "Datenbank.h"
#include "Kontoauszug.h"
#include "Laufzeit.h"
#include "OffenePosten.h"
#include "Testumgebung.h"
#include "Transaktion.h"
#include "Zahlungsabgleich.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRechnungen = 200000;
constexpr int kOffen = 20000;  // every tenth
constexpr int kUmsaetze = 2000;

void bestandFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    // A recursive query yields 1 to 200,000, so all invoices are written by one statement inside
    // the database.
    const QString zahlen = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                               .arg(kRechnungen);
    // Every tenth number gets status 20, no booking flag and a null booking date; the other nine
    // of ten get 50, booked on 2025-07-01; customer and month are both i % 12 + 1.
    db.ausfuehren(zahlen + QStringLiteral(
                               "INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, ZahlungsbedingungID, "
                               "Verarbeitungsstatus, GedrucktJN, GebuchtJN, Buchungsdatum, MwStJN, MwStSatz, GutschriftJN, DatumAnlage, "
                               "Anwender) "
                               "SELECT i, 2025, 1, i % 12 + 1, i % 12 + 1, 2, CASE WHEN i % 10 = 0 THEN 20 ELSE 50 END, 1, "
                               "CASE WHEN i % 10 = 0 THEN 0 ELSE 1 END, CASE WHEN i % 10 = 0 THEN NULL ELSE '2025-07-01' END, "
                               "1, 1900, 0, '2025-06-01', 'Administrator' FROM n"));
    // One position per invoice; its rate 10000 + RechnungsNr % 7919 is the base that the payments
    // and the statement recompute.
    db.ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, Stundenlohn, "
                                 "Tagespauschale, Rabatt, Waehrung, Taetigkeit) "
                                 "SELECT RechnungsNr, 2025, 1, 1000, 10000 + RechnungsNr % 7919, 0, 0, '€', 'Transport' "
                                 "FROM RechnungsKopf WHERE RechnungsJahr = 2025"));
    // The booked ones were paid: one payment each (gross at 19 % VAT).
    db.ausfuehren(QStringLiteral("INSERT INTO Zahlungen (RechnungsNr, RechnungsJahr, Datum, Betrag, Herkunft, Referenz, GegenIBAN) "
                                 "SELECT RechnungsNr, 2025, '2025-07-01', ((10000 + RechnungsNr % 7919) * 119 + 50) / 100, 1, 'B', "
                                 "'DE02120300000000202051' FROM RechnungsKopf WHERE RechnungsJahr = 2025 AND GebuchtJN = 1"));
    transaktion.bestaetigen();
}

std::unique_ptr<Testumgebung> g_umgebung;

void umgebung()
{
    if (g_umgebung)
        return;
    g_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    // Sets the current user to Administrator for every benchmark here.
    Laufzeit::AktuellerAnwender = QStringLiteral("Administrator");
    Datenbank db;
    bestandFuellen(db);
}

// Transactions paying open invoices: the key in one of its spellings and the
// gross, every fifth only part of it.
QList<Kontoauszug::Auszug> auszug()
{
    Kontoauszug::Auszug a;
    a.id = QStringLiteral("B-1");
    a.kontoIban = QStringLiteral("DE61480501610072004518");
    const QStringList schreibweisen{QStringLiteral("RE 2025 %1"), QStringLiteral("Rechnung %1/2025"), QStringLiteral("RE-2025-%1"),
                                    QStringLiteral("2025-%1 Danke")};
    for (int i = 0; i < kUmsaetze; ++i) {
        // (i * 10 + 1) * 10 picks only multiples of 10, the open invoices: i = 0 gives 10, i = 1
        // gives 110, i = 1999 gives 199,910.
        const int nummer = (i * (kOffen / kUmsaetze) + 1) * 10;
        Kontoauszug::Eintrag e;
        // For invoice 10 the gross is (10010 * 119 + 50) / 100 = 11912 in integer arithmetic, the
        // + 50 rounding to the nearest unit; i = 0 is a fifth case, so 500 is taken off, giving
        // 11412.
        e.betrag = Betrag::ausEinheiten(((10000 + nummer % 7919) * 119 + 50) / 100 - (i % 5 == 0 ? 500 : 0));
        e.waehrung = QStringLiteral("EUR");
        e.bankreferenz = QStringLiteral("R%1").arg(i);
        Kontoauszug::Umsatz u;
        u.betrag = e.betrag;
        u.waehrung = e.waehrung;
        u.valuta = QDate(2025, 7, 10);
        u.bankreferenz = e.bankreferenz;
        // Kunde nummer % 12 + 1 uses the same number the invoice got as KundenNr.
        u.name = QStringLiteral("Kunde %1").arg(nummer % 12 + 1);
        // The spelling rotates with i: i = 0 gives "RE 2025 10", i = 1 "Rechnung 110/2025".
        u.verwendungszweck = schreibweisen.at(i % schreibweisen.size()).arg(nummer);
        e.umsaetze.append(u);
        a.eintraege.append(e);
    }
    // One statement holding 2,000 entries of one transaction each.
    return {a};
}

void OffenePostenLesen(benchmark::State& state)
{
    umgebung();
    Datenbank db;
    for (auto _ : state) {
        // At least the 20,000 printed, unbooked invoices are expected as open items for
        // QDate(2025, 12, 1).
        const QList<OffenePosten::Posten> posten = OffenePosten::Lesen(db, {}, QDate(2025, 12, 1));
        if (posten.size() < kOffen)
            state.SkipWithError("zu wenige offene Posten");
        benchmark::DoNotOptimize(posten.size());
    }
}
BENCHMARK(OffenePostenLesen)->Unit(benchmark::kMillisecond)->Iterations(5);

void KontoauszugAbgleichen(benchmark::State& state)
{
    umgebung();
    // The statement is built once, outside the timing.
    const QList<Kontoauszug::Auszug> auszuege = auszug();
    // One connection serves all iterations.
    Datenbank db;
    for (auto _ : state) {
        const QList<Zahlungsabgleich::Vorschlag> vorschlaege = Zahlungsabgleich::Vorschlagen(db, auszuege);
        int mitVorschlag = 0;
        for (const Zahlungsabgleich::Vorschlag& v : vorschlaege)
            mitVorschlag += v.vorschlag ? 1 : 0;
        // Every transaction must end with a proposal, the partial payments included.
        if (mitVorschlag != kUmsaetze)
            state.SkipWithError("nicht jeder Umsatz zugeordnet");
    }
}
BENCHMARK(KontoauszugAbgleichen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv, [] { g_umgebung.reset(); });
}
