/*
 * Turns the JSON text of a report layout into a Berichtslayout and rejects anything it cannot use
 * by throwing Layoutfehler with the file and the reason. LayoutLesen reads the page, query,
 * parameters and group columns, then each section with its elements. Words for kinds, units,
 * alignments and sums are matched against fixed tables, and each element box is checked against
 * its section and the printable width. The required sections are checked last. LayoutLaden picks
 * the file (program folder first, else resource), reads it through LayoutLesen and requires the
 * stored report name to match the requested one.
 */
#include "Berichtslayout.h"

#include "Programmordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Resource prefix of the built-in layouts; LayoutLaden falls back to it and EingebauteLayouts
// lists it.
const QString Ressourcenordner = QStringLiteral(":/berichte/");

template <typename E>
struct Wortliste {
    const char* wort;
    E wert;
};

// Case-insensitive linear search of the table; a word not found throws, naming the kind `was` and
// the word. A missing JSON key reads as an empty string, so it matches a table's "" entry when the
// table has one and otherwise throws.
template <typename E, std::size_t N>
E wortLesen(const Wortliste<E> (&liste)[N], const QString& wort, const QString& datei, const QString& was)
{
    for (const auto& eintrag : liste)
        if (wort.compare(QLatin1String(eintrag.wort), Qt::CaseInsensitive) == 0)
            return eintrag.wert;
    throw Layoutfehler(datei, QStringLiteral("unbekannte %1 \"%2\"").arg(was, wort));
}

// The entries must stay in the order of the enum Abschnittsart, because abschnitteVollstaendig
// looks up a section's word by the enum value as an index.
const Wortliste<Abschnittsart> Abschnittsarten[] = {
    {"Berichtskopf", Abschnittsart::Berichtskopf}, {"Seitenkopf", Abschnittsart::Seitenkopf},
    {"Gruppenkopf", Abschnittsart::Gruppenkopf},   {"Detail", Abschnittsart::Detail},
    {"Gruppenfuss", Abschnittsart::Gruppenfuss},   {"Seitenfuss", Abschnittsart::Seitenfuss},
    {"Berichtsfuss", Abschnittsart::Berichtsfuss},
};
const Wortliste<Elementart> Elementarten[] = {
    {"Bezeichnung", Elementart::Bezeichnung}, {"Feld", Elementart::Feld}, {"Linie", Elementart::Linie},
    {"Rechteck", Elementart::Rechteck},       {"Bild", Elementart::Bild},
};
const Wortliste<Einheit> Einheiten[] = {
    {"", Einheit::Keine}, {"Betrag", Einheit::Betrag}, {"Menge", Einheit::Menge}, {"Prozent", Einheit::Prozent},
};
const Wortliste<Ausrichtung> Ausrichtungen[] = {
    {"", Ausrichtung::Links}, {"links", Ausrichtung::Links}, {"mitte", Ausrichtung::Mitte},
    {"rechts", Ausrichtung::Rechts},
};
const Wortliste<Summenart> Summenarten[] = {
    {"", Summenart::Keine}, {"Gruppe", Summenart::Gruppe}, {"Bericht", Summenart::Bericht},
};
// The only selection values a query parameter may name; any other value is rejected while loading.
const QStringList Auftragswerte = {QStringLiteral("RechnungsNr"), QStringLiteral("Jahr"),
                                   QStringLiteral("Monat"),       QStringLiteral("Anwender"),
                                   QStringLiteral("Mandant"),     QStringLiteral("MahnstufeID")};

// A missing or null key gives the default. Any other value is parsed as a colour string; a
// non-string value reads as an empty string, which gives no valid colour and so throws.
QColor farbeLesen(const QJsonValue& wert, const QColor& vorgabe, const QString& datei)
{
    if (wert.isUndefined() || wert.isNull())
        return vorgabe;
    const QColor farbe = QColor::fromString(wert.toString());
    if (!farbe.isValid())
        throw Layoutfehler(datei, QStringLiteral("ungültige Farbe \"%1\"").arg(wert.toString()));
    return farbe;
}

