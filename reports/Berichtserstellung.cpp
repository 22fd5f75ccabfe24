#include "Berichtserstellung.h"

#include "Berichtsinhalt.h"
#include "Berichtslayout.h"
#include "Berichtsmaler.h"
#include "Berichtssatz.h"

#include <QBuffer>

std::optional<Seitenmodell> BerichtsseitenLesen(Datenbank& db, const Berichtsauftrag& auftrag)
{
    const Berichtslayout layout = LayoutLaden(auftrag.bericht);
    const std::optional<Berichtsinhalt> inhalt = BerichtsinhaltLesen(db, layout, auftrag);
    if (!inhalt)
        return std::nullopt;
    return BerichtSetzen(layout, inhalt->daten, inhalt->werte);
}

QByteArray BerichtsseitenAlsPdf(const Seitenmodell& modell, const QString& titel)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    if (!PdfZeichnen(modell, puffer, titel))
        return {};
    return puffer.data();
}
