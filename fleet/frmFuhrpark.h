#pragma once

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
class QSpinBox;
class Recordset;

namespace Ui {
class frmFuhrpark;
}

// The vehicle file: main data, details, inspection dates, maintenance
// positions, damages and an overview of the fleet with its deadlines. The
// captions of cmdnew and cmdbearbeiten carry the mode; vehicles are chosen on
// tab 0, positions on tab 3. Loads on its first show.
class frmFuhrpark : public QWidget
{
    Q_OBJECT

public:
    enum Reiter { Grunddaten = 0, Detaildaten = 1, Tuev = 2, Wartung = 3, Schaeden = 4, Uebersicht = 5 };
    enum class Suchfeld { Kennzeichen, FahrzeugNr };
    enum class Suchergebnis { Treffer, KeinTreffer, Gesperrt };

    explicit frmFuhrpark(QWidget* eltern = nullptr);
    ~frmFuhrpark() override;

    // Moves to the first vehicle (or, with `weiter`, the next one after the
    // current) whose field contains the text, ignoring case and diacritics;
    // reports "Leider kein Treffer!" or "Leider keine weiteren Treffer!" and
    // keeps the vehicle when none does. While a row is entered or edited
    // nothing moves (Gesperrt).
    Suchergebnis sucheDatensatz(Suchfeld feld, const QString& text, bool weiter);

    // The overview of tab 5.
    void FahrzeugeAnzeigen();

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    using Modus = Reiterakte::Modus;
    enum class Ergebnis { Gespeichert, Abgelehnt, Fehler };
    struct Fehlertexte {
        const char* beschreibung;
        const char* funktion;
    };
    using Schreiben = std::function<void(Recordset&)>;

    // Opening, showing, moving (frmFuhrpark.cpp).
    void steuerelementeSammeln();
    void verbinden();
    void laden();
    void listenFuellen();
    void entladen();
    void wartungenOeffnen();
    void datensatzAnzeigen();
    void felderLeeren();
    void grunddatenAnzeigen();
    void detaildatenAnzeigen();
    void pruefungenAnzeigen();
    void wartungAnzeigen();
    void WartungsReportAnzeigen();
    int reiter() const;
    Modus modus() const { return m_reiterakte->modus(); }
    void knoepfeBlaettern();
    void reiterGewechselt();
    void navigieren(qint16 richtung);
    QList<QWidget*> angezeigtePflichtfelder() const;
    bool hatFahrzeug() const;
    bool hatWartung() const;
    QString aktuellesKennzeichen() const;
    bool feldPruefen(int i);
    bool eingabenPruefen(const QList<int>& felder);
    void bereitschaftGeklickt();
    void fahrzeugscheinOeffnen();
    void sucheOeffnen();

    // Adding, changing, deleting (frmFuhrparkSpeichern.cpp).
    void neuClick();
    void erfassenBeginnen();
    void erfassenSpeichern();
    void bearbeitenClick();
    void bearbeitenBeginnen();
    void bearbeitenSpeichern();
    void blaettern();
    Ergebnis NeuesFahrzeug();
    Ergebnis NeueWartungsposition();
    Ergebnis AendereFahrzeug();
    Ergebnis AendereDetaildaten();
    Ergebnis AendereWartungsposition(int art);
    Ergebnis schaedenAendern();
    bool dublettePruefen(const QString& bisheriges);
    void grunddatenSchreiben(Recordset& fahrzeug);
    void wartungSchreiben(Recordset& position);
    Ergebnis speichern(Recordset* daten, const Schreiben& schreiben, const Fehlertexte& texte);
    Ergebnis fehlerMelden(const DatenFehler& fehler, const Fehlertexte& texte);
    void loeschenClick();
    void fahrzeugLoeschen();
    void wartungLoeschen();
    void nummerVorschauen();

    std::unique_ptr<Ui::frmFuhrpark> ui;
    QList<QLineEdit*> m_txtFahrzeug;
    QList<QCheckBox*> m_chkFzOption;
    QList<QAbstractButton*> m_cmdNav;
    QList<QSpinBox*> m_spnIntervall;
    Reiterakte* m_reiterakte = nullptr;

    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Recordset> m_fahrzeuge;
    std::unique_ptr<Recordset> m_wartungen;

    bool m_bereitschaftGeklickt = false;
    bool m_geladen = false;
};
