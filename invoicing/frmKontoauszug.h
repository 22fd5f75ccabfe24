#pragma once

#include "Zahlungsabgleich.h"

#include <QWidget>

#include <memory>

namespace Ui {
class frmKontoauszug;
}

// Takes a bank statement in: each transaction with the invoice proposed for
// it, the reasons and the score; the user keeps, changes or clears each
// choice. Nothing is booked until a line is taken over ("Übernehmen") or all
// at once ("Alle übernehmen"), each line in a transaction of its own.
class frmKontoauszug : public QWidget
{
    Q_OBJECT

public:
    explicit frmKontoauszug(QWidget* eltern = nullptr);
    ~frmKontoauszug() override;

    void Aufruf();

private:
    void einlesen();
    void anzeigen();
    void standZeigen();
    // Takes the line over; false when nothing was booked.
    bool uebernehmen(int zeile);
    void alleUebernehmen();
    void zeileAbschliessen(int zeile, const QString& ergebnis);

    std::unique_ptr<Ui::frmKontoauszug> ui;
    QList<Zahlungsabgleich::Vorschlag> m_vorschlaege;
    QList<bool> m_erledigt;
};
