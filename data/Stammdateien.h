#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Readers of the files that bank codes and postcodes come from. They check the
// whole file before anything is written: a fault throws DatenFehler with the
// line and column of the first one.

// A bank as table BLZ keeps it.
struct Bank {
    qint64 blz = 0;
    QString name;
    QString kurzname;  // empty where the source has none
    QString bic;       // empty where the source has none
};

// A postcode row as table PLZ keeps it.
struct Ortszeile {
    QString plz;
    QString ort;
    QString vorwahl;  // empty where the source has none
};

// The Bundesbank's bank-code file: fixed-width lines in Windows-1252, 174
// characters (168 in files before 2013). Only the main offices become banks.
struct Bankleitzahlendatei {
    QList<Bank> hauptstellen;
    int zeilen = 0;
};
Bankleitzahlendatei BankleitzahlendateiLesen(const QByteArray& inhalt);

// Rows "PLZ;Ort;Vorwahl" in UTF-8 or Windows-1252 (told apart by the bytes),
// with or without a header line; a field may stand in double quotes.
QList<Ortszeile> OrtslisteLesen(const QByteArray& inhalt);

// The lists every new database is loaded from, built into the program.
QList<Bank> MitgelieferteBanken();
QList<Ortszeile> MitgelieferteOrte();

// The bytes of a file; 3024 when it cannot be read.
QByteArray DateiLesen(const QString& pfad);