// Starts from the given font and overrides only the keys present under "schrift"; without that
// object the default comes back unchanged. Elements get the layout's base font as default, so they
// only state what differs.
Schrift schriftLesen(const QJsonObject& o, const Schrift& vorgabe)
{
    Schrift s = vorgabe;
    const QJsonObject j = o.value(QLatin1String("schrift")).toObject();
    s.familie = j.value(QLatin1String("familie")).toString(s.familie);
    s.groesse = j.value(QLatin1String("groesse")).toDouble(s.groesse);
    s.fett = j.value(QLatin1String("fett")).toBool(s.fett);
    s.kursiv = j.value(QLatin1String("kursiv")).toBool(s.kursiv);
    return s;
}

// Needs an array of exactly four numbers: left, top, width, height in twips. Entries that are not
// numbers read as 0.
QRect boxLesen(const QJsonObject& o, const QString& datei, const QString& name)
{
    const QJsonArray box = o.value(QLatin1String("box")).toArray();
    if (box.size() != 4)
        throw Layoutfehler(datei, QStringLiteral("Element \"%1\" ohne Lage (box)").arg(name));
    return QRect(box.at(0).toInt(), box.at(1).toInt(), box.at(2).toInt(), box.at(3).toInt());
}

// Name and kind are required; unit, alignment and sum fall back to their table's "" entry.
// Visibility defaults to true, the other flags to false, the text colour to black and the
// background to invalid (no fill).
Layoutelement elementLesen(const QJsonObject& o, const Schrift& grundschrift, const QString& datei)
{
    Layoutelement e;
    e.name = o.value(QLatin1String("name")).toString();
    if (e.name.isEmpty())
        throw Layoutfehler(datei, QStringLiteral("Element ohne Namen"));
    e.art = wortLesen(Elementarten, o.value(QLatin1String("art")).toString(), datei, QStringLiteral("Elementart"));
    e.text = o.value(QLatin1String("text")).toString();
    e.feld = o.value(QLatin1String("feld")).toString();
    e.einheit = wortLesen(Einheiten, o.value(QLatin1String("einheit")).toString(), datei, QStringLiteral("Einheit"));
    e.format = o.value(QLatin1String("format")).toString();
    e.box = boxLesen(o, datei, e.name);
    e.ausrichtung = wortLesen(Ausrichtungen, o.value(QLatin1String("ausrichtung")).toString(), datei,
                              QStringLiteral("Ausrichtung"));
    e.kannWachsen = o.value(QLatin1String("waechst")).toBool();
    e.rahmen = o.value(QLatin1String("rahmen")).toBool();
    e.abgerundet = o.value(QLatin1String("abgerundet")).toBool();
    e.farbe = farbeLesen(o.value(QLatin1String("farbe")), Qt::black, datei);
    e.hintergrund = farbeLesen(o.value(QLatin1String("hintergrund")), QColor(), datei);
    e.schrift = schriftLesen(o, grundschrift);
    e.sichtbar = o.value(QLatin1String("sichtbar")).toBool(true);
    e.summe = wortLesen(Summenarten, o.value(QLatin1String("summe")).toString(), datei, QStringLiteral("Summe"));
    // A field without a column would have nothing to show, so it is rejected here rather than when
    // the report is laid out.
    if (e.art == Elementart::Feld && e.feld.isEmpty())
        throw Layoutfehler(datei, QStringLiteral("Feld \"%1\" ohne Spalte").arg(e.name));
    return e;
}

