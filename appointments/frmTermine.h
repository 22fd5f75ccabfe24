#pragma once

#include "Buchfenster.h"
#include "Termine.h"

#include <QString>

#include <memory>
#include <optional>

class QComboBox;

namespace Ui {
class frmTermine;
}

// The appointment book. "Erstellen" enters new appointments; "Bearbeiten"
// browses, changes and deletes the user's own appointments and holds them for
// this program while it is open. The tab "Übersicht" lists a month.
class frmTermine : public Buchfenster
{
    Q_OBJECT

public:
    explicit frmTermine(QWidget* eltern = nullptr);
    ~frmTermine() override;

    void Aufruf(const QString& modus);

protected:
    void datensatzAnzeigen() override;
    void ausfuehren() override;
    void feldVerlassen(QObject* steuerelement) override;
    void eingabenLeeren() override;

private:
    void eingabenVerbinden();
    void listenFuellen();
    void kopfSetzen();

    void hinzufuegen();
    void aendern();
    void loeschen();
    void berichtStarten(bool drucken);
    void uebersichtAnzeigen();

    // The typed appointment, checked; nullopt after a message.
    std::optional<Termin> eingabeLesen();
    std::optional<qint32> kundeLesen();
    std::optional<qint16> jahrLesen();
    QString gewaehlterMitarbeiter() const;
    bool keinTermin();
    void kundeZeigen();
    void kundeUebernehmen(const QString& kundenNr);
    void erinnerungGeklickt(bool aktiv);
    QString termintext(int index) const;

    std::unique_ptr<Ui::frmTermine> ui;
    QList<QWidget*> m_txtTermine;
    QList<QWidget*> m_txtKunde;
};
