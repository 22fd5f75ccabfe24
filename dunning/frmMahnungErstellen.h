#pragma once

#include "Rechnungsschluessel.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class DatenFehler;
class QLabel;

namespace Ui {
class frmMahnungErstellen;
}

// Reminders: lists the printed invoices, shows the customer of the chosen one
// and creates, deletes, previews or prints its reminder at the chosen level.
// While loaded it is the active process for chosen header and footer texts.
class frmMahnungErstellen : public QWidget
{
    Q_OBJECT

public:
    explicit frmMahnungErstellen(QWidget* eltern = nullptr);
    ~frmMahnungErstellen() override;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void laden();
    void entladen();
    void rechnungenFuellen();
    void rechnungGewaehlt();
    void ausfuehren();
    // The chosen invoice; without one the required-field message is shown.
    std::optional<Rechnungsschluessel> gewaehlteRechnung();
    void erzeugen(const Rechnungsschluessel& rechnung);
    void loeschen(const Rechnungsschluessel& rechnung);
    void berichtStarten(const Rechnungsschluessel& rechnung, bool drucken);
    void fehlerMelden(const DatenFehler& fehler, const QString& beschreibung);

    std::unique_ptr<Ui::frmMahnungErstellen> ui;
    QList<QLabel*> m_lblKunde;
    quint8 m_stufe = 1;
    bool m_geladen = false;
};
