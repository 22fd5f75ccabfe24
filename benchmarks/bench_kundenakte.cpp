// The customer file on 20,000 customers: opening it (lists, all customers
// read, the first shown) and stepping with ">" from the first to the last.

#include "Benchmarkstart.h"
#include "Bildschirmmessung.h"
#include "Transaktion.h"
#include "frmKunden.h"

#include <QAbstractButton>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

namespace {

// Target total, demo customers included.
constexpr int kKunden = 20000;

// The demo's twelve customers and as many more as make 20,000, with every
// field filled the way an office fills them.
void kundenFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    // Numbering continues after the existing rows, so the loop inserts only up to 20,000 in total;
    // if 20,000 or more are present already, it inserts nothing.
    const int vorhanden = db.wert(QStringLiteral("SELECT count(*) FROM Kunden")).toInt();
    const QString einfuegen = QStringLiteral(
        "INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, Strasse, plz, Ort, LaenderID, Telefon, Telefax, Telefon2,"
        " Mobil, EMail, Internet, ZahlungsbedingungID, ZahlungsartID, KategorieID, SperreJN, DatumSperre, Bemerkung,"
        " DatumAnlage, DatumAenderung, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int nr = vorhanden + 1; nr <= kKunden; ++nr) {
        // Every 50th customer (400 in all) is blocked and gets a blocking date; all others get a
        // null date.
        const bool gesperrt = nr % 50 == 0;
        // Twenty-three values for the twenty-three placeholders, in column order. Telefon2 is an
        // empty string rather than null, and payment terms, payment type and category cycle
        // through small ranges.
        db.ausfuehren(einfuegen,
                      {nr, nr % 5 + 1, QStringLiteral("Spedition Nummer %1 GmbH & Co. KG").arg(nr), QStringLiteral("Jörg"),
                       QStringLiteral("Industriestraße %1").arg(nr % 300), QStringLiteral("33602"), QStringLiteral("Bielefeld"),
                       nr % 12 + 1, QStringLiteral("0521/%1").arg(nr), QStringLiteral("0521/%1-9").arg(nr), QString(""),
                       QStringLiteral("0171/%1").arg(nr), QStringLiteral("info%1@kunde.example").arg(nr),
                       QStringLiteral("http://www.kunde%1.example").arg(nr), nr % 4 + 1, nr % 4 + 1, nr % 3 + 1,
                       gesperrt ? 1 : 0, gesperrt ? QVariant(QStringLiteral("2026-09-14")) : QVariant(),
                       QStringLiteral("Anlieferung Mo–Fr 7–15 Uhr, Rampe %1.").arg(nr % 8), QStringLiteral("2026-01-12"),
                       QStringLiteral("2026-03-02"), QStringLiteral("Administrator")});
    }
    transaktion.bestaetigen();
}

Testumgebung& umgebung()
{
    // Only called for the environment holding the customers filled above.
    return Messumgebung(kundenFuellen);
}

void KundenakteOeffnen(benchmark::State& zustand)
{
    umgebung();
    for (auto _ : zustand) {
        // Only the opening is timed; the title check and closing run with the timer paused.
        frmKunden* akte = BildschirmOeffnen<frmKunden>();
        zustand.PauseTiming();
        // The title proves that all 20,000 customers were counted and that the first one is shown.
        if (akte->windowTitle() != QStringLiteral("Kunden - Akte  [ Datensatz 1 von 20000 ]"))
            zustand.SkipWithError(qPrintable(akte->windowTitle()));
        BildschirmSchliessen(akte);
        zustand.ResumeTiming();
    }
}
BENCHMARK(KundenakteOeffnen)->Unit(benchmark::kMillisecond)->Iterations(10);

// One iteration is one step; 19,999 steps go from the first customer to the last.
void KundenakteBlaettern(benchmark::State& zustand)
{
    umgebung();
    // Opened once outside the loop, so the timed part is only the clicks.
    frmKunden* akte = BildschirmOeffnen<frmKunden>();
    QAbstractButton* weiter = akte->findChild<QAbstractButton*>(QStringLiteral("cmdNav_2"));
    for (auto _ : zustand)
        weiter->click();
    // After exactly 19,999 clicks the form must show the last customer; otherwise the title it
    // does show becomes the error text.
    if (akte->windowTitle() != QStringLiteral("Kunden - Akte  [ Datensatz 20000 von 20000 ]"))
        zustand.SkipWithError(qPrintable(akte->windowTitle()));
    BildschirmSchliessen(akte);
}
// The iteration count equals the steps from record 1 to record 20,000.
BENCHMARK(KundenakteBlaettern)->Unit(benchmark::kMicrosecond)->Iterations(kKunden - 1);

} // namespace

int main(int argc, char** argv)
{
    return BenchmarksAusfuehren(argc, argv, MessumgebungBeenden);
}
