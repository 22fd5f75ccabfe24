#pragma once

#include "Stammdatenfenster.h"

#include <QList>
#include <QString>

#include <memory>

class QLineEdit;

namespace Ui {
class frmNummerkreise;
}

// Editor of the number ranges: shows one row of Nummernkreise at a time and
// lets an entitled user correct its value. A child window of the main window,
// opened with Aufruf("Bearbeiten"); loaded by the first Aufruf after each close.
class frmNummerkreise : public Stammdatenfenster
{
    Q_OBJECT

public:
    explicit frmNummerkreise(QWidget* eltern = nullptr);
    ~frmNummerkreise() override;

    void Aufruf(const QString& modus);

protected:
    void datensatzAnzeigen() override;
    void ausfuehren() override;
    void feldVerlassen(QObject* steuerelement) override;

private:
    void laden();
    bool wertPruefen();

    std::unique_ptr<Ui::frmNummerkreise> ui;
    QList<QLineEdit*> m_txtNummerkreise;
};
