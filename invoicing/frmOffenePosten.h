#pragma once

#include "OffenePosten.h"

#include <QWidget>

#include <memory>

namespace Ui {
class frmOffenePosten;
}

// The open items: every printed, unbooked invoice with what is still open,
// filtered by Mandant and customer, sortable by each column, with sums;
// preview, print and PDF through the report output.
class frmOffenePosten : public QWidget
{
    Q_OBJECT

public:
    explicit frmOffenePosten(QWidget* eltern = nullptr);
    ~frmOffenePosten() override;

    void Aufruf();

private:
    void lesen();
    void anzeigen();
    void ausgeben(int art);

    std::unique_ptr<Ui::frmOffenePosten> ui;
    QList<OffenePosten::Posten> m_posten;
};
