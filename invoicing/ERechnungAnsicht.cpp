/*
 * Turns a parsed received e-invoice into the pages of the report layout rptERechnung. Seiten loads
 * the layout and hands BerichtSetzen two inputs built here: a table of the positions from zeilen,
 * and label texts from werte, keyed by label name. Numbers arrive as XML decimal text or as Betrag
 * and Prozent values and are shown in German form. Parties, dates, taxes, totals and payment
 * details each become one multi-line label text joined with newlines. The model is only read,
 * never changed.
 */
#include "ERechnungAnsicht.h"

#include "Berichtslayout.h"
#include "Berichtssatz.h"
#include "Iban.h"

namespace ERechnungAnsicht {

namespace {

using namespace ERechnungEingang;

// Invalid or null dates give an empty string, so callers can put the result into a line without
// checking the date first.
QString datum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// An XML decimal as written ("1234.5") in German form ("1.234,5").
QString dezimalDeutsch(const QString& text)
{
    // Empty input gives an empty result. The fraction is copied as written, neither rounded nor
    // padded, and text without a dot gets no comma.
    if (text.isEmpty())
        return {};
    const QString ganz = text.section(QLatin1Char('.'), 0, 0);
    const QString bruch = text.section(QLatin1Char('.'), 1);
    QString gruppiert;
    // The sign is split off before grouping so it does not count as a digit. For example
    // "-1234567.00" groups "1234567" into "1.234.567" and gives "-1.234.567,00".
    const bool negativ = ganz.startsWith(QLatin1Char('-'));
    const QString ziffern = negativ ? ganz.mid(1) : ganz;
    for (qsizetype i = 0; i < ziffern.size(); ++i) {
        // (size − i) is the number of digits from position i to the end. A dot goes before
        // position i when that count is a multiple of three and i is not the first position, so
        // seven digits get dots before positions 1 and 4.
        if (i > 0 && (ziffern.size() - i) % 3 == 0)
            gruppiert += QLatin1Char('.');
        gruppiert += ziffern.at(i);
    }
    return (negativ ? QStringLiteral("-") : QString()) + gruppiert + (bruch.isEmpty() ? QString() : QLatin1Char(',') + bruch);
}

QString partei(const Partei& p)
{
    // The party block is built line by line: legal name, then the trading name only when it
    // differs, then the non-empty address lines, the country/postcode/city line, the tax numbers
    // and the contact.
    QStringList zeilen{p.name};
    if (!p.handelsname.isEmpty() && p.handelsname != p.name)
        zeilen << p.handelsname;
    for (const QString& z : {p.anschrift.zeile1, p.anschrift.zeile2, p.anschrift.zeile3})
        if (!z.isEmpty())
            zeilen << z;
    // simplified() collapses the gaps left by empty parts. An address with only a city still gives
    // one tidy line, and an address with none of the three gives no line.
    const QString ort = QStringList{p.anschrift.land, p.anschrift.plz, p.anschrift.ort}.join(QLatin1Char(' ')).simplified();
    if (!ort.isEmpty())
        zeilen << ort;
    if (!p.ustIdNr.isEmpty())
        zeilen << QStringLiteral("USt-IdNr.: ") + p.ustIdNr;
    if (!p.steuernummer.isEmpty())
        zeilen << QStringLiteral("Steuernummer: ") + p.steuernummer;
    const QString kontakt = QStringList{p.kontakt, p.telefon, p.email}.join(QStringLiteral(", "));
    // The joined text always holds the separators. They are removed from a copy to test whether
    // any of the three contact parts is filled.
    if (!QString(kontakt).remove(QStringLiteral(", ")).isEmpty())
        zeilen << QStringLiteral("Kontakt: ") + kontakt;
    return zeilen.join(QLatin1Char('\n'));
}

QString satz(Prozent p)
{
    return p.textKurz() + QStringLiteral(" %");
}

// Builds one row per position in model order, matching the seven column names. Quantity and price
// are XML text passed through dezimalDeutsch; the net amount is already a Betrag. The rate cell
// joins the tax category, a space and the rate with "%".
Berichtsdaten zeilen(const Rechnung& r)
{
    Berichtsdaten daten;
    daten.spalten = {QStringLiteral("Pos"),   QStringLiteral("Bezeichnung"), QStringLiteral("Menge"), QStringLiteral("Einheit"),
                     QStringLiteral("Preis"), QStringLiteral("Satz"),        QStringLiteral("Netto")};
    for (const Position& p : r.positionen)
        daten.zeilen << QVariantList{p.nummer, p.bezeichnung, dezimalDeutsch(p.menge), p.einheit, dezimalDeutsch(p.nettopreis),
                                     p.kategorie + QLatin1Char(' ') + satz(p.satz), p.nettobetrag.text()};
    return daten;
}

// Each key names a label of the layout. Every label gets a text, possibly empty, so the layout
// never keeps text from an earlier invoice.
Laufzeitwerte werte(const Rechnung& r)
{
    Laufzeitwerte w;
    w.texte[QStringLiteral("lblTitel")] = r.gutschrift ? QStringLiteral("Gutschrift") : QStringLiteral("Rechnung");
    w.texte[QStringLiteral("lblNummer")] = QStringLiteral("Nr. %1 vom %2").arg(r.nummer, datum(r.datum));
    w.texte[QStringLiteral("lblVerkaeufer")] = partei(r.verkaeufer);
    w.texte[QStringLiteral("lblKaeufer")] = partei(r.kaeufer);

    QStringList angaben;
    if (r.faellig.isValid())
        angaben << QStringLiteral("Fällig am: ") + datum(r.faellig);
    if (r.lieferdatum.isValid())
        angaben << QStringLiteral("Lieferdatum: ") + datum(r.lieferdatum);
    // The period line is written when either end is known. A missing end stays blank through
    // datum, so an open period ends in "bis " with nothing after it.
    if (r.leistungVon.isValid() || r.leistungBis.isValid())
        angaben << QStringLiteral("Leistungszeitraum: %1 bis %2").arg(datum(r.leistungVon), datum(r.leistungBis));
    if (!r.kaeuferreferenz.isEmpty())
        angaben << QStringLiteral("Käuferreferenz: ") + r.kaeuferreferenz;
    // trimmed() drops the trailing space left when the referenced invoice has no valid date.
    if (!r.bezugRechnung.isEmpty())
        angaben << QStringLiteral("Bezug auf Rechnung: %1 %2").arg(r.bezugRechnung, r.bezugDatum.isValid() ? QStringLiteral("vom ") + datum(r.bezugDatum) : QString()).trimmed();
    // This line is always present: currency, syntax (UBL or CII), whether the XML came out of a
    // PDF, and the document type code.
    angaben << QStringLiteral("Währung: %1; Format: %2%3, Art %4")
                   .arg(r.waehrung, r.syntax == Syntax::Ubl ? QStringLiteral("UBL") : QStringLiteral("CII"),
                        r.ausPdf ? QStringLiteral(" in PDF") : QString(), r.typcode);
    w.texte[QStringLiteral("lblAngaben")] = angaben.join(QLatin1Char('\n'));

    QStringList zuschlaege;
    for (const Zuschlag& z : r.zuschlaege)
        zuschlaege << QStringLiteral("%1: %2 (%3 %4) %5 EUR")
                          .arg(z.istZuschlag ? QStringLiteral("Zuschlag") : QStringLiteral("Abschlag"), z.grund, z.kategorie, satz(z.satz),
                               z.betrag.text());
    w.texte[QStringLiteral("lblZuschlaege")] = zuschlaege.join(QLatin1Char('\n'));

    QStringList steuern;
    for (const Steuer& s : r.steuern)
        steuern << QStringLiteral("%1 %2 auf %3 EUR: %4 EUR%5")
                       .arg(s.kategorie, satz(s.satz), s.basis.text(), s.betrag.text(),
                            s.befreiungsgrund.isEmpty() ? QString() : QStringLiteral(" (") + s.befreiungsgrund + QLatin1Char(')'));
    w.texte[QStringLiteral("lblSteuern")] = steuern.join(QLatin1Char('\n'));

    QStringList texte, betraege;
    // Adds one line to the paired label and amount columns. With immer false a zero amount is
    // skipped in both lists together, so the two columns stay the same length and line up row by
    // row.
    const auto summe = [&](const QString& text, Betrag b, bool immer = true) {
        if (immer || !b.istNull()) {
            texte << text;
            betraege << b.text() + QStringLiteral(" EUR");
        }
    };
    // Totals the format requires are always shown, even at zero. Allowances, charges, prepaid
    // amount and rounding are shown only when they are not zero.
    summe(QStringLiteral("Summe der Positionen"), r.summePositionen);
    summe(QStringLiteral("Abschläge"), r.summeAbschlaege, false);
    summe(QStringLiteral("Zuschläge"), r.summeZuschlaege, false);
    summe(QStringLiteral("Summe ohne Umsatzsteuer"), r.netto);
    summe(QStringLiteral("Umsatzsteuer"), r.steuerbetrag);
    summe(QStringLiteral("Gesamtbetrag"), r.brutto);
    summe(QStringLiteral("Vorausbezahlt"), r.vorausbezahlt, false);
    summe(QStringLiteral("Rundung"), r.rundung, false);
    summe(QStringLiteral("Zahlbetrag"), r.zahlbetrag);
    w.texte[QStringLiteral("lblSummenTexte")] = texte.join(QLatin1Char('\n'));
    w.texte[QStringLiteral("lblSummenWerte")] = betraege.join(QLatin1Char('\n'));

    QStringList zahlung;
    // One line per payment means: its code, then IBAN (grouped), BIC, account holder and
    // reference, each only if present, joined by commas. The payment terms follow as a further
    // line.
    for (const Zahlung& z : r.zahlungen) {
        QStringList teile{QStringLiteral("Zahlungsart %1").arg(z.code)};
        if (!z.iban.isEmpty())
            teile << QStringLiteral("IBAN ") + Iban::gruppiert(z.iban);
        if (!z.bic.isEmpty())
            teile << QStringLiteral("BIC ") + z.bic;
        if (!z.kontoinhaber.isEmpty())
            teile << QStringLiteral("Kontoinhaber ") + z.kontoinhaber;
        if (!z.verwendungszweck.isEmpty())
            teile << QStringLiteral("Verwendungszweck ") + z.verwendungszweck;
        zahlung << teile.join(QStringLiteral(", "));
    }
    if (!r.zahlungsbedingungen.isEmpty())
        zahlung << r.zahlungsbedingungen;
    w.texte[QStringLiteral("lblZahlung")] = zahlung.join(QLatin1Char('\n'));
    w.texte[QStringLiteral("lblBemerkungen")] = r.bemerkungen.join(QLatin1Char('\n'));
    return w;
}

} // namespace

Seitenmodell Seiten(const Rechnung& rechnung)
{
    const Berichtslayout layout = LayoutLaden(Bericht);
    Seitenmodell modell = BerichtSetzen(layout, zeilen(rechnung), werte(rechnung));
    // The name separates credit note from invoice by the model's gutschrift flag, which ublLesen
    // and ciiLesen set from the root form or the type code.
    modell.name = (rechnung.gutschrift ? QStringLiteral("Eingangsgutschrift %1") : QStringLiteral("Eingangsrechnung %1"))
                      .arg(rechnung.nummer);
    return modell;
}

} // namespace ERechnungAnsicht
