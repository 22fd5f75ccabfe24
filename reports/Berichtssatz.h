#pragma once

#include "Berichtslayout.h"
#include "Seitenmodell.h"

#include <QHash>
#include <QImage>
#include <QVariantList>

// The rows of a report's saved query, read once.
struct Berichtsdaten {
    QStringList spalten;
    QList<QVariantList> zeilen;
    // Index of a column ignoring case, -1 when missing.
    int spalte(const QString& name) const;
    QVariant wert(int zeile, const QString& name) const;
};

// What the report start sets before output: texts and pictures of elements,
// visibility of elements and sections, all by name.
struct Laufzeitwerte {
    QHash<QString, QString> texte;
    QHash<QString, bool> sichtbar;
    QHash<QString, QImage> bilder;
};

// Lays the rows out on pages: report header once, page header and footer on
// every page, group header and footer at each change of the group columns,
// one detail per row, sums in exact units, "%p"/"%P", growing texts that push
// what lies below them and continue on the next page. Throws Layoutfehler when
// a field names a column the rows do not have.
Seitenmodell BerichtSetzen(const Berichtslayout& layout, const Berichtsdaten& daten, const Laufzeitwerte& werte);
