#pragma once

#include "Berichtsauftrag.h"
#include "Seitenmodell.h"

#include <QString>

#include <functional>

// What became of a report start. Only Gedruckt means the document reached the
// printer; callers that step a status on printing test for exactly that.
enum class Berichtsergebnis {
    Angezeigt,
    Gedruckt,
    KeineDaten,
    Fehlgeschlagen,
    Gespeichert,  // BerichtAlsPdfSpeichern wrote the file
};

// The one place every screen starts a report (preview or print).
Berichtsergebnis BerichtVorschauDrucken(const Berichtsauftrag& auftrag);

// The same selection written as PDF to `pfad` without a window (export,
// tests, benchmark); Gespeichert when the file is written. A failed export
// leaves an existing file as it was.
Berichtsergebnis BerichtAlsPdfSpeichern(const Berichtsauftrag& auftrag, const QString& pfad);

// Pages the caller has set (a document read from a file, not from the
// database), shown in the preview or printed like every report.
Berichtsergebnis SeitenVorschauDrucken(Seitenmodell modell, bool drucken, quint8 kopien = 1);

// Replaces the report output, e.g. by a recording stand-in in tests; an empty
// function restores the real one.
using Berichtsstarter = std::function<Berichtsergebnis(const Berichtsauftrag&)>;
void BerichtsstarterSetzen(Berichtsstarter starter);
