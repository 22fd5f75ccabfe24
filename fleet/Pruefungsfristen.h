#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Datenbank;

// The deadlines of a vehicle's periodic inspections. Nothing here touches a
// widget; "today" is always an argument, so that every rule can be checked
// for any day.

enum class Pruefung { Tuev, Sichtpruefung, Au };

enum class Friststand { KeineDaten, Abgelaufen, BaldFaellig, NichtFaellig };

// The interval a vehicle's inspection has unless it is given another one.
constexpr int kStandardintervall = 24;

struct Frist {
    QDate faellig;  // null without a last inspection
    Friststand stand = Friststand::KeineDaten;
};

// Due date = last inspection + `monate` calendar months (a day missing in the
// target month becomes its last day). Overdue when the due date lies before
// today; due soon when it lies between today and today + 31 days, both included.
Frist FristBerechnen(const QDate& letztePruefung, int monate, const QDate& heute);

// The mark in front of an overview cell: image 1 (overdue) or image 2 (due soon).
enum class Fristmarke { Keine, Abgelaufen, BaldFaellig };

struct Fristanzeige {
    QString text;
    Fristmarke marke = Fristmarke::Keine;
};

// The text and mark of one inspection's column in the vehicle overview.
Fristanzeige FristAnzeigen(Pruefung pruefung, const QDate& letztePruefung, int monate, const QDate& heute);

// One vehicle's row of the overview, in the order the vehicles were entered.
struct Fahrzeugstand {
    QString kennzeichen;
    QString hersteller;
    QString typ;
    QString motorart;
    Fristanzeige tuev;
    Fristanzeige sichtpruefung;
    Fristanzeige au;
    QString status;  // "einsatzbereit" or "n. einsatzbereit"
};

// Reads every vehicle once with its maker's and type's names. Data errors go
// to the caller.
QList<Fahrzeugstand> Fahrzeuguebersicht(Datenbank& db, const QDate& heute);

// The warning text about overdue inspections shown after login and from
// "&Hinweise": "Fuhrpark: ", then one line per overdue inspection (vehicles in
// order of entry; TÜV, Sichtprüfung, AU/ASU), each line cut to 37 characters
// plus "...." when longer; at most 4 lines, then a line of 16 dots. Lines are
// separated by CR LF. An empty text when nothing is overdue or on any error
// (which is logged).
QString PruefeTuevAU(Datenbank& db, const QDate& heute);
// The same on the program's database file.
QString PruefeTuevAU(const QDate& heute = QDate::currentDate());
