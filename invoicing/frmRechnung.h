#pragma once

#include "Auswahltabelle.h"
#include "Rechnungsbestand.h"
#include "Stammdatenfenster.h"

#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace Ui {
class frmRechnung;
}

// The invoice editor: creates invoices and credit notes ("Erstellen") or
// changes the open ones ("Bearbeiten"), with their positions, travel costs
// and texts, and previews or prints them. The rules live in Rechnungsbestand;
// this screen reads the input, calls them and shows the result.
class frmRechnung : public Stammdatenfenster
{
    Q_OBJECT

public:
    explicit frmRechnung(QWidget* eltern = nullptr);
    ~frmRechnung() override;

    void Aufruf(const QString& modus);

    // A text chosen in the header and footer texts: put into its box and stored.
    void KopftextUebernehmen(const QString& text);
    void FusstextUebernehmen(const QString& text);

    // Lists the unlocked main services in cmbAuswahl by "VorgangsNr" or by
    // "Hauptleistung"; each entry carries its number, so that equal
    // descriptions stay apart.
    void FuelleCombobox(const QString& art);
    // Puts entries of the selection table onto the shown invoice, or a new one
    // when none is stored yet: entry 0 alone for 1, else the ticked ones of the
    // first `positionen`. All or nothing; false after a message or log record.
    bool RechnungAnlegenBatch(const Auswahltabelle& tabelle, int positionen);
    // The position made from entry `durchlauf` (batch mode) or entry 0.
    static Rechnungsposition RechnungsPositionAnlegenBatch(const Auswahltabelle& tabelle, int durchlauf,
                                                          bool batchModus);
    // Whether choosing in cmbAuswahl opens the selection (set once the list has the focus).
    bool AuswahlAktiv() const { return m_auswahlAktiv; }

protected:
    void datensatzAnzeigen() override;
    void ausfuehren() override;
    void navigieren(qint16 richtung) override;
    void feldVerlassen(QObject* steuerelement) override;
    void entladen() override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    // frmRechnung.cpp: window, header tab, function bar
    void steuerelementeSammeln();
    void verbinden();
    void listenFuellen();
    void grundzustand();
    bool RechnungenLaden();
    void RechnungsKopfDatenAnzeigen();
    void mandantGewaehlt();
    void kundeGewaehlt();
    void kundeUebernehmen(const QString& kundenNr);
    void zahlungsbedingungGewaehlt();
    void fahrtkostenGeklickt();
    void tagespauschaleGeklickt();
    void gutschriftGeklickt();
    void reiterGewechselt(int reiter);
    void RechnungAendern();
    void berichtStarten(bool drucken);
    void eRechnungSpeichern();
    void neu();
    std::optional<Rechnungsschluessel> angezeigteRechnung() const;
    std::optional<Rechnungsschluessel> angezeigteRechnungOderMelden() const;
    Rechnungskopf kopfLesen() const;
    void leistungszeitAnzeigen(const Leistungszeit& zeit);
    void leistungszeitraumGeklickt();
    Leistungszeit leistungszeitLesen() const;
    std::optional<Rechnungskopf> neuerKopf();
    void bezugAnzeigen(const std::optional<Rechnungsschluessel>& gutschrift);
    void unveraenderbarZeigen(bool unveraenderbar);
    void steuerVerbinden();
    void steuerZeigen(const Steuerbehandlungen::GespeicherteSteuer& steuer);
    void steuerLesen(const Rechnungsschluessel& rechnung);
    void steuerVorschlagen();
    void kundenwahlSperren(bool gesperrt);

    // frmRechnungPositionen.cpp: positions, travel costs, overview, texts
    void positionSpeichern();
    std::optional<Rechnungsposition> positionLesen();
    bool positionSchreiben(const Rechnungsposition& position);
    void neueRechnungZeigen(const Rechnungsschluessel& neu);
    void positionLoeschen();
    void positionFelderLeeren();
    void RechnungsPositionenLaden(bool anzeigen);
    void RechnungspositionAnzeigen();
    void positionFeldVerlassen(QLineEdit* feld);
    bool positionTaste(QLineEdit* feld, int taste);
    void positionTasteLosgelassen(QLineEdit* feld);
    void fahrkostenGeaendert();
    void FahrkostenSpeichern();
    void fahrkostenAnzeigen(const Recordset& kopf);
    void RechnungsuebersichtAnzeigen();
    void texteSpeichern();
    void textauswahlOeffnen(const QString& modus);
    // frmRechnungKatalog.cpp: services from the catalogue
    void wechselnClick();
    void auswahlGewaehlt(int index);
    void katalogFreigeben();
    bool batchSchreiben(const QList<Rechnungsposition>& positionen);

    bool schreibversuch(const std::function<void()>& schreiben, const QString& beschreibung,
                        const QString& funktionsname);

    std::unique_ptr<Ui::frmRechnung> ui;
    QList<QLineEdit*> m_txtKunde;
    QList<QCheckBox*> m_chkEigenschaften;
    QList<QWidget*> m_txtPosition;
    QList<QWidget*> m_txtFahrkosten;
    QList<QLineEdit*> m_txtZahlungsbedingungen;
    std::unique_ptr<Recordset> m_positionen;
    QString m_modus;
    bool m_kopfGespeichert = false;
    // The invoice the shown credit note credits, as stored.
    std::optional<Rechnungsschluessel> m_bezug;
    bool m_unveraenderbar = false;
    bool m_aktivierungVerbunden = false;
    bool m_auswahlAktiv = false;
    bool m_katalogGefuellt = false;
    // The texts as last stored, so that leaving a box unchanged writes nothing.
    QString m_gespeicherterKopftext;
    QString m_gespeicherterFusstext;
};