// The box must start at or after the section's top left corner and end within the section height
// and the printable width. Example: width 9000, left 8000, box width 1200 gives 9200 > 9000 and
// throws; ending exactly at 9000 is allowed.
void elementPruefen(const Layoutelement& e, const Layoutabschnitt& a, int breite, const QString& datei)
{
    const QRect& b = e.box;
    if (b.left() < 0 || b.top() < 0 || b.width() < 0 || b.height() < 0 || b.left() + b.width() > breite
        || b.top() + b.height() > a.hoehe)
        throw Layoutfehler(datei, QStringLiteral("Element \"%1\" liegt außerhalb von Abschnitt \"%2\" oder der Seite")
                                      .arg(e.name, a.name));
}

Layoutabschnitt abschnittLesen(const QJsonObject& o, const Schrift& grundschrift, int breite, const QString& datei)
{
    Layoutabschnitt a;
    a.name = o.value(QLatin1String("name")).toString();
    a.art = wortLesen(Abschnittsarten, o.value(QLatin1String("art")).toString(), datei, QStringLiteral("Abschnittsart"));
    // The default of -1 makes a missing height fail the check below, while 0 is accepted.
    a.hoehe = o.value(QLatin1String("hoehe")).toInt(-1);
    a.sichtbar = o.value(QLatin1String("sichtbar")).toBool(true);
    a.schrumpft = o.value(QLatin1String("schrumpft")).toBool();
    if (a.name.isEmpty() || a.hoehe < 0)
        throw Layoutfehler(datei, QStringLiteral("Abschnitt ohne Namen oder Höhe"));
    // Each element is checked as soon as it is read, against this section's height and the page
    // width.
    for (const QJsonValue& wert : o.value(QLatin1String("elemente")).toArray()) {
        a.elemente.append(elementLesen(wert.toObject(), grundschrift, datei));
        elementPruefen(a.elemente.last(), a, breite, datei);
    }
    return a;
}

// Report header and footer, page header and footer and the detail section are always required;
// group header and footer only when group columns are set. No kind may appear twice, checked
// pairwise over all sections, including group sections in a layout without groups.
void abschnitteVollstaendig(const Berichtslayout& layout)
{
    QList<Abschnittsart> noetig = {Abschnittsart::Berichtskopf, Abschnittsart::Seitenkopf, Abschnittsart::Detail,
                                   Abschnittsart::Seitenfuss, Abschnittsart::Berichtsfuss};
    if (!layout.gruppenspalten.isEmpty())
        noetig << Abschnittsart::Gruppenkopf << Abschnittsart::Gruppenfuss;
    for (Abschnittsart art : noetig)
        if (!layout.abschnitt(art))
            throw Layoutfehler(layout.datei, QStringLiteral("Abschnitt \"%1\" fehlt")
                                                 .arg(QLatin1String(Abschnittsarten[static_cast<int>(art)].wort)));
    for (qsizetype i = 0; i < layout.abschnitte.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (layout.abschnitte[i].art == layout.abschnitte[j].art)
                throw Layoutfehler(layout.datei, QStringLiteral("Abschnitt \"%1\" doppelt").arg(layout.abschnitte[i].name));
}

} // namespace

// Returns the first section of that kind, or nullptr; the pointer points into `abschnitte` and is
// valid only while that list is unchanged.
const Layoutabschnitt* Berichtslayout::abschnitt(Abschnittsart art) const
{
    for (const Layoutabschnitt& a : abschnitte)
        if (a.art == art)
            return &a;
    return nullptr;
}

Layoutfehler::Layoutfehler(QString datei, QString grund)
    : m_datei(std::move(datei))
    , m_grund(std::move(grund))
{
}

QString Layoutfehler::meldung() const
{
    // File path with native separators, then the reason on its own line.
    return QStringLiteral("Die Berichtsvorlage \"%1\" ist fehlerhaft:\r\n%2").arg(QDir::toNativeSeparators(m_datei), m_grund);
}

