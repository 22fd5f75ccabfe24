// Report output end to end (layout, one read, page model, PDF file): a
// 100-position invoice with travel costs, and a journal month of 2,000 rows.
// The HTML-to-PDF comparison runs only where Debian's weasyprint is installed.

#include "Benchmarkstart.h"
#include "Berichtsaufruf.h"
#include "Datenbank.h"
#include "Testumgebung.h"
#include "Transaktion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Used both for the database rows and for the HTML table, so the native PDF and the weasyprint
// output have the same number of positions.
constexpr int kPositionen = 100;
constexpr int kJournalzeilen = 2000;

QString taetigkeit(int nr)
{
    const QString satz = QStringLiteral("Transport Stückgut Bielefeld – Gütersloh, Palette %1 mit Hebebühne. ").arg(nr);
    // The sentence is repeated 1 + nr % 3 times: nr = 1 gives two copies, nr = 3 gives one, and nr
    // = 5 gives three.
    return satz.repeated(1 + nr % 3);  // one to three lines
}

void datenFuellen(Datenbank& db)
{
    Transaktion transaktion(db);
    // Number 900 and year 2026 are the keys rechnung() asks for. Every insert of this function
    // runs in one transaction that is committed only at the end.
    db.ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, "
                                 "FahrtkostenJN, MwStJN, MwStSatz, Kopftext, Fusstext, DatumAnlage) "
                                 "VALUES (900, 2026, 1, 2, 12, 1, 1, 1900, 'Wir berechnen:', 'Danke.', '2026-12-11')"));
    for (int nr = 1; nr <= kPositionen; ++nr)
        db.ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, "
                                     "Stundenlohn, Rabatt, Taetigkeit) VALUES (900, 2026, ?, ?, ?, 0, ?)"),
                      {nr, 1000 + nr * 250, 4500 + nr, taetigkeit(nr)});
    db.ausfuehren(QStringLiteral("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, Kilometerbetrag, "
                                 "GefahreneKilometer, Positionstext) VALUES (900, 2026, 2, 55, 86000, 'Leerfahrten')"));
    for (int nr = 1; nr <= kJournalzeilen; ++nr) {
        // The day nr % 28 + 1 stays within 01–28: nr = 27 gives "2025-03-28", and nr = 28 wraps to
        // "2025-03-01".
        const QString datum = QStringLiteral("2025-03-%1").arg(nr % 28 + 1, 2, 10, QLatin1Char('0'));
        db.ausfuehren(QStringLiteral("INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, Monat, Monatsanfangsbestand, "
                                     "BelegNr, BelegDatum, WertZustelldatum, Verwendungszweck1, Verwendungszweck2, Bemerkungen, "
                                     "Betrag, SollHaben, TanNr) VALUES (?, 2025, 3, 250000, ?, ?, ?, ?, 'Fahrzeug BI-TV 7', ?, ?, 'S', ?)"),
                      {10000 + nr, QStringLiteral("RE-%1").arg(nr), datum, datum, QStringLiteral("Diesel Tankstelle %1").arg(nr % 40),
                       nr % 5 == 0 ? QStringLiteral("Quittung liegt bei.") : QString(), -(nr * 37 % 250000),
                       QString::number(100000 + nr)});
    }
    transaktion.bestaetigen();
}

std::unique_ptr<Testumgebung> g_umgebung;

Testumgebung& umgebung()
{
    // Built and filled on the first benchmark that needs it. main resets it after the run, while
    // the QApplication still exists.
    if (!g_umgebung) {
        g_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
        Datenbank db;
        datenFuellen(db);
    }
    return *g_umgebung;
}

Berichtsauftrag rechnung()
{
    Berichtsauftrag a;
    a.bericht = QStringLiteral("rptRechnung");
    a.rechnungsNr = 900;
    a.jahr = 2026;
    a.mandant = 1;
    return a;
}

// Returns the page count that pdfinfo prints, or −1 if the tool does not finish within 30 s or
// prints no "Pages:" line.
int pdfSeiten(const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pfad});
    if (!p.waitForFinished(30000))
        return -1;
    for (const QString& zeile : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (zeile.startsWith(QLatin1String("Pages:")))
            return zeile.mid(6).trimmed().toInt();
    return -1;
}

