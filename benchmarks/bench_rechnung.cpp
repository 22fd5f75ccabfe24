// The invoice editor on 50,000 invoices over five years with 250,000
// positions, 2,000 of them open: opening "Bearbeiten" as administrator and as
// a user, stepping on the header tab, and on an invoice with 100 positions
// saving a position, refreshing the overview and deleting position 1.

#include "Benchmarkstart.h"
#include "Datenbank.h"
#include "Kindfenster.h"
#include "Laufzeit.h"
#include "Rechnungsbestand.h"
#include "Testumgebung.h"
#include "Transaktion.h"
#include "frmRechnung.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Five years of 10,000 invoices each give the numbers 1 to 50,000, counted on across the years
// rather than restarting each year.
constexpr int kJahre = 5;
constexpr int kJeJahr = 10000;
constexpr int kOffen = 2000;
constexpr int kPositionen = 5;
constexpr int kGrosseRechnung = 100;
// Invoice 1 of 2022 is the first one written and the only one that gets kGrosseRechnung positions;
// the editing benchmarks all work on it.
const Rechnungsschluessel kErste{1, 2022};

void rechnungenFuellen(Datenbank& db)
{
    // All rows go in under one transaction, committed by bestaetigen at the end.
    Transaktion transaktion(db);
    db.ausfuehren(QStringLiteral("INSERT INTO Adressen (AdressenID, Name) VALUES (1, 'Spedition')"));
    // Customers 1 to 20; each invoice takes nummer % 20 + 1, so every customer number it uses is
    // inserted here.
    for (int k = 1; k <= 20; ++k)
        db.ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, Name, Vorname, Strasse, plz, Ort, ZahlungsbedingungID, "
                                     "ZahlungsartID, SperreJN) VALUES (?, ?, '', 'Hauptstraße 1', '33602', 'Bielefeld', 1, 1, 0)"),
                      {k, QStringLiteral("Kunde %1").arg(k)});
    Anweisung kopf(db, QStringLiteral(
        "INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, ZahlungsbedingungID, "
        "ZahlungsartID, Bemerkung, MwStJN, MwStSatz, Verarbeitungsstatus, GedrucktJN, Kopftext, Fusstext, DatumAnlage, "
        "Anwender) VALUES (?, ?, 1, ?, ?, 1, 1, '', 1, 1900, ?, ?, ' ', ' ', ?, ?)"));
    Anweisung position(db, QStringLiteral(
        "INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, Stundenlohn, Rabatt, "
        "Waehrung, Taetigkeit) VALUES (?, ?, ?, ?, ?, ?, '€', ?)"));
    int nummer = 0;
    for (int jahr = 2022; jahr < 2022 + kJahre; ++jahr) {
        for (int i = 0; i < kJeJahr; ++i) {
            ++nummer;
            // Spreads each year's 10,000 invoices over the months: i = 0 and i = 833 give 1 (9996
            // / 10000 is 0), i = 834 gives 2, i = 9999 gives 12.
            const int monat = i * 12 / kJeJahr + 1;
            // The open invoices: the first of each year's share, half of them the user's.
            const bool offen = i < kOffen / kJahre;
            // Open invoices get status 10 and are written as unprinted; of the others every third
            // i gets 50, the rest 20.
            const int status = offen ? 10 : (i % 3 == 0 ? 50 : 20);
            // The creation date is the 15th of the invoice month, e.g. 2022-03-15; Meier is
            // written only for open invoices with an even number, the name anmelden(false) logs in
            // with.
            kopf.ausfuehren({nummer, jahr, nummer % 20 + 1, monat, status, int(!offen),
                             QStringLiteral("%1-%2-15").arg(jahr).arg(monat, 2, 10, QLatin1Char('0')),
                             offen && nummer % 2 == 0 ? QStringLiteral("Meier") : QStringLiteral("Administrator")});
            const int anzahl = nummer == kErste.nummer ? kGrosseRechnung : kPositionen;
            for (int p = 1; p <= anzahl; ++p)
                position.ausfuehren({nummer, jahr, p, 1000 + p * 250, 4500 + p * 100, p % 4 == 0 ? 1000 : 0,
                                     QStringLiteral("Transport Bielefeld – Gütersloh, Tour %1").arg(p)});
        }
    }
    // Leaves the 'ReAus' counter at the last number written, 50,000.
    db.ausfuehren(QStringLiteral("UPDATE NummernKreise SET Wert = ? WHERE Schluessel = 'ReAus'"), {nummer});
    transaktion.bestaetigen();
}

std::unique_ptr<Testumgebung> g_umgebung;

void umgebung()
{
    // The data is built once per process and shared by every benchmark; later calls return at
    // once.
    if (g_umgebung)
        return;
    g_umgebung = std::make_unique<Testumgebung>();
    // The filling uses a connection of its own, local to this call.
    Datenbank db;
    rechnungenFuellen(db);
    g_umgebung->kindfensterBereich()->resize(1280, 1024);
}