Berichtslayout LayoutLesen(const QByteArray& inhalt, const QString& datei)
{
    QJsonParseError fehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(inhalt, &fehler);
    // A document that parses but is an array rather than an object is also rejected; the parser's
    // error text and offset are included.
    if (dokument.isNull() || !dokument.isObject())
        throw Layoutfehler(datei, QStringLiteral("nicht lesbar (%1 bei Zeichen %2)").arg(fehler.errorString()).arg(fehler.offset));
    const QJsonObject o = dokument.object();

    Berichtslayout layout;
    layout.datei = datei;
    layout.name = o.value(QLatin1String("bericht")).toString();
    const QJsonObject seite = o.value(QLatin1String("seite")).toObject();
    // Page size defaults apply only when "seite" lacks a key; all margins default to 0.
    layout.seite = QSize(seite.value(QLatin1String("breite")).toInt(11906), seite.value(QLatin1String("hoehe")).toInt(16838));
    layout.raender = QMargins(seite.value(QLatin1String("links")).toInt(), seite.value(QLatin1String("oben")).toInt(),
                              seite.value(QLatin1String("rechts")).toInt(), seite.value(QLatin1String("unten")).toInt());
    layout.abfrage = o.value(QLatin1String("abfrage")).toString();
    layout.zeilenVomAufrufer = o.value(QLatin1String("zeilen")).toString() == QLatin1String("Aufrufer");
    // A query is required unless the rows come from the caller, and the width left between the
    // margins must be positive, because element boxes are checked against it.
    if (layout.name.isEmpty() || (layout.abfrage.isEmpty() && !layout.zeilenVomAufrufer) || layout.breite() <= 0)
        throw Layoutfehler(datei, QStringLiteral("Bericht, Abfrage oder Seite fehlen"));
    const QJsonObject parameter = o.value(QLatin1String("parameter")).toObject();
    // Each key is the name of a query parameter; its value must be one of Auftragswerte.
    for (auto it = parameter.begin(); it != parameter.end(); ++it) {
        if (!Auftragswerte.contains(it.value().toString()))
            throw Layoutfehler(datei, QStringLiteral("unbekannter Auswahlwert \"%1\"").arg(it.value().toString()));
        layout.parameter.append({it.key(), it.value().toString()});
    }
    for (const QJsonValue& spalte : o.value(QLatin1String("gruppenspalten")).toArray())
        layout.gruppenspalten.append(spalte.toString());

    // The base font for all elements: the built-in default, overridden by a top-level "schrift"
    // object.
    const Schrift grundschrift = schriftLesen(o, Schrift{QStringLiteral("Trebuchet MS"), 9, false, false});
    for (const QJsonValue& wert : o.value(QLatin1String("abschnitte")).toArray())
        layout.abschnitte.append(abschnittLesen(wert.toObject(), grundschrift, layout.breite(), datei));
    // Runs after all sections are read, since it needs the whole list to find missing and doubled
    // kinds.
    abschnitteVollstaendig(layout);
    return layout;
}

// A file in the program folder's "Berichte" replaces the built-in one. A broken replacement throws
// and is never silently swapped for the resource.
Berichtslayout LayoutLaden(const QString& bericht)
{
    const QString dateiname = bericht + QStringLiteral(".json");
    QString pfad = Programmordner::datei(QStringLiteral("Berichte/") + dateiname);
    if (!QFileInfo::exists(pfad))
        pfad = Ressourcenordner + dateiname;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw Layoutfehler(pfad, QStringLiteral("nicht lesbar (%1)").arg(datei.errorString()));
    Berichtslayout layout = LayoutLesen(datei.readAll(), pfad);
    // The name inside the file must match the requested report, ignoring case, so a copied or
    // renamed file is caught.
    if (layout.name.compare(bericht, Qt::CaseInsensitive) != 0)
        throw Layoutfehler(pfad, QStringLiteral("beschreibt \"%1\" statt \"%2\"").arg(layout.name, bericht));
    return layout;
}

// Names sorted by file name, with ".json" removed.
QStringList EingebauteLayouts()
{
    QStringList namen;
    for (const QString& datei : QDir(Ressourcenordner).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        namen << QFileInfo(datei).completeBaseName();
    return namen;
}
