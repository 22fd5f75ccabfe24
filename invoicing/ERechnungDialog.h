#pragma once

#include "Rechnungsschluessel.h"

#include <QString>

class QWidget;

// The function "E-Rechnung speichern …" of the invoice screens: asks for the
// target (XRechnung as ".xml", ZUGFeRD as ".pdf"; the suggested name is
// "Rechnung-<Jahr>-<Nr>.xml", for a credit note "Gutschrift-…"), asks before replacing a file, saves and tells
// the user how it went. A refusal shows its German message; a data error is
// logged under `funktionsname` and shown.
void ERechnungSpeichernLassen(QWidget* eltern, const Rechnungsschluessel& rechnung, const QString& funktionsname);
