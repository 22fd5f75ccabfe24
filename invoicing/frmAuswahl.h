#pragma once

#include "Auswahltabelle.h"
#include "Festkomma.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QListWidgetItem;

namespace Ui {
class frmAuswahl;
}

// The service selection: lists the sub services of one main service, all
// ticked, and puts the ticked ones as single positions, or the main service
// as one position, onto the open invoice. The dialog owns the selection
// table; it lives exactly as long as the dialog. A main service without sub
// services goes to the service entry editor instead.
class frmAuswahl : public QDialog, public Auswahlaufrufer
{
    Q_OBJECT

public:
    // Puts entries of the table onto the invoice (the editor's RechnungAnlegenBatch).
    using Anleger = std::function<bool(const Auswahltabelle& tabelle, int positionen)>;

    explicit frmAuswahl(Anleger anleger, QWidget* eltern = nullptr);
    ~frmAuswahl() override;

    // Fills the dialog for the main service named by its description (zahl 1)
    // or its number (zahl 2); hlMenge receives its quantity. True when it has
    // sub services and the caller shows the dialog; without, the entry editor
    // has already offered the main service alone.
    bool FuelleListe(int zahl, Menge& hlMenge, const QString& hauptleistung, const QString& vorgangsNr);

    QListWidget* lstAuswahl() override;
    Auswahltabelle& Auswahl() override { return m_tabelle; }
    void BerechneGesamtpreis(const QString& modus) override;
    void lblCaptionAktualisieren(const QString& label) override;
    bool RechnungAnlegenBatch(int positionen) override;

    // The total shown in lblGesamt.
    Betrag Gesamt() const { return m_gesamt; }

public slots:
    void done(int ergebnis) override;

private:
    void einzelGeklickt();
    void zeileGeaendert(QListWidgetItem* zeile);
    void kontextmenu(const QPoint& ort);
    void okClick();
    void gesamtZeigen();
    bool einzelpositionen() const;
    void hauptleistungLesen(int zahl, const QString& schluessel);
    void hauptleistungAllein();

    std::unique_ptr<Ui::frmAuswahl> ui;
    Anleger m_anleger;
    Auswahltabelle m_tabelle;
    QString m_hLeistung;
    Betrag m_hPreis;
    Prozent m_hRabatt;
    Menge m_hMenge;
    bool m_hGefunden = false;
    QString m_captionWort;
    Betrag m_gesamt;
    int m_teilleistungen = 0;
};
