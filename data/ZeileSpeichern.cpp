/*
 * Wraps one add-or-edit of a Recordset row. It starts the row, fills it through the callback and
 * stores it. A DatenFehler from any of these steps cancels the pending edit and is rethrown.
 */
#include "ZeileSpeichern.h"

#include "DatenFehler.h"
#include "Recordset.h"

void ZeileSpeichern(Recordset* daten, bool neu, const std::function<void(Recordset&)>& schreiben)
{
    if (!daten)
        throw DatenFehler::mitNummer(Fehlernummer::ObjektGeschlossen);
    try {
        if (neu)
            daten->hinzufuegen();
        else
            daten->bearbeiten();
        schreiben(*daten);
        daten->aktualisieren();
    } catch (const DatenFehler&) {
        daten->abbrechen();
        throw;
    }
    // Only after a successful store of a new row is it made the current one.
    if (neu)
        daten->geheZuLetztem();
}
