#pragma once

#include "Rechnungsbestand.h"

// The header of a test invoice for Mandant 1: the customer and the keys of
// payment type and term, everything else as a new invoice starts.
inline Rechnungskopf Rechnungsvorlage(qint32 kundenNr, qint32 zahlungsartID = 1, qint32 zahlungsbedingungID = 1)
{
    Rechnungskopf kopf;
    kopf.adressenID = 1;
    kopf.kundenNr = kundenNr;
    kopf.zahlungsbedingungID = zahlungsbedingungID;
    kopf.zahlungsartID = zahlungsartID;
    return kopf;
}
