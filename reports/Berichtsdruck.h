#pragma once

#include "Seitenmodell.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

// The printer chosen under "Druckereinrichtung" in this run; empty: the system default.
void BerichtsdruckerWaehlen(const QString& name);

// The one seam every print goes through: it gives the printer for the chosen
// name, or nullptr when there is none. Tests point it at a PDF file; an empty
// function restores the system's printers.
using Druckerquelle = std::function<std::unique_ptr<QPrinter>(const QString& gewaehlterDrucker)>;
void DruckerquelleSetzen(Druckerquelle quelle);

// Prints the pages `kopien` times without a dialog; on failure the user sees
// the printer message. True when the pages went to the printer.
bool BerichtDrucken(const Seitenmodell& modell, int kopien);

// Writes a PDF (temporary file, then renamed); on failure the user sees the
// export message. True when the file is written.
bool BerichtExportieren(const Seitenmodell& modell, const QString& pfad);
