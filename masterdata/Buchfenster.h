#pragma once

#include "Stammdatenfenster.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Sperre;

// What the appointment book and the booking journal share: "Erstellen" enters
// new rows; "Bearbeiten" browses, changes and deletes the rows of one set and
// holds them for this program while the screen is open. A failed write is
// logged once and shown (FehlerMelden: a row changed meanwhile as such), and
// the input and the mode stay for another try.
class Buchfenster : public Stammdatenfenster
{
    Q_OBJECT

public:
    ~Buchfenster() override;

protected:
    explicit Buchfenster(QWidget* eltern);

    // Shows the screen in the mode with its functions: the navigation only
    // while editing, "Ausführen" disabled until a function is chosen.
    void modusZeigen(const QString& modus, const QStringList& funktionen);

    // Holds `sperrobjekt` for this program, opens the connection, reads the
    // set, clears the inputs and shows its first row; false after the message
    // (another program holds it, a data error).
    bool gesperrtOeffnen(const QString& sperrobjekt, const std::function<Recordset(Datenbank&)>& lesen);
    // Also gives the lock back.
    void entladen() override;
    virtual void eingabenLeeren() = 0;

    // True, after `meldung`, when there is no current row to change or delete.
    bool keineZeile(const QString& meldung);

    // Runs a write; a data error is logged with the screen's description and
    // procedure name, shown, and answers false.
    bool schreiben(const std::function<void()>& schreibvorgang, const QString& beschreibung, const QString& funktionsname);

    // Asks `frage` (default No); on Yes `loeschen` deletes the current row
    // (false after it has reported a failure), `leeren` clears the inputs and
    // the row now current is shown. True when the row was deleted.
    bool zeileLoeschen(const QString& frage, const std::function<bool()>& loeschen, const std::function<void()>& leeren);

private:
    std::unique_ptr<Sperre> m_sperre;
};
