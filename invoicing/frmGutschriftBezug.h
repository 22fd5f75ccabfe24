#pragma once

#include "Rechnungsbestand.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class frmGutschriftBezug;
}

// Asks which invoice a new credit note credits: the customer's printed
// invoices, newest first, after the entry "keine".
class frmGutschriftBezug : public QDialog
{
    Q_OBJECT

public:
    explicit frmGutschriftBezug(const QList<Bezugsrechnung>& rechnungen, QWidget* eltern = nullptr);
    ~frmGutschriftBezug() override;

    // What the user chose; `abgebrochen` after Abbrechen.
    struct Wahl {
        bool abgebrochen = true;
        std::optional<Rechnungsschluessel> bezug;
    };
    // Shows the dialog for the customer's invoices; data errors go to the caller.
    static Wahl Erfragen(qint32 kundenNr, QWidget* eltern);

    // The chosen invoice; none for "keine".
    std::optional<Rechnungsschluessel> Gewaehlt() const;

private:
    std::unique_ptr<Ui::frmGutschriftBezug> ui;
    QList<Bezugsrechnung> m_rechnungen;
};
