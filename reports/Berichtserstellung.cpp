/*
 * Makes reports without widgets: it loads the layout, reads the rows and runtime values, lays out
 * the pages and names the document. It can also paint those pages to PDF bytes in memory.
 */
#include "Berichtserstellung.h"

#include "Berichtsinhalt.h"
#include "Berichtslayout.h"
#include "Berichtsmaler.h"
#include "Dokumentname.h"
#include "Berichtssatz.h"

#include <QBuffer>

std::optional<Seitenmodell> BerichtsseitenLesen(Datenbank& db, const Berichtsauftrag& auftrag)
{
    const Berichtslayout layout = LayoutLaden(auftrag.bericht);
    const std::optional<Berichtsinhalt> inhalt = BerichtsinhaltLesen(db, layout, auftrag);
    // A selection without rows returns nullopt before any page is laid out.
    if (!inhalt)
        return std::nullopt;
    Seitenmodell modell = BerichtSetzen(layout, inhalt->daten, inhalt->werte);
    modell.name = Dokumentname(auftrag, inhalt->daten);
    return modell;
}

QByteArray BerichtsseitenAlsPdf(const Seitenmodell& modell)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    // The buffer lives only in this call; its bytes are returned only when PdfZeichnen succeeds.
    if (!PdfZeichnen(modell, puffer))
        return {};
    return puffer.data();
}
