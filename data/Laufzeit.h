#pragma once

#include <QString>
#include <QTime>

// Run-time values of the whole program, set once (mostly at login) and read everywhere.
namespace Laufzeit {

inline QString AktuellerAnwender;
inline QString AktuellesKennwort;
inline bool AdminAngemeldet = false;
inline bool AnmeldungErfolgreich = false;
inline qint16 BeendenFreigegeben = 0;
inline bool DatenverbindungFehlte = false;
inline QTime NaechsteTerminpruefung;
inline QString AktiverVorgang;

} // namespace Laufzeit
