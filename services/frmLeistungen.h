#pragma once

#include "Festkomma.h"
#include "Reiterakte.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class DatenFehler;
class Datenbank;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QTreeWidgetItem;
class Recordset;

namespace Ui {
class frmLeistungen;
}

// The services catalogue: main services on tab 0, the sub services of the
// main service shown at the top on tab 1, and an overview of those sub
// services with their net values and total on tab 2. The captions of cmdnew
// and cmdbearbeiten carry the mode. Opened by showing it; it loads on its
// first show.
class frmLeistungen : public QWidget
{
    Q_OBJECT

public:
    explicit frmLeistungen(QWidget* eltern = nullptr);
    ~frmLeistungen() override;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    using Modus = Reiterakte::Modus;
    enum Reiter { Haupt = 0, Teil = 1, Uebersicht = 2 };
    enum class Ergebnis { Gespeichert, Abgelehnt, Fehler, ZeileWeg };
    // What a failed store or delete logs and shows.
    struct Fehlertexte {
        const char* beschreibung;
        const char* funktion;
    };
    using Schreiben = std::function<void(Recordset&)>;

    // Opening, closing, showing (frmLeistungen.cpp).
    void steuerelementeSammeln();
    void verbinden();
    void laden();
    void entladen();
    void hauptleistungenOeffnen();
    void teilleistungenOeffnen();
    void datensatzAnzeigen();
    void felderLeeren();
    void hauptleistungAnzeigen();
    void teilleistungAnzeigen();
    void LeistungsPositionenAnzeigen();
    QTreeWidgetItem* positionszeile(const Recordset& zeile, int position, Betrag& gesamt) const;
    void positionGeklickt(const QTreeWidgetItem* zeile);
    QString aktuelleVorgangsNr() const;

    // Modes, tabs, buttons.
    int reiter() const;
    Modus modus() const { return m_reiterakte->modus(); }
    void knoepfeBlaettern();
    void reiterFreigeben();
    void reiterGewechselt();
    void navigieren(qint16 richtung);
    Recordset* reiterdaten() const;
    QList<QWidget*> angezeigtePflichtfelder() const;

    // Adding, changing, deleting (frmLeistungenSpeichern.cpp).
    void neuClick();
    void erfassenBeginnen();
    void erfassenSpeichern();
    void bearbeitenClick();
    void bearbeitenBeginnen();
    void bearbeitenSpeichern();
    void blaettern();
    Ergebnis neueHauptleistung();
    Ergebnis neueTeilleistung();
    Ergebnis hauptleistungAendern();
    Ergebnis teilleistungAendern();
    bool nummerVergeben(const QString& tabelle, const QString& spalte, QLineEdit* feld, const Fehlertexte& texte,
                        Ergebnis& ergebnis);
    void hauptleistungSchreiben(Recordset& haupt);
    void teilleistungSchreiben(Recordset& teil);
    void sperreSchreiben(Recordset& daten, int i, bool neu);
    Ergebnis speichern(Recordset* daten, bool neu, const Schreiben& schreiben, const Fehlertexte& texte);
    Ergebnis fehlerMelden(const DatenFehler& fehler, const Fehlertexte& texte);
    void loeschenClick();
    void loeschen(Recordset* daten, const QString& frage, const Fehlertexte& texte);
    void sperreClick(int i, bool gesperrt);

    std::unique_ptr<Ui::frmLeistungen> ui;
    QList<QWidget*> m_txtLeistungen;
    QList<QCheckBox*> m_chkSperre;
    QList<QLineEdit*> m_txtDatumSperre;
    QList<QAbstractButton*> m_cmdNav;
    Reiterakte* m_reiterakte = nullptr;

    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Recordset> m_haupt;
    std::unique_ptr<Recordset> m_teil;

    bool m_sperreGeklickt = false;
    bool m_hinweisGezeigt = false;
    bool m_geladen = false;
};
