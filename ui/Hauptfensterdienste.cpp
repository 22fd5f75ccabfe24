/*
 * Keeps the registered main-window services in one function-local static pointer; setting it
 * replaces any earlier one, and nullptr unregisters it.
 */
#include "Hauptfensterdienste.h"

namespace {

Hauptfensterdienste*& registriert()
{
    static Hauptfensterdienste* dienste = nullptr;
    return dienste;
}

} // namespace

Hauptfensterdienste* AktuelleHauptfensterdienste()
{
    return registriert();
}

void HauptfensterdiensteSetzen(Hauptfensterdienste* dienste)
{
    registriert() = dienste;
}
