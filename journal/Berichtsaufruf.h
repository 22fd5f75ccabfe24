#pragma once

#include <QString>

// What a screen asks of the report output: the layout and its selection
// values, as every printed document takes them.
struct Berichtsauftrag {
    QString bericht;
    bool drucken = false;  // false: preview
    quint8 kopien = 1;
    qint16 rechnungsNr = 0;
    qint16 jahr = 0;
    quint8 monat = 0;
    QString anwender;
    bool kopie = false;
    qint16 mandant = 0;
    quint8 mahnstufeID = 0;
};

// The one place the journal starts a report. The report output is not part of
// the program yet, so this tells the user so and prints nothing.
void BerichtStarten(const Berichtsauftrag& auftrag);
