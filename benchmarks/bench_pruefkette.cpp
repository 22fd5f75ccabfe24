// The check of an invoice log of 200,000 events: 40,000 booked invoices with
// two positions each, every one drawn, changed twice, printed and booked.

#include "Benchmarkstart.h"
#include "Datenbank.h"
#include "Pruefkette.h"
#include "Rechnungsprotokoll.h"
#include "Testumgebung.h"
#include "Transaktion.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr int kRechnungen = 40000;
constexpr int kErsteNummer = 1001;  // above the demo invoices
// Five events per invoice, so 40,000 invoices give the 200,000-entry log.
constexpr std::array<Pruefkette::Ereignis, 5> kEreignisse{
    Pruefkette::Ereignis::NummerGezogen, Pruefkette::Ereignis::EntwurfGeaendert, Pruefkette::Ereignis::EntwurfGeaendert,
    Pruefkette::Ereignis::Gedruckt, Pruefkette::Ereignis::Gebucht};

// For each invoice the header and its two positions are inserted first. The content is then read
// back and logged under all five events, all in one transaction.
void ketteFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    Anweisung kopf(db, QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, "
                                      "MwStJN, MwStSatz, Verarbeitungsstatus, GedrucktJN, GebuchtJN, DatumAnlage, Kopftext) "
                                      "VALUES (?, 2026, 1, 1, ?, 1, 1900, 50, 1, 1, ?, 'Für Ihren Auftrag')"));
    Anweisung position(db, QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, "
                                          "AnzahlStunden, Stundenlohn, Tagespauschale, Rabatt, Waehrung, Taetigkeit) "
                                          "VALUES (?, 2026, ?, ?, ?, 0, 0, '€', 'Transport Bielefeld–Linz')"));
    for (int i = 0; i < kRechnungen; ++i) {
        const int nummer = kErsteNummer + i;
        const int monat = i % 12 + 1;
        // Month cycles 1 to 12, e.g. i = 2 gives "2026-03-10".
        kopf.ausfuehren({nummer, monat, QStringLiteral("2026-%1-10").arg(monat, 2, 10, QLatin1Char('0'))});
        for (int p = 1; p <= 2; ++p)
            position.ausfuehren({nummer, p, 1000 * p + i % 500, 1000 + i % 9000});
        // Read after the positions are inserted, so the logged content includes them; it is read
        // once per invoice and reused for all five events.
        const Pruefkette::Festschreibung inhalt = Rechnungsprotokoll::Inhalt(db, {nummer, 2026});
        for (const Pruefkette::Ereignis ereignis : kEreignisse)
            Pruefkette::Anhaengen(db, ereignis, nummer, 2026, inhalt);
    }
    transaktion.bestaetigen();
}

std::unique_ptr<Testumgebung> g_umgebung;

// The log is built on the first call only, then its statistics are refreshed.
void umgebung()
{
    if (g_umgebung)
        return;
    g_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    Datenbank db;
    ketteFuellen(db);
    db.ausfuehren(QStringLiteral("ANALYZE"));
}

void KettePruefen(benchmark::State& zustand)
{
    umgebung();
    for (auto _ : zustand) {
        // A new connection each iteration, so opening it is part of the timed check.
        Datenbank db;
        const Rechnungsprotokoll::Pruefbericht bericht = Rechnungsprotokoll::Pruefen(db);
        // Fails if the report finds a fault or counts fewer than 200,000 entries; the report text
        // is cut to 200 characters.
        if (!bericht.inOrdnung() || bericht.eintraege < kRechnungen * qint64(kEreignisse.size()))
            zustand.SkipWithError(qPrintable(bericht.text().left(200)));
    }
}
// Three timed checks of the full log.
BENCHMARK(KettePruefen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv, [] { g_umgebung.reset(); });
}
