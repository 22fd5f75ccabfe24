/*
 * Builds the text an event fixes of an invoice and checks the chain against the stored invoices.
 * rohinhalteLesen reads headers, positions and travel costs for one invoice or for all of them.
 * festschreibung joins those into "Feld=Wert" lines plus totals from SummenBilden. Inhalt and
 * Eintragen use this path for one invoice, Pruefen uses it for all. Pruefen first walks the chain
 * through Pruefkette::Lesen, keeping each invoice's latest fixing, then compares that with what
 * festschreibung produces from the rows now. Einrichten registers the content and debit sources
 * with the data layer, so it must run before that layer needs them.
 */
#include "Rechnungsprotokoll.h"

#include "Datenbank.h"
#include "Rechnungssummen.h"
#include "Schemaanpassung.h"
#include "Zahlungsbestand.h"
#include "Speicherformat.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// The backslash is doubled first; done later, it would also double the backslashes the other
// replacements insert. Example: "a|b" followed by a line break becomes a\|b\n as plain characters.
QString geschuetzt(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('|'), QLatin1String("\\|"));
    return text;
}

// A null column gives an empty field, so in the joined line a null and an empty text read the
// same.
QString feldText(const QVariant& wert)
{
    return wert.isNull() ? QString() : geschuetzt(wert.toString());
}

QString schluessel(qint32 nummer, qint32 jahr)
{
    return Rechnungsschluessel{nummer, static_cast<qint16>(jahr)}.text();
}

const QString kZusatz = QStringLiteral("Zusatz=");

// A row's content without its addition line: what the invoice was.
QString rechnungsteil(const QString& inhalt)
{
    // With an addition, Eintragen writes "Zusatz=…" and one line break before the invoice text.
    // Because geschuetzt turned the addition's own line breaks into \n, the first real line break
    // ends it. Content without the prefix is returned whole.
    if (!inhalt.startsWith(kZusatz))
        return inhalt;
    return inhalt.mid(inhalt.indexOf(QLatin1Char('\n')) + 1);
}

// Only "Gedruckt" and "Übernahme" rows set what Pruefen compares an invoice with; rows of other
// events are counted and hash-checked but not compared.
bool festschreibend(const QString& ereignis)
{
    return ereignis == Pruefkette::Ereignisname(Pruefkette::Ereignis::Gedruckt)
           || ereignis == Pruefkette::Ereignisname(Pruefkette::Ereignis::Uebernahme);
}

using Schluessel = QPair<qint32, qint32>;

// What the content of one invoice is made of, as read.
struct Rohinhalt {
    QStringList kopf;  // "Feld=Wert" lines of the header
    // Stored status at or above Gedruckt; Pruefen compares only these invoices.
    bool gedruckt = false;
    bool fahrtkosten = false;
    bool mitMwSt = false;
    // The stored VAT rate; SummenBilden applies it only when mitMwSt is set.
    Prozent satz;
    QStringList positionen;
    // Position values in position order, summed by SummenBilden.
    QList<Betrag> werte;
    Menge menge;
    // A single "Fahrkosten=" line; when several travel rows match one invoice, the last one read
    // is kept.
    QString fahrt;
    // Counted in the totals only when fahrtkosten is set.
    Betrag fahrpreis;
};

const QStringList& kopfNamen()
{
    // The order must match the header SELECT from column 3 on: name i labels column i+3. So
    // "Kunde" labels KundenNr and "Mandant" labels AdressenID. Changing either list alone shifts
    // every label.
    static const QStringList namen{QStringLiteral("Gutschrift"), QStringLiteral("Kunde"), QStringLiteral("Mandant"),
                                   QStringLiteral("Datum"), QStringLiteral("Leistungsbeginn"), QStringLiteral("Leistungsende"),
                                   QStringLiteral("Steuerbehandlung"), QStringLiteral("Befreiungsgrund"), QStringLiteral("MwStJN"),
                                   QStringLiteral("MwStSatz"), QStringLiteral("BezugNr"), QStringLiteral("BezugJahr"),
                                   QStringLiteral("Zahlungsbedingung"), QStringLiteral("Zahlungsart"), QStringLiteral("Fahrtkosten"),
                                   QStringLiteral("Tagespauschale"), QStringLiteral("Kopftext"), QStringLiteral("Fusstext")};
    return namen;
}

// Takes the columns from von up to but not including bis, escaped and joined by "|"; escaping "|"
// keeps the fields apart. zeile(q, 2, 10) gives the eight position columns from Position to
// Gesamt.
QString zeile(const QSqlQuery& abfrage, int von, int bis)
{
    QStringList teile;
    for (int i = von; i < bis; ++i)
        teile << feldText(abfrage.value(i));
    return teile.join(QLatin1Char('|'));
}

