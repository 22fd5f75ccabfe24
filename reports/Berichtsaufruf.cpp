/*
 * Starts every report. berichtSetzen opens the report database, reads the layout and rows once and
 * lays out the pages, turning layout and data exceptions into a result value instead of letting
 * them escape. berichtAusgeben wraps that step in the hourglass and then previews or prints the
 * pages. BerichtVorschauDrucken goes through a replaceable starter kept in a function-local
 * static, so that starter can intercept every report start. BerichtAlsPdfSpeichern shares the same
 * layout step but writes a file instead of showing a window.
 */
#include "Berichtsaufruf.h"

#include "Berichtsdruck.h"
#include "Berichtserstellung.h"
#include "Berichtslayout.h"
#include "Berichtsverbindung.h"
#include "Berichtsvorschau.h"
#include "DatenFehler.h"
#include "Datenbank.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Programmordner.h"

#include <QDateTime>
#include <QGuiApplication>

#include <optional>

namespace {

// The function-local static exists before first use and is empty by default; while it is empty,
// BerichtVorschauDrucken falls through to the real output.
Berichtsstarter& ersatzStarter()
{
    static Berichtsstarter starter;
    return starter;
}

// The hourglass while a report is made.
class Sanduhr
{
public:
    // The constructor pushes the wait cursor and the destructor pops it, so every return and
    // exception path restores exactly the one override it set.
    Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QGuiApplication::restoreOverrideCursor(); }
    // Copying is deleted because each copy's destructor would restore the cursor once more.
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// A connection string of the form "Data Source=<path>" yields its path, for example "Data
// Source=C:/x.db" gives "C:/x.db"; any other form falls back to the program's database path.
QString datenbankDerBerichte()
{
    const QString verbindung = Berichtsverbindung();
    const QString vorsatz = QStringLiteral("Data Source=");
    if (verbindung.startsWith(vorsatz))
        return verbindung.mid(vorsatz.size());
    return Datenbankpfad();
}

QString funktionsname(const Berichtsauftrag& auftrag)
{
    return QStringLiteral("BerichtVorschauDrucken;") + auftrag.bericht;
}

const QString Beschreibung = QStringLiteral("Fehler Bericht Drucken");

// The result of the layout step. modell is set only when pages were laid out; otherwise ergebnis
// says why. It starts as Fehlgeschlagen, so a caught exception leaves that value.
struct Gesetzt {
    std::optional<Seitenmodell> modell;
    Berichtsergebnis ergebnis = Berichtsergebnis::Fehlgeschlagen;
};

// Reads the layout and the rows once and lays out the pages. A damaged layout
// is shown and logged; data errors are logged; no rows is no message.
Gesetzt berichtSetzen(const Berichtsauftrag& auftrag)
{
    Gesetzt ergebnis;
    try {
        Datenbank db(datenbankDerBerichte());
        ergebnis.modell = BerichtsseitenLesen(db, auftrag);
        // Reading that completes without rows becomes KeineDaten; the caught exceptions below keep
        // Fehlgeschlagen.
        if (!ergebnis.modell)
            ergebnis.ergebnis = Berichtsergebnis::KeineDaten;
    } catch (const Layoutfehler& fehler) {
        LogbuchSchreiben(3051, fehler.meldung(), Beschreibung, funktionsname(auftrag), QDateTime::currentDateTime(),
                         Laufzeit::AktuellerAnwender);
        Meldung::zeigen(fehler.meldung(), Meldung::Symbol::Fehler);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, Beschreibung, funktionsname(auftrag));
    }
    return ergebnis;
}

// The report output proper: preview in a window of its own, or print.
Berichtsergebnis berichtAusgeben(const Berichtsauftrag& auftrag)
{
    // The model is moved out of the inner block so the Sanduhr ends before output, and the wait
    // cursor is restored before the preview window opens or a print message appears.
    std::optional<Seitenmodell> modell;
    {
        Sanduhr sanduhr;
        Gesetzt gesetzt = berichtSetzen(auftrag);
        if (!gesetzt.modell)
            return gesetzt.ergebnis;
        modell = std::move(gesetzt.modell);
    }
    return SeitenVorschauDrucken(std::move(*modell), auftrag.drucken, auftrag.kopien);
}

} // namespace

Berichtsergebnis BerichtVorschauDrucken(const Berichtsauftrag& auftrag)
{
    // A non-empty starter replaces the whole output, including the hourglass and the layout step.
    if (const Berichtsstarter& starter = ersatzStarter())
        return starter(auftrag);
    return berichtAusgeben(auftrag);
}

Berichtsergebnis BerichtAlsPdfSpeichern(const Berichtsauftrag& auftrag, const QString& pfad)
{
    // This path has no hourglass and no window; a missing model returns KeineDaten or
    // Fehlgeschlagen as berichtSetzen set it.
    Gesetzt gesetzt = berichtSetzen(auftrag);
    if (!gesetzt.modell)
        return gesetzt.ergebnis;
    return BerichtExportieren(*gesetzt.modell, pfad) ? Berichtsergebnis::Gespeichert
                                                                      : Berichtsergebnis::Fehlgeschlagen;
}

Berichtsergebnis SeitenVorschauDrucken(Seitenmodell modell, bool drucken, quint8 kopien)
{
    // Printing returns Gedruckt only when BerichtDrucken reports success; its failure messages are
    // shown inside BerichtDrucken.
    if (drucken)
        return BerichtDrucken(modell, kopien) ? Berichtsergebnis::Gedruckt : Berichtsergebnis::Fehlgeschlagen;
    auto* vorschau = new Berichtsvorschau(std::move(modell));  // deletes itself on close
    vorschau->show();
    return Berichtsergebnis::Angezeigt;
}

void BerichtsstarterSetzen(Berichtsstarter starter)
{
    // Assigning an empty function restores the real output, because BerichtVorschauDrucken tests
    // the starter for emptiness.
    ersatzStarter() = std::move(starter);
}
