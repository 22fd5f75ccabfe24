#pragma once

#include "Festkomma.h"
#include "Rechnungsschluessel.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Datenbank;

// One dunning level as stored.
struct Mahnstufe {
    quint8 id = 0;
    QString bezeichnung;
    QString mahntage;  // as typed; nothing computes with it
    Betrag mahngebuehr;
    std::optional<qint16> nachfrist;  // none when the row holds no period of grace
    QString kopftext;
    QString fusstext;
};

namespace Mahnwesen {

inline constexpr quint8 ErsteStufe = 1;
inline constexpr quint8 LetzteStufe = 3;
inline constexpr int TextLaenge = 400;
inline constexpr qint16 LaengsteNachfrist = 99;

bool GueltigeStufe(int stufe);

// The stored level, or none. Throws DatenFehler.
std::optional<Mahnstufe> MahnstufeLesen(Datenbank& db, quint8 stufe);

// Adds the level (DatumAnlage today) or changes it (DatumAenderung today,
// DatumAnlage kept) in one statement inside a transaction, so that two
// workstations storing the same new level leave one row. A level outside 1–3,
// a negative fee, no period of grace or one outside 0–99, or a text beyond 400
// characters is refused with 3001 and nothing is stored. Throws DatenFehler.
void MahnstufeSpeichern(const Mahnstufe& stufe, const QDate& heute, const QString& anwender);

// Printed invoices that may be dunned: status 20 and no credit note, by year
// and number.
QList<Rechnungsschluessel> MahnbareRechnungen(Datenbank& db);

enum class Erzeugung {
    Erzeugt,
    StufeFehlt,    // no row for the level, or one without a period of grace
    NichtMahnbar,  // the invoice is gone, no longer at status 20, or a credit note
    Doppelt,       // the invoice already has a reminder at this level
};

// In one transaction: reads the level and the invoice as they are now and adds
// the reminder for the invoice's customer, created today and due today plus
// the level's period of grace. Throws DatenFehler for other failures.
Erzeugung MahnungErzeugen(const Rechnungsschluessel& rechnung, quint8 stufe, const QDate& heute,
                          const QString& anwender);

enum class Loeschung { Geloescht, KeineMahnung, Gedruckt };

// Deletes the reminder unless it was printed. Throws DatenFehler.
Loeschung MahnungLoeschen(const Rechnungsschluessel& rechnung, quint8 stufe);

// The invoice's Mandant (AdressenID, 0 when it has none) when the invoice has
// a reminder at the level; none without one. Throws DatenFehler.
std::optional<qint32> MahnungMandant(Datenbank& db, const Rechnungsschluessel& rechnung, quint8 stufe);

// Marks the reminder as printed; from then on it cannot be deleted.
void MahnungGedrucktSetzen(const Rechnungsschluessel& rechnung, quint8 stufe);

} // namespace Mahnwesen
