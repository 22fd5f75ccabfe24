/*
 * Keeps the last status text in one function-local state and forwards each new text to the
 * installed display function, if any; installing one does not replay the kept text.
 */
#include "Statuszeile.h"

namespace {
struct Zustand {
    QString text;
    std::function<void(const QString&)> anzeiger;
};

Zustand& zustand()
{
    static Zustand z;
    return z;
}
} // namespace

void StatuszeileSetzen(const QString& text)
{
    zustand().text = text;
    if (zustand().anzeiger)
        zustand().anzeiger(text);
}

QString Statuszeilentext()
{
    return zustand().text;
}

void StatuszeileAnzeigerSetzen(std::function<void(const QString&)> anzeiger)
{
    zustand().anzeiger = std::move(anzeiger);
}
