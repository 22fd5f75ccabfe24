#pragma once

#include "Rechnungsfenster.h"

#include <memory>

namespace Ui {
class frmRechnungsberichtNachdruck;
}

// Lists the invoices and credit notes of a year, month and Mandant and
// previews or prints the chosen one again, as a copy or an original.
class frmRechnungsberichtNachdruck : public Rechnungsfenster
{
    Q_OBJECT

public:
    explicit frmRechnungsberichtNachdruck(QWidget* eltern = nullptr);
    ~frmRechnungsberichtNachdruck() override;

    void Aufruf();

protected:
    void ausfuehren() override;

private:
    void aktualisieren();

    std::unique_ptr<Ui::frmRechnungsberichtNachdruck> ui;
};