// Reads the invoices the condition selects (one invoice, or all of them when
// it is empty) in four passes, whatever their number.
QHash<Schluessel, Rohinhalt> rohinhalteLesen(Datenbank& db, const QString& bedingung, const Werte& werte)
{
    QHash<Schluessel, Rohinhalt> inhalte;
    // The condition is appended right after the table name, so it must be empty or start with
    // WHERE. The same text and values are reused for every query below.
    QSqlQuery kopf = db.abfragen(
        QStringLiteral("SELECT RechnungsNr, RechnungsJahr, Verarbeitungsstatus, GutschriftJN, KundenNr, AdressenID, DatumAnlage, "
                       "Leistungsbeginn, Leistungsende, Steuerbehandlung, Befreiungsgrund, MwStJN, MwStSatz, BezugRechnungsNr, "
                       "BezugRechnungsJahr, ZahlungsbedingungID, ZahlungsartID, FahrtkostenJN, TagespauschaleJN, Kopftext, "
                       "Fusstext FROM RechnungsKopf ")
            + bedingung,
        werte);
    const QStringList& namen = kopfNamen();
    while (kopf.next()) {
        // operator[] creates the entry, so each header row gives an invoice even without
        // positions. The later passes only fill invoices found here and skip rows of any other.
        Rohinhalt& roh = inhalte[{kopf.value(0).toInt(), kopf.value(1).toInt()}];
        // >= Gedruckt also counts booked (50) and cancelled (200) invoices as printed.
        roh.gedruckt = kopf.value(2).toInt() >= Verarbeitungsstatus::Gedruckt;
        for (int i = 0; i < namen.size(); ++i)
            roh.kopf << namen.at(i) + QLatin1Char('=') + feldText(kopf.value(i + 3));
        // Columns 11, 12 and 17 are MwStJN, MwStSatz and FahrtkostenJN; they also appear among the
        // text lines.
        roh.mitMwSt = kopf.value(11).toInt() != 0;
        roh.satz = Speicherformat::zuProzent(kopf.value(12), QStringLiteral("MwStSatz"));
        roh.fahrtkosten = kopf.value(17).toInt() != 0;
    }
    QSqlQuery positionen = db.abfragen(
        QStringLiteral("SELECT RechnungsNr, RechnungsJahr, Position, AnzahlStunden, Stundenlohn, Tagespauschale, Rabatt, "
                       "Waehrung, Taetigkeit, Gesamt FROM qryRechnungsPositionenAnzeigen ")
            + bedingung + QStringLiteral(" ORDER BY RechnungsJahr, RechnungsNr, Position"),
        werte);
    while (positionen.next()) {
        const auto roh = inhalte.find({positionen.value(0).toInt(), positionen.value(1).toInt()});
        if (roh == inhalte.end())
            continue;
        roh->positionen << QStringLiteral("Position=") + zeile(positionen, 2, 10);
        roh->menge += Speicherformat::zuMenge(positionen.value(3), QStringLiteral("AnzahlStunden"));
        roh->werte << Speicherformat::zuBetrag(positionen.value(9), QStringLiteral("Gesamt"));
    }
    QSqlQuery fahrt = db.abfragen(
        QStringLiteral("SELECT f.RechnungsNr, f.RechnungsJahr, f.AnzahlFahrten, f.Kilometerbetrag, f.GefahreneKilometer, "
                       "f.Positionstext, f.Tag, f.Monat, p.FahrPreis FROM Fahrkosten f JOIN qryFahrpreise p "
                       "ON p.RechnungsNr = f.RechnungsNr AND p.RechnungsJahr = f.RechnungsJahr ")
            + QString(bedingung).replace(QLatin1String("RechnungsNr"), QLatin1String("f.RechnungsNr"))
                  .replace(QLatin1String("RechnungsJahr"), QLatin1String("f.RechnungsJahr")),
        werte);
    while (fahrt.next()) {
        const auto roh = inhalte.find({fahrt.value(0).toInt(), fahrt.value(1).toInt()});
        if (roh == inhalte.end())
            continue;
        // Columns 2 to 7: trips, rate per kilometre, kilometres, text, day and month.
        roh->fahrt = QStringLiteral("Fahrkosten=") + zeile(fahrt, 2, 8);
        roh->fahrpreis = Speicherformat::zuBetrag(fahrt.value(8), QStringLiteral("FahrPreis"));
    }
    return inhalte;
}