void anmelden(bool admin)
{
    // Sets the global login state and the current user name to match the chosen role.
    Laufzeit::AdminAngemeldet = admin;
    Laufzeit::AktuellerAnwender = admin ? QStringLiteral("Administrator") : QStringLiteral("Meier");
}

frmRechnung* bearbeitenOeffnen()
{
    frmRechnung* editor = Kindfenster<frmRechnung>();
    editor->Aufruf(QStringLiteral("Bearbeiten"));
    return editor;
}

void schliessen(frmRechnung* editor)
{
    // Closes the subwindow around the editor, then runs the deletions posted so far, so each
    // iteration's window is gone before the next one opens.
    editor->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString nummer(const frmRechnung* editor)
{
    // Oeffnen treats an empty number as no invoice loaded.
    return editor->findChild<QLineEdit*>(QStringLiteral("txtRechnungsNr"))->text();
}

void Oeffnen(benchmark::State& zustand, bool admin)
{
    umgebung();
    anmelden(admin);
    for (auto _ : zustand) {
        frmRechnung* editor = bearbeitenOeffnen();
        // Only opening is timed; the check and the closing run with the clock stopped.
        zustand.PauseTiming();
        if (nummer(editor).isEmpty())
            zustand.SkipWithError("keine offene Rechnung");
        schliessen(editor);
        zustand.ResumeTiming();
    }
}

void BearbeitenOeffnenAdministrator(benchmark::State& zustand)
{
    Oeffnen(zustand, true);
}
BENCHMARK(BearbeitenOeffnenAdministrator)->Unit(benchmark::kMillisecond)->Iterations(10);

void BearbeitenOeffnenAnwender(benchmark::State& zustand)
{
    Oeffnen(zustand, false);
}
BENCHMARK(BearbeitenOeffnenAnwender)->Unit(benchmark::kMillisecond)->Iterations(10);

// One iteration is one step with ">" on the header tab.
void KopfBlaettern(benchmark::State& zustand)
{
    umgebung();
    anmelden(true);
    frmRechnung* editor = bearbeitenOeffnen();
    // The button is looked up once; each click is one step, so 500 iterations step 500 times in
    // the same open editor.
    QAbstractButton* weiter = editor->findChild<QAbstractButton*>(QStringLiteral("cmdNav_2"));
    for (auto _ : zustand)
        weiter->click();
    schliessen(editor);
}
BENCHMARK(KopfBlaettern)->Unit(benchmark::kMillisecond)->Iterations(500);

void PositionSpeichern(benchmark::State& zustand)
{
    umgebung();
    Rechnungsposition position;
    position.position = 50;
    position.menge = Menge::ganz(3);
    position.preis = Betrag::ganz(85);
    position.taetigkeit = QStringLiteral("Geänderte Position");
    // Each iteration saves the same values as position 50 of invoice 1 of 2022, one of its 100
    // positions.
    for (auto _ : zustand)
        Rechnungsbestand::RechnungspositionSpeichern(kErste, position);
}
BENCHMARK(PositionSpeichern)->Unit(benchmark::kMillisecond)->Iterations(50);

// The overview of the 100-position invoice, shown when its tab is chosen.
void UebersichtAnzeigen(benchmark::State& zustand)
{
    umgebung();
    anmelden(true);
    frmRechnung* editor = bearbeitenOeffnen();
    auto* reiter = editor->findChild<QTabWidget*>(QStringLiteral("ssTab"));
    for (auto _ : zustand) {
        // Only the switch to tab 3 is timed.
        reiter->setCurrentIndex(3);
        zustand.PauseTiming();
        if (!editor->findChild<QLabel*>(QStringLiteral("lblSumme"))->text().startsWith(QStringLiteral("EUR: ")))
            zustand.SkipWithError("keine Summe");
        // Switching away to tab 4 untimed makes the next setCurrentIndex(3) a real change;
        // QTabWidget does nothing when given the index it already has.
        reiter->setCurrentIndex(4);
        zustand.ResumeTiming();
    }
    schliessen(editor);
}
BENCHMARK(UebersichtAnzeigen)->Unit(benchmark::kMillisecond)->Iterations(20);

// Deleting position 1 renumbers the other 99; the position is added back untimed.
void ErstePositionLoeschen(benchmark::State& zustand)
{
    umgebung();
    Rechnungsposition ersatz;
    ersatz.position = kGrosseRechnung;
    ersatz.menge = Menge::ganz(1);
    ersatz.taetigkeit = QStringLiteral("Ersatz");
    for (auto _ : zustand) {
        // After the delete the former positions 2 to 100 stand as 1 to 99, so the replacement
        // saved as position 100 brings the invoice back to 100 positions for the next iteration.
        if (!Rechnungsbestand::RechnungspositionLoeschen(kErste, 1))
            zustand.SkipWithError("nicht gelöscht");
        zustand.PauseTiming();
        Rechnungsbestand::RechnungspositionSpeichern(kErste, ersatz);
        zustand.ResumeTiming();
    }
}
BENCHMARK(ErstePositionLoeschen)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    // The callback handed over releases the shared environment.
    return BenchmarksAusfuehren(argc, argv, [] { g_umgebung.reset(); });
}
