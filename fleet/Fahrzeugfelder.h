#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which box of the vehicle file (txtFahrzeug(i), ChkFzOption(i)) holds which
// field, and what each box takes.
namespace Fahrzeugfelder {

// Numbers (the load volume with up to three decimals) and dates.
inline const QList<int> Zahlen{2, 7, 8, 9, 11, 15};
inline const QList<int> Daten{4, 16, 17, 18, 19};
constexpr int Ladevolumen = 9;
constexpr qint64 GroessteZahl = 999'999'999;

// txtFahrzeug(4) to (13).
inline const QStringList Details{
    QStringLiteral("Baujahr"), QStringLiteral("FsKlasse"), QStringLiteral("Aufbauart"), QStringLiteral("FzHoehe"),
    QStringLiteral("Nutzlast"), QStringLiteral("Ladevolumen"), QStringLiteral("StellplaetzeEuropal"),
    QStringLiteral("AnzahlSitzplaetze"), QStringLiteral("FzBeschriftung"), QStringLiteral("Funkrufzeichen")};
constexpr int ErstesDetail = 4;

// ChkFzOption(0) to (8).
inline const QStringList Ausstattung{
    QStringLiteral("FahrtenschreiberJN"), QStringLiteral("HebebuehneJN"), QStringLiteral("ZollverschlussJN"),
    QStringLiteral("SchlafkabineJN"),     QStringLiteral("StandHzgJN"),   QStringLiteral("AHKJN"),
    QStringLiteral("GGVSJN"),             QStringLiteral("GPSJN"),        QStringLiteral("FernverkehrsFzJN")};

// spnIntervall(0) to (2): TÜV, Sichtprüfung, AU/ASU.
inline const QStringList Intervalle{QStringLiteral("TuevIntervall"), QStringLiteral("SichtIntervall"),
                                    QStringLiteral("AuIntervall")};

} // namespace Fahrzeugfelder
