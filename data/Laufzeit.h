#pragma once

#include <QString>
#include <QDateTime>

// Run-time values of the whole program, set once (mostly at login) and read everywhere.
namespace Laufzeit {

inline QString AktuellerAnwender;
inline QString AktuellesKennwort;
inline bool AdminAngemeldet = false;
inline bool AnmeldungErfolgreich = false;
inline qint16 BeendenFreigegeben = 0;
inline bool DatenverbindungFehlte = false;
// Date and time from which the reminder check queries again (a date, so that
// a check after midnight comes due).
inline QDateTime NaechsteTerminpruefung;
inline QString AktiverVorgang;

} // namespace Laufzeit
