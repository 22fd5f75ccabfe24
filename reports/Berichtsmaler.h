#pragma once

#include "Seitenmodell.h"

#include <QString>

class QIODevice;
class QPagedPaintDevice;
class QPainter;

// Draws one page of the model; the painter's coordinates are twips.
void SeiteZeichnen(QPainter& painter, const Berichtsseite& seite);

// Draws the pages `kopien` times onto a PDF writer or printer, one page of
// the device per page of the model. False when the device refuses.
bool SeitenAusgeben(QPagedPaintDevice& geraet, const Seitenmodell& modell, int kopien = 1);

// Draws the model as PDF (one unit per twip) onto an open device; false when
// the PDF writer refuses.
bool PdfZeichnen(const Seitenmodell& modell, QIODevice& ziel);

// How a file export went; the numbers are those the report messages know.
enum class Exportfehler { Keiner, ZugriffVerweigert = 8513, DateiBelegt = 8515 };

// Writes the model as PDF (one unit per twip) into a temporary file beside
// `pfad` and renames it, so a failure leaves an existing file as it was.
Exportfehler PdfSchreiben(const Seitenmodell& modell, const QString& pfad);
