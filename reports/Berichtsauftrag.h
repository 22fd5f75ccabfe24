#pragma once

#include <QString>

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
    qint32 kundenNr = 0;  // the open items of one customer; 0: all
};
