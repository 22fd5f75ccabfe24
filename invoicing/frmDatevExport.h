#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmDatevExport;
}

// Writes a period's invoices and journal of a Mandant as a DATEV booking batch.
class frmDatevExport : public QWidget
{
    Q_OBJECT

public:
    explicit frmDatevExport(QWidget* eltern = nullptr);
    ~frmDatevExport() override;

    void Aufruf();

private:
    void exportieren();

    std::unique_ptr<Ui::frmDatevExport> ui;
};
