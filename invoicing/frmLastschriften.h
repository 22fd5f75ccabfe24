#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmLastschriften;
}

// Collects open "Lastschrift" invoices of a Mandant by SEPA direct debit:
// lists them with the reason for those that cannot be collected, and writes
// the chosen ones to a pain.008 file for the bank.
class frmLastschriften : public QWidget
{
    Q_OBJECT

public:
    explicit frmLastschriften(QWidget* eltern = nullptr);
    ~frmLastschriften() override;

    void Aufruf();

private:
    void listeFuellen();
    void summeAnzeigen();
    void erstellen();

    std::unique_ptr<Ui::frmLastschriften> ui;
};
