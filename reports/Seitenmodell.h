#pragma once

#include "Berichtslayout.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QFont;

// What a report puts on its pages, in twips from the paper's top left corner:
// single text lines, lines, (rounded) rectangles and pictures. Tests read it;
// the painter draws it on PDF, printer and preview alike.
struct Seitenelement {
    enum class Art { Text, Linie, Rechteck, Bild };
    Art art = Art::Text;
    QString name;  // the layout element it comes from
    QRect box;
    QString text;  // one line, drawn as plain text
    Schrift schrift;
    Ausrichtung ausrichtung = Ausrichtung::Links;
    QColor farbe = Qt::black;
    QColor hintergrund;  // rectangles: fill, invalid for none
    bool rahmen = false;
    bool abgerundet = false;
    bool seitenzahl = false;  // a label whose %p/%P are filled in at the end
    QImage bild;
};

struct Berichtsseite {
    QList<Seitenelement> elemente;
    QStringList texte() const;  // the text lines in drawing order
    QString gesamttext() const;  // the lines joined by "\n"
};

struct Seitenmodell {
    QString name;  // the document's name (Dokumentname); PDF title and print job
    QSize papier;  // twips
    QList<Berichtsseite> seiten;
};

// The font of a text in twips (one pixel per twip), the same on every device.
QFont SchriftInTwips(const Schrift& schrift);
