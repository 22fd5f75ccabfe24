#pragma once

#include "Rechnungsfenster.h"

#include <memory>

namespace Ui {
class frmRechnungsStorno;
}

// Cancels a printed invoice with a reason. The list offers the printed
// invoices of every year; each entry carries its year, which the year box
// shows when it is chosen.
class frmRechnungsStorno : public Rechnungsfenster
{
    Q_OBJECT

public:
    explicit frmRechnungsStorno(QWidget* eltern = nullptr);
    ~frmRechnungsStorno() override;

    void Aufruf();

protected:
    void ausfuehren() override;

private:
    void rechnungenLesen();

    std::unique_ptr<Ui::frmRechnungsStorno> ui;
};
