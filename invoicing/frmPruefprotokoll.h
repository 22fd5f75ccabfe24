#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmPruefprotokoll;
}

// Checks the invoice log on request and shows the result: the chain in
// order, or its first broken row and every printed invoice that changed.
class frmPruefprotokoll : public QWidget
{
    Q_OBJECT

public:
    explicit frmPruefprotokoll(QWidget* eltern = nullptr);
    ~frmPruefprotokoll() override;

    void Aufruf();

private:
    void pruefen();

    std::unique_ptr<Ui::frmPruefprotokoll> ui;
};
