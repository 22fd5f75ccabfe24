#pragma once

#include "Hauptfensterdienste.h"
#include "Kindfenster.h"
#include "Steuerelemente.h"

#include <QHash>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <memory>

namespace Ui {
class frmMDI;
}
namespace Varnik {
class clsCodieren;
}
class QLabel;
class QMdiArea;
class QTimer;
class frmProgrammSperren;
class Terminpruefung;

// The program's frame: every screen opens inside it as a child window. Its menu
// bar, tool bar, status bar and timer live for the whole run. While it exists it
// is the registered Hauptfensterdienste.
class frmMDI : public QMainWindow, public Hauptfensterdienste
{
    Q_OBJECT

public:
    explicit frmMDI(QWidget* eltern = nullptr);
    ~frmMDI() override;

    // The one instance of a screen class (see Kindfenster.h), shown and brought to the front.
    template <typename T>
    T* Kindfenster()
    {
        T* fenster = ::Kindfenster<T>();
        FensterZeigen(fenster);
        return fenster;
    }

    QMdiArea* Arbeitsbereich() const;
    // Inner size of the client area, in pixels.
    QSize Innengroesse() const;
    QTimer* Timer1() const { return m_timer1; }

    // A menu entry or a whole submenu, by its object name; nullptr when unknown.
    QAction* Menueeintrag(const QString& name) const;
    void EintragFreigeben(const QString& name, bool frei) override;
    bool EintragFreigegeben(const QString& name) const override;
    void FenstertitelSetzen(const QString& titel) override;
    void TerminpruefungStarten() override;
    void HinweiseNachAnmeldungZeigen() override;

    // Load steps of the start-up.
    void MaskierungAufheben();
    void EinstellungenLaden();
    // Shutdown: the window keys in their fixed order.
    void EinstellungenSpeichern();

    // Shows the program lock modally; it deletes itself when lifted.
    frmProgrammSperren* ProgrammSperren();

    // The printer chosen in the printer set-up of this run (empty: the system's default).
    const QString& Drucker() const { return m_drucker; }

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void MenueVerbinden();
    void verbinden(QAction* eintrag, const std::function<void()>& aktion);
    // The "&Erstellen" and "&Bearbeiten" entries of a screen with modes.
    template <typename T>
    void verbindenMitModus(QAction* erstellen, QAction* bearbeiten)
    {
        verbinden(erstellen, [this] { Kindfenster<T>()->Aufruf(QStringLiteral("Erstellen")); });
        verbinden(bearbeiten, [this] { Kindfenster<T>()->Aufruf(QStringLiteral("Bearbeiten")); });
    }
    void SymbolleisteEinrichten();
    // Each tool bar button enabled exactly while its menu entry can be used.
    void KnoepfeAbgleichen();
    void StatusleisteEinrichten();
    void FensterlisteAufbauen();
    void UhrAktualisieren();
    void Timer1_Timer();

    void DruckerEinrichten();
    void SymbolleisteUmschalten();
    void StatuszeileUmschalten();
    void TaschenrechnerStarten();
    void HilfeAnzeigen();
    void InfoZeigen();


    std::unique_ptr<Ui::frmMDI> ui;
    std::unique_ptr<Varnik::clsCodieren> m_codieren;
    QHash<QAction*, QAction*> m_knopfFuer;
    QTimer* m_timer1 = nullptr;
    std::unique_ptr<Terminpruefung> m_terminpruefung;
    QTimer* m_uhr = nullptr;
    QLabel* m_panelText = nullptr;
    QLabel* m_panelZeit = nullptr;
    QLabel* m_panelDatum = nullptr;
    QString m_drucker;
};

// The running main window, nullptr while there is none.
frmMDI* Hauptfenster();
