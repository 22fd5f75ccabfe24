// Reminders over 200,000 invoices, 50,000 of them printed, with 50,000
// reminders: opening the reminder screen with its list filled, choosing an
// invoice (its customer shown) and creating a reminder.

#include "Benchmarkstart.h"
#include "Datenbank.h"
#include "Kindfenster.h"
#include "Laufzeit.h"
#include "Steuerelemente.h"
#include "Testumgebung.h"
#include "Transaktion.h"
#include "frmMahnungErstellen.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRechnungen = 200000;
// 50,000 invoices end up with status 20 and reminder proposals.
constexpr int kGedruckt = kRechnungen / 4;
// The demo database brings two printed invoices that may be dunned.
constexpr int kListe = kGedruckt + 2;

// Everything is inserted in one transaction by two set-based statements, not row by row.
void bestandFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    // Every fourth invoice is printed, the others booked.
    db.ausfuehren(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, Verarbeitungsstatus, "
                      "GedrucktJN, GutschriftJN, DatumAnlage, Anwender) "
                      "SELECT i, 2025, 1, i % 12 + 1, i % 12 + 1, CASE WHEN i % 4 = 0 THEN 20 ELSE 50 END, 1, 0, "
                      "'2025-06-01', 'Administrator' FROM n"),
                  {kRechnungen});
    // One level-1 proposal for every status-20 invoice of 2025, 50,000 in all. The proposals are
    // marked unprinted.
    db.ausfuehren(QStringLiteral("INSERT INTO Mahnvorschlag (RechnungsNr, RechnungsJahr, MahnstufenID, KundenNr, DatumFK, "
                                 "DatumBU, DatumAnlage, Anwender, GedrucktJN) "
                                 "SELECT RechnungsNr, RechnungsJahr, 1, KundenNr, '2025-07-01', '2025-07-08', '2025-07-01', "
                                 "'Administrator', 0 FROM RechnungsKopf WHERE RechnungsJahr = 2025 AND Verarbeitungsstatus = 20"));
    transaktion.bestaetigen();
}

std::unique_ptr<Testumgebung> g_umgebung;

// The data is built on the first call only; later calls return at once.
void umgebung()
{
    if (g_umgebung)
        return;
    g_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    // Set before the database is filled and any screen opens.
    Laufzeit::AktuellerAnwender = QStringLiteral("Administrator");
    Datenbank db;
    bestandFuellen(db);
    // Gives the child window area a fixed size of 1280 × 1024 for every screen opened here.
    g_umgebung->kindfensterBereich()->resize(1280, 1024);
}

frmMahnungErstellen* oeffnen()
{
    frmMahnungErstellen* fenster = Kindfenster<frmMahnungErstellen>();
    FensterZeigen(fenster);
    return fenster;
}

void schliessen(frmMahnungErstellen* fenster)
{
    // Closes the sub window holding the form. Sending the posted DeferredDelete events destroys
    // widgets queued with deleteLater right away, so no closed form lingers into the next
    // iteration.
    fenster->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QComboBox* rechnungsliste(const frmMahnungErstellen* fenster)
{
    return fenster->findChild<QComboBox*>(QStringLiteral("cmbRechnungsNr"));
}

// setCurrentIndex alone does not emit activated, which Qt reserves for user choices; emitting it
// runs the form's reaction as a click in the list would.
void waehlen(QComboBox* liste, int index)
{
    liste->setCurrentIndex(index);
    emit liste->activated(index);
}

void MahnungErstellenOeffnen(benchmark::State& zustand)
{
    umgebung();
    for (auto _ : zustand) {
        frmMahnungErstellen* fenster = oeffnen();
        zustand.PauseTiming();
        // The list must hold exactly 50,002 invoices: the 50,000 generated ones plus the demo's
        // two.
        if (rechnungsliste(fenster)->count() != kListe)
            zustand.SkipWithError(qPrintable(QString::number(rechnungsliste(fenster)->count())));
        schliessen(fenster);
        zustand.ResumeTiming();
    }
}
BENCHMARK(MahnungErstellenOeffnen)->Unit(benchmark::kMillisecond)->Iterations(10);

// One iteration chooses the next invoice; its customer is shown.
void MahnungRechnungWaehlen(benchmark::State& zustand)
{
    umgebung();
    frmMahnungErstellen* fenster = oeffnen();
    QComboBox* liste = rechnungsliste(fenster);
    const QLabel* kunde = fenster->findChild<QLabel*>(QStringLiteral("lblKunde_0"));
    int index = 0;
    for (auto _ : zustand) {
        waehlen(liste, index);
        // Steps of 97 over 200 iterations end at index 199 × 97 = 19,303, inside the 50,002
        // entries.
        index += 97;
    }
    if (kunde->text().isEmpty())
        zustand.SkipWithError("kein Kunde angezeigt");
    schliessen(fenster);
}
BENCHMARK(MahnungRechnungWaehlen)->Unit(benchmark::kMillisecond)->Iterations(200);

// One iteration chooses another invoice and creates its reminder at level 2.
void MahnungErzeugen(benchmark::State& zustand)
{
    umgebung();
    frmMahnungErstellen* fenster = oeffnen();
    QComboBox* liste = rechnungsliste(fenster);
    // Level 2 and the "Erzeugen" function are chosen once, before timing.
    fenster->findChild<QRadioButton*>(QStringLiteral("optMahnstufe_2"))->click();
    auto* funktionen = fenster->findChild<QComboBox*>(QStringLiteral("cmbFunktionen"));
    funktionen->setCurrentIndex(funktionen->findText(QStringLiteral("Erzeugen")));
    auto* ausfuehren = fenster->findChild<QPushButton*>(QStringLiteral("cmdMahnungErzeugen"));
    // Cleared so that the count after the loop covers only the messages of this run.
    g_umgebung->meldungen().leeren();
    // Starts at 1 and steps by 89, so each iteration picks a different invoice, up to index 1 +
    // 199 × 89 = 17,712.
    int index = 1;
    for (auto _ : zustand) {
        waehlen(liste, index);
        ausfuehren->click();
        index += 89;
    }
    // Each iteration must have produced one success message; otherwise the last message becomes
    // the error text.
    if (g_umgebung->meldungen().texte().count(QStringLiteral("Mahnung wurde erzeugt.")) != static_cast<int>(zustand.iterations()))
        zustand.SkipWithError(qPrintable(g_umgebung->meldungen().texte().constLast()));
    schliessen(fenster);
}
BENCHMARK(MahnungErzeugen)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    // The callback destroys the shared environment once the benchmarks are done.
    return BenchmarksAusfuehren(argc, argv, [] { g_umgebung.reset(); });
}
