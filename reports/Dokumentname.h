#pragma once

#include "Berichtsauftrag.h"

#include <QString>

struct Berichtsdaten;

// The name of a printed document, from what it shows: "Rechnung 2026-7",
// "Gutschrift 2026-5", a reminder by its stage ("Zahlungserinnerung 2026-3"),
// "Buchungsjournal 03/2026"; a report without a number goes by its caption
// ("Rechnungs-Statistik"). PDF title, print job and preview window use it.
QString Dokumentname(const Berichtsauftrag& auftrag, const Berichtsdaten& daten);

// The suggested file name of a document: "Rechnung-2026-7.pdf",
// "Buchungsjournal-03-2026.pdf"; blanks and characters a file name cannot
// hold become hyphens.
QString PdfDateiname(const QString& dokumentname);
