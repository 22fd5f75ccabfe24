#pragma once

#include "ERechnung.h"

// Saves an invoice as an e-invoice: XRechnung as the CII XML, ZUGFeRD as the
// invoice (or credit note) layout rendered from `db` to PDF with the same XML
// embedded. Needs a QGuiApplication for ZUGFeRD (fonts). Refusals come
// first, so nothing is written for a refused invoice. Throws
// ERechnung::Abgelehnt with a German message; data errors go to the caller.
void ERechnungAusgeben(Datenbank& db, const Rechnungsschluessel& rechnung, ERechnung::Format format, const QString& ziel);
