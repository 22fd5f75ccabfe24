#pragma once

#include "Reiterakte.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

class DatenFehler;
class Datenbank;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class Recordset;

namespace Ui {
class frmKunden;
}

// The customer file: one customer at a time on four tabs (address, delivery
// addresses, contact persons, remarks), browsed in the order of the customer
// numbers. The captions of cmdnew and cmdbearbeiten carry the mode. Opened by
// showing it; it loads on its first show.
class frmKunden : public QWidget
{
    Q_OBJECT

public:
    explicit frmKunden(QWidget* eltern = nullptr);
    ~frmKunden() override;

    // Moves to the customer with this number and shows the current tab for
    // it; the caption keeps the position it showed. Ignored while a record is
    // being entered or edited.
    void sucheDatensatz(const QString& kundenNr);

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    using Modus = Reiterakte::Modus;
    enum Reiter { Adresse = 0, Lieferadresse = 1, Ansprechpartner = 2, Bemerkungen = 3 };
    // Zurueckgewiesen: another workstation changed the row meanwhile or holds
    // the file; the input stays for another try.
    enum class Ergebnis { Gespeichert, PflichtfeldLeer, Zurueckgewiesen, Fehler };
    // What a failed store logs and shows.
    struct Speicherfehler {
        const char* beschreibung;
        const char* funktion;
        const char* meldung;
    };

    // Opening, closing, showing.
    void steuerelementeSammeln();
    void verbinden();
    void laden();
    void listenFuellen();
    void kundenOeffnen();
    void kundeLesen();
    void kundeLesenGemeldet();
    void lesefehlerMelden(const DatenFehler& fehler);
    void kundenNeuLesen(const QVariant& kundenNr);
    void entladen();
    void titelSetzen();
    void datensatzAnzeigen();
    void felderLeeren();
    void adresseAnzeigen();
    void lieferadresseAnzeigen();
    void ansprechpartnerAnzeigen();
    void sperreAnzeigen(bool gesperrt, const QString& datum);
    void kategorieAnzeigen(int kategorie);

    // Modes, tabs and buttons.
    int reiter() const;
    Modus modus() const { return m_reiterakte->modus(); }
    void knoepfeBlaettern();
    void knoepfeSperren(std::initializer_list<QAbstractButton*> ausserdem);
    void reiterGewechselt();
    void reiterdatenOeffnen();
    void reiterdatenNeuLesen();
    Recordset* reiterdaten() const;
    QVariant aktuelleKundenNr() const;
    void navigieren(qint16 richtung);

    // Adding, changing, deleting.
    void neuClick();
    void erfassenBeginnen();
    void erfassenSpeichern();
    void bearbeitenClick();
    void bearbeitenBeginnen();
    void bearbeitenSpeichern();
    void loeschenClick();
    void loeschen(Recordset& daten);
    Ergebnis neueAdresse();
    Ergebnis AdresseAendern();
    Ergebnis BemerkungAendern();
    void adresseSchreiben(Recordset& kunden);
    Ergebnis neueLieferAdresse();
    Ergebnis LieferadresseAendern();
    void lieferadresseSchreiben(Recordset& lieferadressen);
    Ergebnis neuerAnsprechpartner();
    Ergebnis AnsprechPartnerAendern();
    void ansprechpartnerSchreiben(Recordset& ansprechpartner);
    Ergebnis hinzufuegen(Recordset* daten, const std::function<void(Recordset&)>& schreiben, const Speicherfehler& texte);
    Ergebnis aendern(Recordset* daten, const std::function<void(Recordset&)>& schreiben, const Speicherfehler& texte);
    Ergebnis speichern(Recordset* daten, bool neu, const std::function<void(Recordset&)>& schreiben, const Speicherfehler& texte);
    void speicherfehlerMelden(const DatenFehler& fehler, const Speicherfehler& texte);

    // Lock, category, postcode and place, other buttons.
    void sperrenClick(bool gesperrt);
    void kategorieClick(int kategorie);
    void plzGewaehlt(int block);
    void ortGewaehlt(int block);
    void vorwahlenEintragen(int block);
    void plzOrteEinlesen();
    void zahlungsartenBearbeiten();
    void suchenClick();
    QList<QWidget*> pflichtfelder(int seite) const;
    bool ustIdNrPruefen();
    // The SEPA mandate box: shown from a row (none: emptied), written to it,
    // and checked before a save when a reference or an IBAN is entered.
    void mandatAnzeigen(const Recordset* kunde);
    void mandatSchreiben(Recordset& kunden);
    bool mandatPruefen();
    QList<QWidget*> angezeigtePflichtfelder() const;

    std::unique_ptr<Ui::frmKunden> ui;
    QList<QLineEdit*> m_txtKunden;
    QList<QComboBox*> m_cmbAnrede;
    QList<QComboBox*> m_cmbLand;
    QList<QComboBox*> m_cmbPLZ;
    QList<QComboBox*> m_cmbOrt;
    QList<QAbstractButton*> m_cmdNav;
    QList<QAbstractButton*> m_optKategorie;

    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Recordset> m_kunden;  // the keys of all customers, in order
    std::unique_ptr<Recordset> m_kunde;   // the row of the current one
    std::unique_ptr<Recordset> m_lieferadressen;
    std::unique_ptr<Recordset> m_ansprechpartner;

    Reiterakte* m_reiterakte = nullptr;
    int m_kategorie = 2;
    bool m_gesperrt = false;
    bool m_sperreGeklickt = false;
    bool m_zentriert = false;
};