// The content text; the totals as the printed invoice forms them.
Pruefkette::Festschreibung festschreibung(const Schluessel& schluessel, const Rohinhalt& roh)
{
    // Line order: key, header lines, positions, the travel line if any, then the four totals.
    // Pruefen compares texts exactly, so any change here makes earlier fixings read as differing.
    QStringList zeilen{QStringLiteral("Rechnung=") + Rechnungsschluessel{schluessel.first, static_cast<qint16>(schluessel.second)}.text()};
    zeilen << roh.kopf << roh.positionen;
    if (!roh.fahrt.isEmpty())
        zeilen << roh.fahrt;
    // Travel costs enter only when the header's FahrtkostenJN is set; otherwise a default Betrag
    // is passed.
    const Rechnungssummen summen = SummenBilden(roh.werte, roh.menge, roh.fahrtkosten ? roh.fahrpreis : Betrag(), roh.mitMwSt, roh.satz);
    // Totals are written as integer units, so the text does not depend on display formatting.
    zeilen << QStringLiteral("Netto=") + QString::number(summen.netto.einheiten())
           << QStringLiteral("Satz=") + QString::number(summen.satz.einheiten())
           << QStringLiteral("MwSt=") + QString::number(summen.mwst.einheiten())
           << QStringLiteral("Brutto=") + QString::number(summen.brutto.einheiten());
    return {summen.brutto.einheiten(), zeilen.join(QLatin1Char('\n'))};
}

} // namespace

