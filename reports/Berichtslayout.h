#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <exception>

// A report layout as data: page, saved query with its parameters and group
// columns, and named sections of named elements placed in twips. The built-in
// layouts are resources (:/berichte/<name>.json); a file of the same name in
// the program folder's "Berichte" replaces one.

// What the INTEGER units of a column mean (data/Festkomma.h).
enum class Einheit { Keine, Betrag, Menge, Prozent };
enum class Elementart { Bezeichnung, Feld, Linie, Rechteck, Bild };
enum class Ausrichtung { Links, Mitte, Rechts };
enum class Summenart { Keine, Gruppe, Bericht };
enum class Abschnittsart { Berichtskopf, Seitenkopf, Gruppenkopf, Detail, Gruppenfuss, Seitenfuss, Berichtsfuss };

struct Schrift {
    QString familie;
    double groesse = 9;  // points
    bool fett = false;
    bool kursiv = false;
};

struct Layoutelement {
    QString name;
    Elementart art = Elementart::Bezeichnung;
    QString text;    // a label's text; "%p" and "%P" are page number and count
    QString feld;    // the column of a field
    Einheit einheit = Einheit::Keine;
    QString format;
    QRect box;       // twips from the section's top left corner
    Ausrichtung ausrichtung = Ausrichtung::Links;
    bool kannWachsen = false;
    bool rahmen = false;
    bool abgerundet = false;
    QColor farbe = Qt::black;
    QColor hintergrund;  // invalid: transparent
    Schrift schrift;
    bool sichtbar = true;
    Summenart summe = Summenart::Keine;
};

struct Layoutabschnitt {
    QString name;
    Abschnittsart art = Abschnittsart::Detail;
    int hoehe = 0;
    bool sichtbar = true;
    // Ends below the lowest piece it shows (keeping its bottom margin), so
    // hidden elements and missing pictures at its foot leave no room.
    bool schrumpft = false;
    QList<Layoutelement> elemente;
};

struct Berichtslayout {
    QString name;
    QString datei;  // where it was read from, for messages
    QSize seite;    // twips
    QMargins raender;
    QString abfrage;
    // "zeilen": "Aufrufer": the caller hands in the rows (a document read
    // from a file, not from the database); such a layout has no query.
    bool zeilenVomAufrufer = false;
    // Parameter of the saved query and the selection value it takes
    // (RechnungsNr, Jahr, Monat, Anwender, Mandant, MahnstufeID).
    QList<QPair<QString, QString>> parameter;
    QStringList gruppenspalten;  // one group level; empty: none
    QList<Layoutabschnitt> abschnitte;

    const Layoutabschnitt* abschnitt(Abschnittsart art) const;
    int breite() const { return seite.width() - raender.left() - raender.right(); }
};

// A layout that cannot be used: which file, and what is wrong with it.
class Layoutfehler : public std::exception
{
public:
    Layoutfehler(QString datei, QString grund);
    const QString& datei() const { return m_datei; }
    const QString& grund() const { return m_grund; }
    // The message the user sees.
    QString meldung() const;
    const char* what() const noexcept override { return "Layoutfehler"; }

private:
    QString m_datei;
    QString m_grund;
};

// The layout of a report: the program folder's Berichte/<name>.json when it
// exists, else the built-in one. Throws Layoutfehler, never falls back.
Berichtslayout LayoutLaden(const QString& bericht);
// Reads and checks a layout text; `datei` names it in errors.
Berichtslayout LayoutLesen(const QByteArray& inhalt, const QString& datei);
// The names of the built-in layouts.
QStringList EingebauteLayouts();
