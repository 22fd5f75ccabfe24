#pragma once

// A demo invoice made long for the e-invoice benchmarks: its positions
// replaced by `anzahl` transports, every fourth with 10 % discount.
#include "Datenbank.h"
#include "Rechnungsschluessel.h"
#include "Transaktion.h"

inline void PositionenFuellen(Datenbank& db, const Rechnungsschluessel& rechnung, int anzahl)
{
    Transaktion transaktion(db);
    db.ausfuehren(QStringLiteral("DELETE FROM RechnungsPositionen WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                  {rechnung.nummer, rechnung.jahr});
    for (int p = 1; p <= anzahl; ++p)
        db.ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, "
                                     "Stundenlohn, Rabatt, Waehrung, Taetigkeit) VALUES (?, ?, ?, ?, ?, ?, '€', ?)"),
                      {rechnung.nummer, rechnung.jahr, p, 1000 + p * 250, 4500 + p * 100, p % 4 == 0 ? 1000 : 0,
                       QStringLiteral("Transport Bielefeld – Gütersloh, Tour %1").arg(p)});
    transaktion.bestaetigen();
}
