#pragma once

#include "Berichtsauftrag.h"
#include "Berichtslayout.h"
#include "Berichtssatz.h"

#include <optional>

class Datenbank;

// A Mandant's stored bank details, as the firm master data holds them.
struct Bankverbindung {
    QString bank;  // name of the bank of the stored bank code
    QString blz;
    QString konto;
    QString iban;
    QString bic;
};
// The bank line of every letter's footer: IBAN and BIC in groups of four;
// bank code and account only for a Mandant without an IBAN.
QString Bankzeile(const Bankverbindung& b);

// The firm's letterhead values of one Mandant; all empty when it has no row.
struct Briefkopf {
    QString name;
    QString strasse;
    QString ort;
    QString bankzeile;
    QString steuerNr;
    QString fon;  // "fon: …" or empty
    QString fax;  // "fax: …" or empty
    QString internet;
    QString logo;  // path of the logo picture
};
Briefkopf BriefkopfLesen(Datenbank& db, qint32 adressenID);

// A report's rows, read once from its saved query, and its run-time values.
struct Berichtsinhalt {
    Berichtsdaten daten;
    Laufzeitwerte werte;
};

// Reads the rows for the selection and fills the run-time texts, totals and
// visibility of the report; nullopt when there is no row. Throws DatenFehler.
std::optional<Berichtsinhalt> BerichtsinhaltLesen(Datenbank& db, const Berichtslayout& layout,
                                                   const Berichtsauftrag& auftrag);
