#pragma once

#include "Rechnungsfenster.h"

#include <memory>

class QRadioButton;

namespace Ui {
class frmRechnungGesamt;
}

// The monthly invoice figures of one year and Mandant, by creation or booking
// date, with the year's total; prints the statistics report.
class frmRechnungGesamt : public Rechnungsfenster
{
    Q_OBJECT

public:
    explicit frmRechnungGesamt(QWidget* eltern = nullptr);
    ~frmRechnungGesamt() override;

    void Aufruf();

protected:
    void ausfuehren() override;

private:
    void listeFuellen();

    std::unique_ptr<Ui::frmRechnungGesamt> ui;
    QList<QRadioButton*> m_optSortiert;
};
