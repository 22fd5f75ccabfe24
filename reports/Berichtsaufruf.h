#pragma once

#include <QString>

#include <functional>

// What a screen asks of the report output: the layout and its selection
// values, as every printed document takes them.
struct Berichtsauftrag {
    QString bericht;
    bool drucken = false;  // false: preview
    quint8 kopien = 1;
    qint32 rechnungsNr = 0;
    qint16 jahr = 0;
    quint8 monat = 0;
    QString anwender;
    bool kopie = false;
    qint32 mandant = 0;  // AdressenID of the letterhead; 0: none
    quint8 mahnstufeID = 0;
};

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

// Replaces the report output, e.g. by a recording stand-in in tests; an empty
// function restores the real one.
using Berichtsstarter = std::function<Berichtsergebnis(const Berichtsauftrag&)>;
void BerichtsstarterSetzen(Berichtsstarter starter);
