#include "Berichtsaufruf.h"

#include "Meldung.h"

namespace {

Berichtsstarter& ersatzStarter()
{
    static Berichtsstarter starter;
    return starter;
}

// The report output proper; until the renderer is part of the program it tells
// the user so and prints nothing.
Berichtsergebnis berichtAusgeben(const Berichtsauftrag& auftrag)
{
    const QString art = auftrag.drucken ? QStringLiteral("Der Druck") : QStringLiteral("Die Vorschau");
    Meldung::zeigen(art + QStringLiteral(" von '") + auftrag.bericht
                        + QStringLiteral("' ist in dieser Version noch nicht verfügbar."),
                    Meldung::Symbol::Information);
    return Berichtsergebnis::Fehlgeschlagen;
}

} // namespace

Berichtsergebnis BerichtVorschauDrucken(const Berichtsauftrag& auftrag)
{
    if (const Berichtsstarter& starter = ersatzStarter())
        return starter(auftrag);
    return berichtAusgeben(auftrag);
}

void BerichtsstarterSetzen(Berichtsstarter starter)
{
    ersatzStarter() = std::move(starter);
}
