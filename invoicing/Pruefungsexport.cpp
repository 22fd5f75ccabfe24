/*
 * Writes a tax-audit export for a period: a fixed list of tables, each a SQL query paired with its
 * output columns, becomes one semicolon-separated CSV file per table plus an index.xml that
 * describes them. Exportieren checks the period and the folder and turns the period into two bound
 * values, the from day and the day after the to day. For each table, tabelleSchreiben runs the
 * query and formats every value with feld according to its Spalte, and indexSchreiben appends the
 * matching Table element to an XML writer held in memory. The invoice table gains three total
 * columns on a copy of its column list, so its index entry lists them too. index.xml is written
 * last.
 */
#include "Pruefungsexport.h"

#include "Datenbank.h"
#include "Rechnungssummen.h"
#include "Speicherformat.h"

#include <QDir>
#include <QSqlQuery>
#include <QXmlStreamWriter>

#include <functional>

namespace Pruefungsexport {

namespace {

// Chooses both the CSV formatting in feld and the column type in the index: Text is quoted, Zahl
// is fixed-point with nachkomma decimals, Datum becomes dd.MM.yyyy.
enum class Art { Text, Zahl, Datum };

// One output column. Its place in a Tabelle's spalten must match the place in the SELECT list,
// because tabelleSchreiben reads value(i) for the i-th Spalte. The name is the CSV/index name and
// need not equal the SQL column.
struct Spalte {
    QString name;
    Art art = Art::Text;
    int nachkomma = 0;  // stored whole units of a Zahl: 2 for cents, 3 for thousandths
};

// datei is both the file name inside the folder and the index URL. name and beschreibung go to the
// index, and the name "Rechnungen" switches on the extra total columns.
struct Tabelle {
    QString datei;
    QString name;
    QString beschreibung;
    QString sql;  // "?" bound to from and the day after to, as often as it appears
    QList<Spalte> spalten;
};

// Doubles every quote inside and wraps the whole in quotes, so the value Bau "Nord" becomes "Bau
// ""Nord""".
QString text(const QString& wert)
{
    QString t = wert;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Splits the magnitude into a whole part and a remainder by 10^nachkomma and left-pads the
// remainder with zeros, e.g. -12345 with 2 gives "-123,45" and 5 with 3 gives "0,005". With
// nachkomma 0 the plain integer is returned.
QString zahl(qint64 einheiten, int nachkomma)
{
    if (nachkomma == 0)
        return QString::number(einheiten);
    qint64 skala = 1;
    for (int i = 0; i < nachkomma; ++i)
        skala *= 10;
    const bool negativ = einheiten < 0;
    // Negating in unsigned arithmetic gives a magnitude even for the smallest qint64, where
    // -einheiten would overflow.
    const quint64 betrag = negativ ? 0 - static_cast<quint64>(einheiten) : static_cast<quint64>(einheiten);
    return (negativ ? QStringLiteral("-") : QString()) + QString::number(betrag / static_cast<quint64>(skala))
           + QLatin1Char(',') + QString::number(betrag % static_cast<quint64>(skala)).rightJustified(nachkomma, QLatin1Char('0'));
}

// A NULL gives an empty field with no quotes, which stays distinct from an empty text (""). A
// Datum that zuDatum cannot turn into a valid date is also left empty.
QString feld(const QVariant& wert, const Spalte& spalte)
{
    if (wert.isNull())
        return {};
    switch (spalte.art) {
    case Art::Zahl:
        return zahl(Speicherformat::zuEinheiten(wert, spalte.name), spalte.nachkomma);
    case Art::Datum: {
        const QDate tag = Speicherformat::zuDatum(wert);
        return tag.isValid() ? tag.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case Art::Text:
        break;
    }
    return text(wert.toString());
}

// The invoice, position, travel-cost and journal queries select RechnungsNr and RechnungsJahr
// first. tabelleSchreiben relies on that order for the invoice rows when it builds the totals key
// from columns 0 and 1.
QList<Tabelle> tabellen()
{
    const Spalte nr{QStringLiteral("RechnungsNr"), Art::Zahl};
    const Spalte jahr{QStringLiteral("RechnungsJahr"), Art::Zahl};
    // The range is half-open, from the first day up to but excluding the day after the last, so
    // the whole last day is included. It holds exactly two "?" marks.
    const QString imZeitraum = QStringLiteral(" FROM RechnungsKopf k WHERE k.DatumAnlage >= ? AND k.DatumAnlage < ?");
    return {
        {QStringLiteral("rechnungen.csv"), QStringLiteral("Rechnungen"), QStringLiteral("Rechnungen und Gutschriften"),
         QStringLiteral("SELECT k.RechnungsNr, k.RechnungsJahr, k.GutschriftJN, k.DatumAnlage, k.AdressenID, k.KundenNr, "
                        "k.Verarbeitungsstatus, k.Steuerbehandlung, k.MwStSatz, k.Leistungsbeginn, k.Leistungsende, "
                        "k.BezugRechnungsNr, k.BezugRechnungsJahr, k.Buchungsdatum, k.StornoDatum")
             + imZeitraum + QStringLiteral(" ORDER BY k.RechnungsJahr, k.RechnungsNr"),
         {nr, jahr, {QStringLiteral("GutschriftJN"), Art::Zahl}, {QStringLiteral("Rechnungsdatum"), Art::Datum},
          {QStringLiteral("MandantNr"), Art::Zahl}, {QStringLiteral("KundenNr"), Art::Zahl},
          {QStringLiteral("Status"), Art::Zahl}, {QStringLiteral("Steuerbehandlung"), Art::Zahl},
          {QStringLiteral("MwStSatz"), Art::Zahl, 2}, {QStringLiteral("Leistungsbeginn"), Art::Datum},
          {QStringLiteral("Leistungsende"), Art::Datum}, {QStringLiteral("BezugRechnungsNr"), Art::Zahl},
          {QStringLiteral("BezugRechnungsJahr"), Art::Zahl}, {QStringLiteral("Buchungsdatum"), Art::Datum},
          {QStringLiteral("Stornodatum"), Art::Datum}}},
        {QStringLiteral("positionen.csv"), QStringLiteral("Rechnungspositionen"), QStringLiteral("Positionen der Rechnungen"),
         QStringLiteral("SELECT p.RechnungsNr, p.RechnungsJahr, p.Position, p.AnzahlStunden, p.Stundenlohn, p.Tagespauschale, "
                        "p.Rabatt, p.Taetigkeit FROM RechnungsPositionen p JOIN RechnungsKopf k ON k.RechnungsNr = p.RechnungsNr "
                        "AND k.RechnungsJahr = p.RechnungsJahr WHERE k.DatumAnlage >= ? AND k.DatumAnlage < ? "
                        "ORDER BY p.RechnungsJahr, p.RechnungsNr, p.Position"),
         {nr, jahr, {QStringLiteral("Position"), Art::Zahl}, {QStringLiteral("Menge"), Art::Zahl, 3},
          {QStringLiteral("Preis"), Art::Zahl, 2}, {QStringLiteral("Tagespauschale"), Art::Zahl, 2},
          {QStringLiteral("Rabatt"), Art::Zahl, 2}, {QStringLiteral("Taetigkeit"), Art::Text}}},
        {QStringLiteral("fahrtkosten.csv"), QStringLiteral("Fahrtkosten"), QStringLiteral("Fahrtkosten der Rechnungen"),
         QStringLiteral("SELECT f.RechnungsNr, f.RechnungsJahr, f.AnzahlFahrten, f.GefahreneKilometer, f.Kilometerbetrag, "
                        "f.Positionstext FROM Fahrkosten f JOIN RechnungsKopf k ON k.RechnungsNr = f.RechnungsNr "
                        "AND k.RechnungsJahr = f.RechnungsJahr WHERE k.DatumAnlage >= ? AND k.DatumAnlage < ? "
                        "ORDER BY f.RechnungsJahr, f.RechnungsNr"),
         {nr, jahr, {QStringLiteral("AnzahlFahrten"), Art::Zahl}, {QStringLiteral("Kilometer"), Art::Zahl, 3},
          {QStringLiteral("Kilometerbetrag"), Art::Zahl, 2}, {QStringLiteral("Positionstext"), Art::Text}}},
        {QStringLiteral("kunden.csv"), QStringLiteral("Kunden"), QStringLiteral("Kunden"),
         QStringLiteral("SELECT c.KundenNr, c.Name, c.Vorname, c.Strasse, c.plz, c.Ort, l.Laendercode, c.UStIdNr "
                        "FROM Kunden c LEFT JOIN Laender l ON l.LaenderID = c.LaenderID ORDER BY c.KundenNr"),
         {{QStringLiteral("KundenNr"), Art::Zahl}, {QStringLiteral("Name"), Art::Text}, {QStringLiteral("Vorname"), Art::Text},
          {QStringLiteral("Strasse"), Art::Text}, {QStringLiteral("PLZ"), Art::Text}, {QStringLiteral("Ort"), Art::Text},
          {QStringLiteral("Land"), Art::Text}, {QStringLiteral("UStIdNr"), Art::Text}}},
        {QStringLiteral("buchungsjournal.csv"), QStringLiteral("Buchungsjournal"), QStringLiteral("Eingangsrechnungen"),
         QStringLiteral("SELECT RechnungsNr, RechnungsJahr, BelegNr, BelegDatum, WertZustelldatum, ErloeskontoID, "
                        "Verwendungszweck1, Verwendungszweck2, Betrag, MwSt, SollHaben FROM Buchungsjournal "
                        "WHERE BelegDatum >= ? AND BelegDatum < ? ORDER BY RechnungsJahr, RechnungsNr"),
         {nr, jahr, {QStringLiteral("BelegNr"), Art::Text}, {QStringLiteral("Belegdatum"), Art::Datum},
          {QStringLiteral("Wertstellung"), Art::Datum}, {QStringLiteral("ErloeskontoID"), Art::Zahl},
          {QStringLiteral("Verwendungszweck1"), Art::Text}, {QStringLiteral("Verwendungszweck2"), Art::Text},
          {QStringLiteral("Betrag"), Art::Zahl, 2}, {QStringLiteral("MwSt"), Art::Zahl, 2},
          {QStringLiteral("SollHaben"), Art::Text}}},
        {QStringLiteral("pruefkette.csv"), QStringLiteral("Pruefkette"), QStringLiteral("Protokoll der Rechnungsereignisse"),
         QStringLiteral("SELECT Folgenummer, Zeitpunkt, Anwender, Arbeitsplatz, Ereignis, RechnungsNr, RechnungsJahr, Brutto, "
                        "Inhalt, VorherHash, Hash FROM Pruefkette WHERE Zeitpunkt >= ? AND Zeitpunkt < ? ORDER BY Folgenummer"),
         {{QStringLiteral("Folgenummer"), Art::Zahl}, {QStringLiteral("Zeitpunkt"), Art::Text},
          {QStringLiteral("Anwender"), Art::Text}, {QStringLiteral("Arbeitsplatz"), Art::Text},
          {QStringLiteral("Ereignis"), Art::Text}, nr, jahr, {QStringLiteral("Brutto"), Art::Zahl, 2},
          {QStringLiteral("Inhalt"), Art::Text}, {QStringLiteral("VorherHash"), Art::Text}, {QStringLiteral("Hash"), Art::Text}}},
    };
}

// The rows of one table as CSV; the invoices gain their totals as printed.
qint64 tabelleSchreiben(Datenbank& db, const Tabelle& t, const Werte& zeitraum, QList<Spalte>& spalten, const QString& pfad)
{
    // The table is recognised by its name. Only this table gets totals.
    const bool rechnungen = t.name == QLatin1String("Rechnungen");
    QHash<QString, Rechnungssummen> summen;
    if (rechnungen) {
        // The totals use the same period condition and values as the invoice query, so every
        // exported invoice can find its totals.
        summen = RechnungssummenLesen(db, QStringLiteral("k.DatumAnlage >= ? AND k.DatumAnlage < ?"), zeitraum,
                                      Fahrtkosten::WiePapier);
        // These are appended to the caller's copy, so the index written afterwards lists Netto,
        // MwSt and Brutto. t.spalten is unchanged, so the loop below covers only the query's own
        // columns.
        for (const char* name : {"Netto", "MwSt", "Brutto"})
            spalten.append({QString::fromLatin1(name), Art::Zahl, 2});
    }
    Werte werte;
    // Each pair of "?" binds from and the day after again: the joined queries get one pair, and
    // the customer query has none and binds nothing.
    for (qsizetype i = 0; i < t.sql.count(QLatin1Char('?')) / 2; ++i)
        werte << zeitraum;
    QSqlQuery abfrage = db.abfragen(t.sql, werte);
    QByteArray inhalt;
    qint64 zeilen = 0;
    while (abfrage.next()) {
        QStringList felder;
        for (int i = 0; i < t.spalten.size(); ++i)
            felder << feld(abfrage.value(i), t.spalten.at(i));
        if (rechnungen) {
            // The key is "Jahr-Nr" from columns 1 and 0. For a key that is missing, QHash::value
            // returns a default-constructed Rechnungssummen.
            const Rechnungssummen s = summen.value(QStringLiteral("%1-%2").arg(abfrage.value(1).toString(), abfrage.value(0).toString()));
            felder << zahl(s.netto.einheiten(), 2) << zahl(s.mwst.einheiten(), 2) << zahl(s.brutto.einheiten(), 2);
        }
        QString zeile = felder.join(QLatin1Char(';'));
        // Line breaks inside any field become spaces, so each record stays on one line ended by
        // CRLF.
        zeile.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        inhalt += zeile.toUtf8() + "\r\n";
        ++zeilen;
    }
    // The whole file is built in memory and written in one call.
    ExportdateiSchreiben(inhalt, pfad);
    return zeilen;
}

// The validity range is the requested period for every table, including the unfiltered customers.
// Columns are described in the order of spalten, which must match the CSV.
void indexSchreiben(QXmlStreamWriter& xml, const Tabelle& t, const QList<Spalte>& spalten, const QDate& von, const QDate& bis)
{
    xml.writeStartElement(QStringLiteral("Table"));
    xml.writeTextElement(QStringLiteral("URL"), t.datei);
    xml.writeTextElement(QStringLiteral("Name"), t.name);
    xml.writeTextElement(QStringLiteral("Description"), t.beschreibung);
    xml.writeStartElement(QStringLiteral("Validity"));
    xml.writeStartElement(QStringLiteral("Range"));
    xml.writeTextElement(QStringLiteral("From"), von.toString(QStringLiteral("dd.MM.yyyy")));
    xml.writeTextElement(QStringLiteral("To"), bis.toString(QStringLiteral("dd.MM.yyyy")));
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("Format"), QStringLiteral("DD.MM.YYYY"));
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("UTF8"));
    xml.writeTextElement(QStringLiteral("DecimalSymbol"), QStringLiteral(","));
    xml.writeTextElement(QStringLiteral("DigitGroupingSymbol"), QStringLiteral("."));
    xml.writeStartElement(QStringLiteral("VariableLength"));
    xml.writeTextElement(QStringLiteral("ColumnDelimiter"), QStringLiteral(";"));
    xml.writeTextElement(QStringLiteral("TextEncapsulator"), QStringLiteral("\""));
    for (const Spalte& s : spalten) {
        xml.writeStartElement(QStringLiteral("VariableColumn"));
        xml.writeTextElement(QStringLiteral("Name"), s.name);
        if (s.art == Art::Zahl) {
            xml.writeStartElement(QStringLiteral("Numeric"));
            // Only columns with decimals get Accuracy; an integer column gets an empty Numeric.
            if (s.nachkomma > 0)
                xml.writeTextElement(QStringLiteral("Accuracy"), QString::number(s.nachkomma));
            xml.writeEndElement();
        } else if (s.art == Art::Datum) {
            xml.writeStartElement(QStringLiteral("Date"));
            xml.writeTextElement(QStringLiteral("Format"), QStringLiteral("DD.MM.YYYY"));
            xml.writeEndElement();
        } else {
            xml.writeEmptyElement(QStringLiteral("AlphaNumeric"));
        }
        xml.writeEndElement();
    }
    // Closes VariableLength, then the Table element.
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

Ergebnis Exportieren(Datenbank& db, const QDate& von, const QDate& bis, const QString& ordner)
{
    // bis equal to von is accepted and exports a single day.
    if (!von.isValid() || !bis.isValid() || bis < von)
        throw Abgelehnt(QStringLiteral("Der Zeitraum ist ungültig."));
    if (!QDir().mkpath(ordner))
        throw Abgelehnt(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(ordner)));
    // bis plus one day is the exclusive upper bound that every "?" pair uses as its second value.
    const Werte zeitraum{Speicherformat::datumText(von), Speicherformat::datumText(bis.addDays(1))};
    QByteArray index;
    // The index exists only in memory until every table is written. If a query or a file write
    // throws, no index.xml is written, but CSV files written before the failure stay in the
    // folder.
    QXmlStreamWriter xml(&index);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE DataSet SYSTEM \"gdpdu-01-08-2002.dtd\">"));
    xml.writeStartElement(QStringLiteral("DataSet"));
    xml.writeTextElement(QStringLiteral("Version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("DataSupplier"));
    xml.writeTextElement(QStringLiteral("Name"), QStringLiteral("Torvanis 2004"));
    xml.writeTextElement(QStringLiteral("Location"), QDir::toNativeSeparators(db.pfad()));
    xml.writeTextElement(QStringLiteral("Comment"), QStringLiteral("Rechnungen, Buchungsjournal und Prüfkette"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Media"));
    xml.writeTextElement(QStringLiteral("Name"), QStringLiteral("Datenträger 1"));
    Ergebnis ergebnis;
    for (const Tabelle& t : tabellen()) {
        // A copy, so the extra invoice columns do not alter the list that tabellen() returns.
        QList<Spalte> spalten = t.spalten;
        ergebnis.zeilen += tabelleSchreiben(db, t, zeitraum, spalten, QDir(ordner).filePath(t.datei));
        indexSchreiben(xml, t, spalten, von, bis);
        ++ergebnis.tabellen;
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // Written after the loop, so the index only ever describes CSV files that were all written in
    // this run.
    ExportdateiSchreiben(index, QDir(ordner).filePath(QStringLiteral("index.xml")));
    return ergebnis;
}

} // namespace Pruefungsexport
