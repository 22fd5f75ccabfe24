#pragma once

#include <QString>

class QComboBox;
class QLabel;

// The address values of one customer as the invoice editor and the
// appointment book show them; all empty when there is no such customer.
struct Kundenangaben {
    bool gefunden = false;
    QString anrede;
    QString name;
    QString vorname;
    QString strasse;
    QString plz;
    QString ort;
    QString zahlungsbedingung;  // the customer's default payment term
    QString zahlungsart;        // and payment type, as their texts

    // "Anrede Name Vorname; Strasse; plz Ort".
    QString zeile() const;
};

// Reads an unlocked customer (qryKundenAnzeigen). A read failure is logged and
// gives no customer.
Kundenangaben KundeLesen(qint32 kundenNr);

// Reads the customer and, when found, shows him: the label gets his line, the
// lists select his payment term and payment type (a text missing from a list,
// or a missing control, is skipped). Without a customer nothing is changed.
Kundenangaben KundeAnzeigen(qint32 kundenNr, QLabel* kunde = nullptr, QComboBox* zahlungsbedingungen = nullptr,
                            QComboBox* zahlungsarten = nullptr);
