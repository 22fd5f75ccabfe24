#pragma once

#include "Stammdatenfenster.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <functional>

class QComboBox;

// The editors of lists keyed by a code the user types (bank codes, postcodes).
// A row is chosen through the combo box of codes or the navigation buttons;
// "Ausführen" acts on the mode given to Aufruf: "Erstellen" adds a row,
// "Bearbeiten" changes the row shown, any other mode does nothing.
class Codeeditor : public Stammdatenfenster
{
    Q_OBJECT

public:
    void Aufruf(const QString& modus);

protected:
    struct Eingabe {
        QWidget* feld;
        QString spalte;
    };
    struct Aufbau {
        QString formular;  // screen name for the error log
        QString tabelle;
        QComboBox* codeliste = nullptr;
        QString codespalte;
        QList<Eingabe> eingaben;
        std::function<void(QComboBox*)> listeFuellen;
        // Columns that together name one row, their texts compared ignoring
        // letter case and diacritics ("MÜNSTER" repeats "Münster").
        QStringList eindeutig = {};
        QString codeFehlt;   // a code looked up is not in the list
        QString keineZeile;  // "Bearbeiten" before any row was shown
    };

    explicit Codeeditor(QWidget* eltern);
    // After setupUi: the function frame, the code list and the boxes.
    void einrichten(Aufbau aufbau);

    bool imModusErstellen() const;
    bool imModusBearbeiten() const;

    // Moves to the first row with that code and shows it; a code that is not
    // there is reported (unless the text was empty) and changes nothing.
    void codeSuchen(const QVariant& code, bool meldenWennFehlt);
    void datensatzAnzeigen() override;
    void entladen() override;

    // "Bearbeiten" changes only a row the user has seen.
    bool zeileFuerBearbeiten();
    // Adds a row or changes the row shown, by the mode, with the code, the
    // boxes and the stamps; a row that repeats another in the columns of
    // `eindeutig` fails with 3022. Throws DatenFehler; the set is then as before.
    void schreiben(const QVariant& code);
    void fehlerProtokollieren(const DatenFehler& fehler, const QString& beschreibung) const;

    const Aufbau& aufbau() const { return m_aufbau; }

private:
    void laden();
    QVariant eingabewert(const QString& spalte, const QVariant& code) const;
    void dubletteAusschliessen(const QVariant& code);

    Aufbau m_aufbau;
    QString m_modus;
    bool m_zeileGezeigt = false;
};
