/*
 * Answers every report request with only an information message that names the layout and whether
 * print or preview was asked.
 */
#include "Berichtsaufruf.h"

#include "Meldung.h"

void BerichtStarten(const Berichtsauftrag& auftrag)
{
    const QString art = auftrag.drucken ? QStringLiteral("Der Druck") : QStringLiteral("Die Vorschau");
    Meldung::zeigen(art + QStringLiteral(" von '") + auftrag.bericht
                        + QStringLiteral("' ist in dieser Version noch nicht verfügbar."),
                    Meldung::Symbol::Information);
}
