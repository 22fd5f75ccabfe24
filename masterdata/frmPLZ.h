#pragma once

#include "Codeeditor.h"

#include <memory>

namespace Ui {
class frmPLZ;
}

// Editor of the postcodes with their places and dialling codes (table PLZ):
// adds rows in mode "Erstellen", changes the chosen row in mode "Bearbeiten".
// A postcode may serve several places; postcode and place together are unique.
class frmPLZ : public Codeeditor
{
    Q_OBJECT

public:
    explicit frmPLZ(QWidget* eltern = nullptr);
    ~frmPLZ() override;

protected:
    void ausfuehren() override;

private:
    std::unique_ptr<Ui::frmPLZ> ui;
};
