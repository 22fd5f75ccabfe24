#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

class DatenFehler;
class Recordset;

// An appointment the reminder check may remind of.
struct Terminhinweis {
    qint32 terminID = 0;
    QDate datum;
    QTime beginn;
    std::optional<QTime> ende;
    int intervall = 0;  // minutes, 0 to 255
};

// What one reading of the reminder candidates gave.
struct Terminabfrage {
    enum class Stand { Gelesen, Belegt, Fehler };
    Stand stand = Stand::Gelesen;
    QList<Terminhinweis> termine;  // in order of their start
    int fehlerNr = 0;
    QString fehlertext;
};

// Reads the user's appointments with a reminder from `datum` up to `bis`
// (qryprmTermineIntervall). It never waits on another program's lock: a file
// held by a writer gives Belegt at once. Logs nothing; the caller decides.
Terminabfrage Terminholen(const QString& anwender, const QDate& datum, const QDateTime& bis);

// The error log row of a failed Terminholen.
void TerminholenProtokollieren(const Terminabfrage& abfrage, const QString& anwender);

// Deletes the current row of the set. On failure the error is logged, handed
// to `melden` (the caller's message) and the answer is false.
bool TerminLoeschen(Recordset& termine, qint32 terminID, const std::function<void(const DatenFehler&)>& melden = {});
