#pragma once

#include "Berichtsauftrag.h"
#include "Seitenmodell.h"

#include <QByteArray>

#include <optional>

class Datenbank;

// Report making without widgets: the screens' report start, the e-invoice
// export and the database tool all lay out their pages here.

// Reads the layout and the rows of the selection from `db` and lays out the
// pages; nullopt when the selection has no row. Throws Layoutfehler for a
// damaged layout and DatenFehler for data errors.
std::optional<Seitenmodell> BerichtsseitenLesen(Datenbank& db, const Berichtsauftrag& auftrag);

// The pages as PDF bytes; empty when the PDF writer refuses.
QByteArray BerichtsseitenAlsPdf(const Seitenmodell& modell);