namespace Rechnungsprotokoll {

void Einrichten()
{
    // Pruefkette gets an invoice's content by number and year, and Schemaanpassung gets its debit
    // (soll) in units from Zahlungsbestand. The year is narrowed to qint16, the width the key
    // holds.
    Pruefkette::InhaltsquelleSetzen([](Datenbank& db, qint32 nummer, qint32 jahr) {
        return Inhalt(db, Rechnungsschluessel{nummer, static_cast<qint16>(jahr)});
    });
    Schemaanpassung::SollquelleSetzen([](Datenbank& db, qint32 nummer, qint32 jahr) {
        return Zahlungsbestand::StandLesen(db, Rechnungsschluessel{nummer, static_cast<qint16>(jahr)}).soll.einheiten();
    });
}

Pruefkette::Festschreibung Inhalt(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    const Schluessel schluessel{rechnung.nummer, rechnung.jahr};
    const QHash<Schluessel, Rohinhalt> inhalte =
        rohinhalteLesen(db, QStringLiteral("WHERE RechnungsNr = ? AND RechnungsJahr = ?"), {rechnung.nummer, rechnung.jahr});
    const auto roh = inhalte.constFind(schluessel);
    // For an invoice with no header row, the content is "Rechnung=<key>" and a line "fehlt", with
    // amount 0.
    if (roh == inhalte.cend())
        return {0, QStringLiteral("Rechnung=") + rechnung.text() + QStringLiteral("\nfehlt")};
    return festschreibung(schluessel, *roh);
}

void Eintragen(Datenbank& db, Pruefkette::Ereignis ereignis, const Rechnungsschluessel& rechnung, const QString& zusatz)
{
    Pruefkette::Festschreibung festschreibung = Inhalt(db, rechnung);
    // The addition is escaped so its line breaks cannot split it; rechnungsteil relies on this to
    // drop exactly one line.
    if (!zusatz.isEmpty())
        festschreibung.inhalt = kZusatz + geschuetzt(zusatz) + QLatin1Char('\n') + festschreibung.inhalt;
    Pruefkette::Anhaengen(db, ereignis, rechnung.nummer, rechnung.jahr, festschreibung);
}

void DatevExportiert(Datenbank& db, const QList<Rechnungsschluessel>& rechnungen, const QString& zeitraum)
{
    // Each invoice gets its own row, carrying the period as its first content line.
    for (const Rechnungsschluessel& rechnung : rechnungen)
        Eintragen(db, Pruefkette::Ereignis::DatevExportiert, rechnung, QStringLiteral("Zeitraum ") + zeitraum);
}

QString Pruefbericht::text() const
{
    QStringList zeilen;
    // The success sentence stands alone. With findings, the break comes first, then one line per
    // differing invoice.
    if (inOrdnung()) {
        QString satz = QStringLiteral("Prüfkette in Ordnung: %1 Einträge").arg(eintraege);
        // letzter is empty only when the chain has no rows; then only the count 0 is given.
        if (letzter)
            satz += QStringLiteral(", letzter Nr. %1 vom %2 (%3, Rechnung %4)")
                        .arg(letzter->folgenummer)
                        .arg(Speicherformat::zuZeitpunkt(letzter->zeitpunkt).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                             letzter->ereignis, schluessel(letzter->rechnungsNr, letzter->rechnungsJahr));
        return satz;
    }
    if (bruchBei)
        zeilen << QStringLiteral("Prüfkette gebrochen bei Eintrag %1: %2").arg(*bruchBei).arg(bruch);
    for (const QString& abweichung : abweichungen)
        zeilen << QStringLiteral("Rechnung ") + abweichung;
    return zeilen.join(QLatin1Char('\n'));
}

Pruefbericht Pruefen(Datenbank& db)
{
    Pruefbericht bericht;
    // Starting values: the first row must carry number 1 and point to the chain's initial hash.
    QString vorher = Pruefkette::Anfangshash();
    qint64 erwartet = 1;
    // The content each invoice's latest fixing row holds.
    QHash<Schluessel, QString> festgeschrieben;
    Pruefkette::Lesen(db, [&](const Pruefkette::Eintrag& e) {
        // Counting and collecting fixings go on past a break, so the count covers every row and
        // the comparison below uses every fixing.
        ++bericht.eintraege;
        bericht.letzter = e;
        // insert replaces an earlier entry, so the last fixing row Lesen delivers for an invoice
        // is the one compared.
        if (festschreibend(e.ereignis))
            festgeschrieben.insert({e.rechnungsNr, e.rechnungsJahr}, rechnungsteil(e.inhalt));
        // After the first break, no further row is checked, so at most one break is reported.
        if (bericht.bruchBei)
            return;
        // Example: row 6 follows row 4, so erwartet is 5; the break is at 5 with "fehlt (nach
        // Eintrag 4 folgt 6)". A number below erwartet is reported as "außer der Reihe".
        if (e.folgenummer != erwartet) {
            bericht.bruchBei = erwartet;
            bericht.bruch = e.folgenummer > erwartet
                                ? QStringLiteral("fehlt (nach Eintrag %1 folgt %2)").arg(erwartet - 1).arg(e.folgenummer)
                                : QStringLiteral("Folgenummer %1 ist außer der Reihe").arg(e.folgenummer);
        } else if (e.vorherHash != vorher) {
            // A wrong predecessor hash means rows were inserted or reordered. A recomputed hash
            // that differs means this row's own fields changed. Only the first failing check is
            // named.
            bericht.bruchBei = e.folgenummer;
            bericht.bruch = QStringLiteral("verweist nicht auf den Hash seines Vorgängers (eingefügt oder umgestellt)");
        } else if (Pruefkette::Hash(e) != e.hash) {
            bericht.bruchBei = e.folgenummer;
            bericht.bruch = QStringLiteral("Hash stimmt nicht mit dem Inhalt überein (geändert)");
        }
        vorher = e.hash;
        erwartet = e.folgenummer + 1;
    });
    // An empty condition reads every invoice.
    const QHash<Schluessel, Rohinhalt> inhalte = rohinhalteLesen(db, QString(), {});
    QList<Schluessel> gedruckt;
    for (auto it = inhalte.cbegin(); it != inhalte.cend(); ++it)
        if (it->gedruckt)
            gedruckt << it.key();
    // Sorted by year, then number, so the findings come in that order; the hash has no order of
    // its own.
    std::sort(gedruckt.begin(), gedruckt.end(), [](const Schluessel& a, const Schluessel& b) {
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    for (const Schluessel& rechnung : std::as_const(gedruckt)) {
        const auto fest = festgeschrieben.constFind(rechnung);
        const QString name = schluessel(rechnung.first, rechnung.second);
        // No fixing at all means the invoice was printed without a row. A different text means its
        // stored data changed after it was fixed.
        if (fest == festgeschrieben.cend())
            bericht.abweichungen << name + QStringLiteral(": gedruckt, aber nicht in der Prüfkette festgeschrieben");
        else if (*fest != festschreibung(rechnung, inhalte.value(rechnung)).inhalt)
            bericht.abweichungen << name + QStringLiteral(": Inhalt weicht vom gedruckten ab");
        // What is left after this loop was fixed once but is no longer stored as printed: the row
        // is gone or its status is below 20.
        festgeschrieben.remove(rechnung);
    }
    QList<QPair<qint32, qint32>> verschwunden = festgeschrieben.keys();
    std::sort(verschwunden.begin(), verschwunden.end(), [](const auto& a, const auto& b) {
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    // These findings follow the others, also by year, then number.
    for (const auto& [nummer, jahr] : std::as_const(verschwunden))
        bericht.abweichungen << schluessel(nummer, jahr) + QStringLiteral(": gedruckt, aber nicht mehr als gedruckt vorhanden");
    return bericht;
}

} // namespace Rechnungsprotokoll
