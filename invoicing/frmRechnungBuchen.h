#pragma once

#include "Rechnungsfenster.h"

#include <memory>

namespace Ui {
class frmRechnungBuchen;
}

// Books an unbooked invoice on a date the user gives.
class frmRechnungBuchen : public Rechnungsfenster
{
    Q_OBJECT

public:
    explicit frmRechnungBuchen(QWidget* eltern = nullptr);
    ~frmRechnungBuchen() override;

    void Aufruf();

protected:
    void ausfuehren() override;

private:
    void rechnungenLesen();
    void buchen();
    void fehlerMelden(int fehlerNr, const QString& description);

    std::unique_ptr<Ui::frmRechnungBuchen> ui;
};
