/*
 * Lays out a report into pages. Setzer walks the rows in order, builds each section as an
 * Abschnittsbild (pieces relative to the section top, with grown text pushing later elements down)
 * and places it at the current position. When a section does not fit, Setzer starts a new page or
 * cuts the section. Group and report sums build up per row before the detail section is drawn;
 * group footers show the group's sums before they are reset. Page footers are added when a page is
 * closed, and page numbers are filled in after the last page, once the count is known.
 */
#include "Berichtssatz.h"

#include "Berichtsformat.h"
#include "Speicherformat.h"

#include <QFontMetricsF>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

// Case-insensitive; -1 when the rows have no such column.
int Berichtsdaten::spalte(const QString& name) const
{
    for (qsizetype i = 0; i < spalten.size(); ++i)
        if (spalten[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// Returns an invalid QVariant for a row out of range or an unknown column.
QVariant Berichtsdaten::wert(int zeile, const QString& name) const
{
    const int index = spalte(name);
    if (zeile < 0 || zeile >= zeilen.size() || index < 0)
        return {};
    return zeilen[zeile].value(index);
}

namespace {

// A section laid out on its own: its pieces relative to its top, and its height.
struct Abschnittsbild {
    QList<Seitenelement> teile;
    int hoehe = 0;
};

// Also the tolerance within which element tops count as one line in Setzer::bild.
constexpr int EineZeile = 15;  // twips: one pixel at 96 dpi

int unterkante(const QRect& r)
{
    return r.top() + r.height();
}

// The height of a shrinking section: its lowest piece shown plus the margin
// its layout leaves below its lowest element.
int geschrumpft(const Layoutabschnitt& abschnitt, const QList<Seitenelement>& teile)
{
    int unterstesElement = 0;
    for (const Layoutelement& e : abschnitt.elemente)
        unterstesElement = std::max(unterstesElement, unterkante(e.box));
    int unterstesTeil = 0;
    for (const Seitenelement& t : teile)
        unterstesTeil = std::max(unterstesTeil, unterkante(t.box));
    return unterstesTeil + abschnitt.hoehe - unterstesElement;
}

struct Textmass {
    QFont schrift;
    QFontMetricsF metrik;
    int zeilenhoehe;
};

// Fonts and metrics are cached per family, size, bold and italic, because every text element of
// every row needs them. The line height is rounded up to whole twips, so line stacking stays in
// integers.
const Textmass& textmass(const Schrift& schrift)
{
    static QHash<QString, Textmass> lager;
    const QString schluessel = QStringLiteral("%1|%2|%3|%4").arg(schrift.familie).arg(schrift.groesse).arg(schrift.fett).arg(schrift.kursiv);
    auto it = lager.find(schluessel);
    if (it == lager.end()) {
        const QFont font = SchriftInTwips(schrift);
        const QFontMetricsF metrik(font);
        it = lager.insert(schluessel, Textmass{font, metrik, static_cast<int>(std::ceil(metrik.lineSpacing()))});
    }
    return *it;
}

// The lines of a text within a width; paragraphs at line breaks, words
// wrapped, a word wider than the line broken anywhere.
QStringList umbrechen(const QString& text, const Textmass& mass, int breite)
{
    QStringList zeilen;
    QString rein = text;
    rein.remove(QLatin1Char('\r'));
    for (const QString& absatz : rein.split(QLatin1Char('\n'))) {
        if (mass.metrik.horizontalAdvance(absatz) <= breite) {
            zeilen << absatz;
            continue;
        }
        QTextLayout satz(absatz, mass.schrift);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        satz.setTextOption(option);
        satz.beginLayout();
        for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
            zeile.setLineWidth(breite);
            QString teil = absatz.mid(zeile.textStart(), zeile.textLength());
            while (!teil.isEmpty() && teil.back().isSpace())
                teil.chop(1);
            zeilen << teil;
        }
        satz.endLayout();
    }
    return zeilen;
}

// Keeps references to layout, rows and run-time values; these must outlive it, which holds because
// BerichtSetzen creates it for one call.
class Setzer
{
public:
    Setzer(const Berichtslayout& layout, const Berichtsdaten& daten, const Laufzeitwerte& werte)
        : m_layout(layout), m_daten(daten), m_werte(werte)
    {
    }

    Seitenmodell setzen();

private:
    void spaltenPruefen() const;
    bool sichtbar(const QString& name, bool vorgabe) const { return m_werte.sichtbar.value(name, vorgabe); }
    QString inhalt(const Layoutelement& e, int zeile) const;
    void summieren(int zeile);
    Abschnittsbild bild(Abschnittsart art, int zeile) const;
    void elementSetzen(const Layoutelement& e, int zeile, int verschiebung, Abschnittsbild& ziel, int& hoehe) const;
    void ausgeben(Abschnittsart art, int zeile);
    void ausgeben(Abschnittsbild bild);
    void platzieren(const Abschnittsbild& bild, int y);
    void seiteBeginnen(bool mitKopf);
    void seiteAbschliessen();
    void seitenzahlenEinsetzen();

    const Berichtslayout& m_layout;
    const Berichtsdaten& m_daten;
    const Laufzeitwerte& m_werte;
    Seitenmodell m_modell;
    // Keyed by lower-case column name; cleared at each group change.
    QHash<QString, qint64> m_gruppensummen;
    QHash<QString, qint64> m_berichtssummen;
    // Lower-case columns of all elements that show a sum, each listed once.
    QStringList m_summenspalten;
    int m_zeile = 0;      // the row page header and footer show
    int m_y = 0;          // next free position on the page
    int m_unten = 0;      // where the page footer begins
    // y where the content of the current page starts (below the page header); m_y at this value
    // means nothing has been placed on the page yet.
    int m_seitenAnfang = 0;
    int m_frischerPlatz = 0;  // room below the page header of a new page
};

QString Setzer::inhalt(const Layoutelement& e, int zeile) const
{
    // A label shows the run-time text stored under its element name when there is one, otherwise
    // the layout text.
    if (e.art == Elementart::Bezeichnung)
        return m_werte.texte.value(e.name, e.text);
    if (e.summe != Summenart::Keine) {
        const auto& summen = e.summe == Summenart::Gruppe ? m_gruppensummen : m_berichtssummen;
        // Sums are read with the lower-cased column name, matching the keys summieren uses.
        return FeldFormatieren(QVariant(summen.value(e.feld.toLower())), e.format, e.einheit);
    }
    return FeldFormatieren(m_daten.wert(zeile, e.feld), e.format, e.einheit, e.feld);
}

void Setzer::summieren(int zeile)
{
    for (const QString& spalte : std::as_const(m_summenspalten)) {
        // Converts the value to integer units so sums add exactly; the lookup ignores the case of
        // the column name.
        const qint64 wert = Speicherformat::zuEinheiten(m_daten.wert(zeile, spalte), spalte);
        m_gruppensummen[spalte] += wert;
        m_berichtssummen[spalte] += wert;
    }
}

// Appends the pieces of one element, shifted down by `verschiebung`, and returns in `hoehe` the
// height it takes: the box height, or more for grown text.
void Setzer::elementSetzen(const Layoutelement& e, int zeile, int verschiebung, Abschnittsbild& ziel, int& hoehe) const
{
    Seitenelement teil;
    teil.name = e.name;
    teil.box = e.box.translated(0, verschiebung);
    teil.farbe = e.farbe;
    teil.hintergrund = e.hintergrund;
    teil.rahmen = e.rahmen;
    teil.abgerundet = e.abgerundet;
    hoehe = e.box.height();
    switch (e.art) {
    case Elementart::Linie:
        teil.art = Seitenelement::Art::Linie;
        ziel.teile << teil;
        return;
    case Elementart::Rechteck:
        teil.art = Seitenelement::Art::Rechteck;
        // A rectangle element is always drawn with a frame.
        teil.rahmen = true;
        ziel.teile << teil;
        return;
    case Elementart::Bild:
        teil.art = Seitenelement::Art::Bild;
        // A picture appears only when the run-time values hold one under the element's name;
        // otherwise no piece is added, so a shrinking section can end above it.
        teil.bild = m_werte.bilder.value(e.name);
        if (!teil.bild.isNull())
            ziel.teile << teil;
        return;
    case Elementart::Bezeichnung:
    case Elementart::Feld:
        break;
    }
    const Textmass& mass = textmass(e.schrift);
    const QString text = inhalt(e, zeile);
    QStringList zeilen;
    if (e.kannWachsen) {
        zeilen = umbrechen(text, mass, e.box.width());
        // A growing element never gets smaller than its box. Example: 4 lines at 220 twips in a
        // 600 box give 880.
        hoehe = std::max(hoehe, static_cast<int>(zeilen.size()) * mass.zeilenhoehe);
    } else {
        // A fixed box keeps its lines unbroken and shows as many as fit.
        zeilen = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        // At least one line even when the box is lower than a line.
        zeilen = zeilen.mid(0, std::max(1, e.box.height() / mass.zeilenhoehe));
    }
    // The frame or background is added before the text so the text is drawn over it, and it covers
    // the grown height.
    if (e.rahmen || e.hintergrund.isValid()) {
        Seitenelement rahmen = teil;
        rahmen.art = Seitenelement::Art::Rechteck;
        rahmen.box.setHeight(hoehe);
        ziel.teile << rahmen;
    }
    teil.art = Seitenelement::Art::Text;
    teil.schrift = e.schrift;
    teil.ausrichtung = e.ausrichtung;
    teil.hintergrund = QColor();
    teil.rahmen = false;
    // Only labels are marked; seitenzahlenEinsetzen replaces the placeholders after the last page.
    teil.seitenzahl = e.art == Elementart::Bezeichnung && (text.contains(QLatin1String("%p")) || text.contains(QLatin1String("%P")));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        teil.text = zeilen[i];
        // One piece per line, each one line high, so a page cut can fall between lines. Empty
        // lines still take their space but add no piece.
        teil.box = QRect(e.box.left(), e.box.top() + verschiebung + static_cast<int>(i) * mass.zeilenhoehe, e.box.width(),
                         mass.zeilenhoehe);
        if (!teil.text.isEmpty())
            ziel.teile << teil;
    }
}

// Elements in order of their top; what starts below a grown or moved element
// and overlaps it sideways moves down by as much.
Abschnittsbild Setzer::bild(Abschnittsart art, int zeile) const
{
    // Returns an empty image of height 0 when the section is missing or hidden at run time.
    Abschnittsbild ergebnis;
    const Layoutabschnitt* abschnitt = m_layout.abschnitt(art);
    if (!abschnitt || !sichtbar(abschnitt->name, abschnitt->sichtbar))
        return ergebnis;
    QList<const Layoutelement*> elemente;
    for (const Layoutelement& e : abschnitt->elemente)
        if (sichtbar(e.name, e.sichtbar))
            elemente << &e;
    // stable_sort keeps the layout order of elements with the same top.
    std::stable_sort(elemente.begin(), elemente.end(),
                     [](const Layoutelement* a, const Layoutelement* b) { return a->box.top() < b->box.top(); });

    struct Schieber {
        QRect ursprung;
        int weg;
    };
    QList<Schieber> schieber;
    int alteUnterkante = 0;
    int neueUnterkante = 0;
    // An element is pushed by the largest shift of any earlier grown or moved element that ended
    // above it in the layout and overlaps it horizontally.
    const auto schub = [&](const Layoutelement* e) {
        int verschiebung = 0;
        for (const Schieber& s : std::as_const(schieber))
            if (unterkante(s.ursprung) <= e->box.top() && e->box.left() < s.ursprung.left() + s.ursprung.width()
                && s.ursprung.left() < e->box.left() + e->box.width())
                verschiebung = std::max(verschiebung, s.weg);
        return verschiebung;
    };
    // Elements that start on one line (within a pixel) stay on one line: they move together.
    for (qsizetype anfang = 0; anfang < elemente.size();) {
        qsizetype ende = anfang;
        int verschiebung = 0;
        // Takes all elements whose tops are within EineZeile of the group's first element, and the
        // largest push among them.
        for (; ende < elemente.size() && elemente[ende]->box.top() - elemente[anfang]->box.top() <= EineZeile; ++ende)
            verschiebung = std::max(verschiebung, schub(elemente[ende]));
        QList<Schieber> neue;
        for (qsizetype i = anfang; i < ende; ++i) {
            const Layoutelement* e = elemente[i];
            int hoehe = 0;
            elementSetzen(*e, zeile, verschiebung, ergebnis, hoehe);
            // Example: a box at top 100, height 200, growing to 500 gives weg 300; an element at
            // top 400 below it then moves to 700. A moved element with no growth still pushes with
            // weg equal to its shift, so shifts carry down a chain.
            const int weg = verschiebung + hoehe - e->box.height();
            if (weg > 0)
                neue << Schieber{e->box, weg};
            alteUnterkante = std::max(alteUnterkante, unterkante(e->box));
            neueUnterkante = std::max(neueUnterkante, unterkante(e->box) + weg);
        }
        schieber << neue;
        anfang = ende;
    }
    // Grows by the largest increase of any element bottom. In the example above, bottoms 500 and
    // 300 become 800 and 600, so a 600-high section becomes 900.
    ergebnis.hoehe = abschnitt->hoehe + std::max(0, neueUnterkante - alteUnterkante);
    if (abschnitt->schrumpft)
        ergebnis.hoehe = std::min(ergebnis.hoehe, geschrumpft(*abschnitt, ergebnis.teile));
    return ergebnis;
}

void Setzer::platzieren(const Abschnittsbild& bild, int y)
{
    // Always adds to the last page, so a page must have been begun; the left margin is added here.
    Berichtsseite& seite = m_modell.seiten.last();
    for (Seitenelement teil : bild.teile) {
        teil.box.translate(m_layout.raender.left(), y);
        seite.elemente << teil;
    }
}

void Setzer::ausgeben(Abschnittsart art, int zeile)
{
    ausgeben(bild(art, zeile));
}

// Places a section at the current position; one that does not fit goes to the
// next page, one taller than a page is cut between its lines.
void Setzer::ausgeben(Abschnittsbild rest)
{
    while (true) {
        const int platz = m_unten - m_y;
        // Fits as it is, or there is no room even on an empty page; placing it then avoids an
        // endless loop of new pages.
        if (rest.hoehe <= platz || (platz <= 0 && m_y <= m_seitenAnfang)) {
            platzieren(rest, m_y);
            m_y += rest.hoehe;
            return;
        }
        // A section that would fit a fresh page is moved there whole instead of being cut.
        if (m_y > m_seitenAnfang && rest.hoehe <= m_frischerPlatz) {
            seiteAbschliessen();
            seiteBeginnen(true);
            continue;
        }
        int schnitt = platz;
        // Moves the cut up above any non-rectangle piece that crosses it, repeating until no piece
        // crosses it. Example: room 1000 and a line at 900–1080 give 900; another piece at 850–950
        // then gives 850. Rectangles are split instead.
        for (bool geaendert = true; geaendert;) {
            geaendert = false;
            for (const Seitenelement& t : std::as_const(rest.teile))
                if (t.art != Seitenelement::Art::Rechteck && t.box.top() < schnitt && unterkante(t.box) > schnitt) {
                    schnitt = t.box.top();
                    geaendert = true;
                }
        }
        // No line fits above the cut: start a new page if this one has content; on an empty page
        // cut at the room left.
        if (schnitt <= 0) {
            if (m_y > m_seitenAnfang) {
                seiteAbschliessen();
                seiteBeginnen(true);
                continue;
            }
            schnitt = platz;
        }
        Abschnittsbild oben;
        Abschnittsbild unten;
        oben.hoehe = schnitt;
        unten.hoehe = rest.hoehe - schnitt;
        for (const Seitenelement& t : std::as_const(rest.teile)) {
            if (t.box.top() < schnitt) {
                Seitenelement teil = t;
                if (t.art == Seitenelement::Art::Rechteck)
                    teil.box.setHeight(std::min(t.box.height(), schnitt - t.box.top()));
                oben.teile << teil;
            }
            if (unterkante(t.box) > schnitt && (t.art == Seitenelement::Art::Rechteck || t.box.top() >= schnitt)) {
                Seitenelement teil = t;
                const int anfang = std::max(t.box.top(), schnitt);
                // The lower part is moved so the cut becomes its top, e.g. a piece at 1200 with
                // the cut at 850 lands at 350.
                teil.box = QRect(t.box.left(), anfang - schnitt, t.box.width(), unterkante(t.box) - anfang);
                unten.teile << teil;
            } else if (t.box.top() >= schnitt) {
                Seitenelement teil = t;
                teil.box.translate(0, -schnitt);
                unten.teile << teil;
            }
        }
        platzieren(oben, m_y);
        seiteAbschliessen();
        seiteBeginnen(true);
        // The remainder goes through the loop again on the new page, where it may be cut again.
        rest = unten;
    }
}

void Setzer::seiteBeginnen(bool mitKopf)
{
    // Page content starts at the top margin; with a header, it starts below the header.
    m_modell.seiten.append(Berichtsseite());
    m_y = m_layout.raender.top();
    m_seitenAnfang = m_y;
    if (mitKopf) {
        // The header shows the current row, so values taken from the rows follow the row that
        // opened the page.
        const Abschnittsbild kopf = bild(Abschnittsart::Seitenkopf, m_zeile);
        platzieren(kopf, m_y);
        m_y += kopf.hoehe;
        m_seitenAnfang = m_y;
    }
}

void Setzer::seiteAbschliessen()
{
    const Abschnittsbild fuss = bild(Abschnittsart::Seitenfuss, m_zeile);
    // Bottom aligned above the bottom margin, below whatever the page holds.
    platzieren(fuss, m_layout.seite.height() - m_layout.raender.bottom() - fuss.hoehe);
}

void Setzer::seitenzahlenEinsetzen()
{
    const QString anzahl = QString::number(m_modell.seiten.size());
    for (qsizetype s = 0; s < m_modell.seiten.size(); ++s)
        for (Seitenelement& teil : m_modell.seiten[s].elemente)
            if (teil.seitenzahl) {
                // Example: on the second of three pages "%p / %P" becomes "2 / 3".
                teil.text.replace(QLatin1String("%p"), QString::number(s + 1));
                teil.text.replace(QLatin1String("%P"), anzahl);
            }
}

void Setzer::spaltenPruefen() const
{
    // All sections are checked, hidden ones too, so a missing column is reported before any page
    // is laid out.
    for (const Layoutabschnitt& a : m_layout.abschnitte)
        for (const Layoutelement& e : a.elemente)
            if (e.art == Elementart::Feld && m_daten.spalte(e.feld) < 0)
                throw Layoutfehler(m_layout.datei, QStringLiteral("Feld \"%1\": unbekannte Spalte \"%2\"").arg(e.name, e.feld));
    for (const QString& spalte : m_layout.gruppenspalten)
        if (m_daten.spalte(spalte) < 0)
            throw Layoutfehler(m_layout.datei, QStringLiteral("unbekannte Gruppenspalte \"%1\"").arg(spalte));
}

Seitenmodell Setzer::setzen()
{
    spaltenPruefen();
    for (const Layoutabschnitt& a : m_layout.abschnitte)
        for (const Layoutelement& e : a.elemente)
            if (e.summe != Summenart::Keine && !m_summenspalten.contains(e.feld.toLower()))
                m_summenspalten << e.feld.toLower();
    QList<int> gruppenspalten;
    for (const QString& spalte : m_layout.gruppenspalten)
        gruppenspalten << m_daten.spalte(spalte);
    const auto gruppe = [&](int zeile) {
        QVariantList schluessel;
        for (int s : std::as_const(gruppenspalten))
            schluessel << m_daten.zeilen[zeile].value(s);
        return schluessel;
    };

    m_modell.papier = m_layout.seite;
    // The space for the footer is reserved with its height for the first row; the page header
    // height for the first row sets the room a fresh page offers.
    const int fussHoehe = bild(Abschnittsart::Seitenfuss, 0).hoehe;
    m_unten = m_layout.seite.height() - m_layout.raender.bottom() - fussHoehe;
    m_frischerPlatz = m_unten - m_layout.raender.top() - bild(Abschnittsart::Seitenkopf, 0).hoehe;

    // The first page starts without a header because the report header comes first; the page
    // header follows it.
    seiteBeginnen(false);
    ausgeben(Abschnittsart::Berichtskopf, 0);
    ausgeben(Abschnittsart::Seitenkopf, 0);
    const int anzahl = static_cast<int>(m_daten.zeilen.size());
    const bool gruppiert = !gruppenspalten.isEmpty();
    for (int z = 0; z < anzahl; ++z) {
        m_zeile = z;
        // A group starts at the first row and wherever the key formed by the group column values
        // differs from the previous row's.
        if (gruppiert && (z == 0 || gruppe(z) != gruppe(z - 1))) {
            if (z > 0)
                ausgeben(Abschnittsart::Gruppenfuss, z - 1);
            m_gruppensummen.clear();
            ausgeben(Abschnittsart::Gruppenkopf, z);
        }
        // Sums are added before the detail section, so sums placed in a detail section include the
        // current row.
        summieren(z);
        ausgeben(Abschnittsart::Detail, z);
    }
    // With no rows, the report footer gets row 0, whose values are invalid.
    const int letzte = std::max(0, anzahl - 1);
    if (gruppiert && anzahl > 0)
        ausgeben(Abschnittsart::Gruppenfuss, letzte);
    ausgeben(Abschnittsart::Berichtsfuss, letzte);
    // Closes the last page with its footer; page numbers can only be filled in after that.
    seiteAbschliessen();
    seitenzahlenEinsetzen();
    return m_modell;
}

} // namespace

QStringList Berichtsseite::texte() const
{
    QStringList ergebnis;
    // Text pieces in the order they were placed on the page.
    for (const Seitenelement& teil : elemente)
        if (teil.art == Seitenelement::Art::Text)
            ergebnis << teil.text;
    return ergebnis;
}

QString Berichtsseite::gesamttext() const
{
    return texte().join(QLatin1Char('\n'));
}

QFont SchriftInTwips(const Schrift& schrift)
{
    // The font substitutions are registered once, on the first call.
    static const bool ersatzEingetragen = [] {
        // The layouts name Windows fonts; metric-compatible free ones stand in.
        QFont::insertSubstitution(QStringLiteral("Trebuchet MS"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
        return true;
    }();
    Q_UNUSED(ersatzEingetragen);
    QFont font(schrift.familie);
    // One point is 20 twips and the painter works in twips, so the pixel size is points × 20, e.g.
    // 9 pt gives 180; the minimum is 1. No hinting keeps text widths the same on screen, printer
    // and PDF.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(schrift.groesse * 20))));
    font.setBold(schrift.fett);
    font.setItalic(schrift.kursiv);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Seitenmodell BerichtSetzen(const Berichtslayout& layout, const Berichtsdaten& daten, const Laufzeitwerte& werte)
{
    return Setzer(layout, daten, werte).setzen();
}
