#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class Datenbank;
class Recordset;

// One appointment as the appointment book hands it over.
struct Termin {
    qint32 kundenNr = 0;  // 0: no customer
    QString grund;
    QString ort;
    QDate beginn;
    std::optional<QDate> ende;
    std::optional<QTime> zeitBeginn;
    std::optional<QTime> zeitEnde;
    bool erinnerung = false;
    std::optional<int> intervall;  // minutes; only with the reminder on
    QString ansprechpartner;
    QString telefon;
    QString telefax;
    QString memo;
};

namespace Terminbuch {

inline const QString Tabelle = QStringLiteral("Termine");
inline const QString Nummernkreis = QStringLiteral("term");

// The reminder intervals offered, in minutes.
const QList<int>& Intervalle();

// Why an appointment cannot be stored (an end before its start), or an empty text.
QString Widerspruch(const Termin& termin);

// Draws the next number of the range "term" and appends the appointment under
// it in one transaction: on failure neither the row nor the number stays.
// Returns the number; throws DatenFehler.
qint32 anlegen(const Termin& termin, qint16 jahr, quint8 monat, const QDate& anlage, const QString& anwender);

// Writes the appointment into the current row of the user's set; the number,
// year and entry date stay. Throws DatenFehler (the row is left unchanged).
void aendern(Recordset& termine, const Termin& termin, quint8 monat, const QDate& aenderung, const QString& anwender);

// The user's appointments for browsing and changing, in the order of their numbers.
Recordset desAnwenders(Datenbank& db, const QString& anwender);

// The appointment of the current row.
Termin lesen(const Recordset& termine);

// The lock object that holds one user's appointments for one program.
QString Sperrobjekt(const QString& anwender);

} // namespace Terminbuch