void speichern(benchmark::State& zustand, const Berichtsauftrag& a, const QString& datei)
{
    const QString pfad = QDir(umgebung().ordner()).filePath(datei);
    // Every iteration overwrites the same file, so the page counter below describes the last
    // output.
    for (auto _ : zustand)
        if (BerichtAlsPdfSpeichern(a, pfad) != Berichtsergebnis::Gespeichert)
            zustand.SkipWithError("nicht gespeichert");
    zustand.counters["Seiten"] = pdfSeiten(pfad);
}

void RechnungAlsPdf(benchmark::State& zustand)
{
    speichern(zustand, rechnung(), QStringLiteral("rechnung.pdf"));
}
BENCHMARK(RechnungAlsPdf)->Unit(benchmark::kMillisecond)->Iterations(20);

void JournalmonatAlsPdf(benchmark::State& zustand)
{
    Berichtsauftrag a;
    a.bericht = QStringLiteral("rptBuchungsjournal");
    a.jahr = 2025;
    a.monat = 3;
    speichern(zustand, a, QStringLiteral("journal.pdf"));
}
BENCHMARK(JournalmonatAlsPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same invoice as an HTML table through weasyprint, and its start-up on an
// empty document, for comparison.
QString htmlRechnung()
{
    QString html = QStringLiteral("<html><head><meta charset='utf-8'><style>@page{size:A4;margin:1.5cm 1.1cm 1.5cm 2cm}"
                                  "body{font:9pt 'Liberation Sans'} td{vertical-align:top}</style></head><body>"
                                  "<h1>Rechnung</h1><table><thead><tr><th>Pos</th><th>Menge</th><th>Betrag</th>"
                                  "<th>Beschreibung</th><th>Gesamt</th></tr></thead><tbody>");
    for (int nr = 1; nr <= kPositionen; ++nr)
        html += QStringLiteral("<tr><td>%1</td><td>1,00</td><td>45,00 €</td><td>%2</td><td>45,00</td></tr>").arg(nr).arg(taetigkeit(nr));
    return html + QStringLiteral("</tbody></table><p>Fahrtkosten 94,60</p></body></html>");
}

void weasyprint(benchmark::State& zustand, const QString& html)
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("weasyprint"));
    if (programm.isEmpty()) {
        zustand.SkipWithError("weasyprint ist nicht installiert");
        // Once the state is skipped, this range loop runs no iterations. It only completes the
        // state's loop protocol.
        for (auto _ : zustand) {
        }
        return;
    }
    // The HTML is written once, before the timed loop, so only the weasyprint runs are measured.
    const QString ein = QDir(umgebung().ordner()).filePath(QStringLiteral("rechnung.html"));
    QFile datei(ein);
    if (!datei.open(QIODevice::WriteOnly))
        zustand.SkipWithError("keine HTML-Datei");
    datei.write(html.toUtf8());
    datei.close();
    for (auto _ : zustand) {
        QProcess p;
        // Each timed run includes the program's start-up, which WeasyprintLeer measures on its
        // own.
        p.start(programm, {ein, QDir(umgebung().ordner()).filePath(QStringLiteral("weasy.pdf"))});
        // A run that takes over 120 s or exits non-zero marks the benchmark as skipped, but the
        // loop continues.
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            zustand.SkipWithError("weasyprint fehlgeschlagen");
    }
}

void RechnungWeasyprint(benchmark::State& zustand)
{
    weasyprint(zustand, htmlRechnung());
}
BENCHMARK(RechnungWeasyprint)->Unit(benchmark::kMillisecond)->Iterations(3);

void WeasyprintLeer(benchmark::State& zustand)
{
    weasyprint(zustand, QStringLiteral("<html><body></body></html>"));
}
BENCHMARK(WeasyprintLeer)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The environment is released as the danach step, before the QApplication it depends on is
    // destroyed.
    return BenchmarksAusfuehren(argc, argv, [] { g_umgebung.reset(); });
}
