#pragma once

#include "ERechnungEingang.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class frmERechnung;
}

// A received e-invoice shown as a readable invoice (the report layout
// rptERechnung drawn from the read model), with preview, print and PDF. In
// the mode "Einlesen" it takes the invoice into the booking journal
// ("Übernehmen": account and, when the buyer is none of the Mandants, which
// Mandant takes it); in the mode "Anzeigen" it shows an archived document.
class frmERechnung : public QDialog
{
    Q_OBJECT

public:
    enum class Modus { Einlesen, Anzeigen };

    frmERechnung(ERechnungEingang::Rechnung rechnung, QByteArray original, QString dateiname, Modus modus,
                 QWidget* eltern = nullptr);
    ~frmERechnung() override;

    // Reads the file (a message for a refused one) and opens the view; false when refused.
    static bool DateiOeffnen(const QString& pfad, QWidget* eltern);

private:
    void seitenZeigen();
    void vorschau();
    void uebernehmen();

    std::unique_ptr<Ui::frmERechnung> ui;
    ERechnungEingang::Rechnung m_rechnung;
    QByteArray m_original;
    QString m_dateiname;
};
