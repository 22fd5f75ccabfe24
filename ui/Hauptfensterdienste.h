#pragma once

#include <QString>

// What the subsystems ask of the main window, without knowing it: the login
// enables menu entries by the user's rights, names the user in the title,
// starts the appointment check and shows the hints. The main window implements it and registers
// itself while it exists; without one (tests of single screens) nothing is
// registered and the callers skip these steps.
class Hauptfensterdienste
{
public:
    virtual ~Hauptfensterdienste() = default;

    // Enables a menu entry or a whole submenu by its object name; an unknown
    // name changes nothing.
    virtual void EintragFreigeben(const QString& name, bool frei) = 0;
    // Whether the entry can be used now (it and every menu above it enabled):
    // screens opened from elsewhere ask it for the rights of the menu.
    virtual bool EintragFreigegeben(const QString& name) const = 0;
    virtual void FenstertitelSetzen(const QString& titel) = 0;
    // Runs the appointment check every 10 seconds from now on.
    virtual void TerminpruefungStarten() = 0;
    // After a successful login: the hints of the notification window, if any.
    virtual void HinweiseNachAnmeldungZeigen() = 0;

protected:
    Hauptfensterdienste() = default;
    Hauptfensterdienste(const Hauptfensterdienste&) = default;
    Hauptfensterdienste& operator=(const Hauptfensterdienste&) = default;
};

// The registered main window, nullptr while there is none.
Hauptfensterdienste* AktuelleHauptfensterdienste();
void HauptfensterdiensteSetzen(Hauptfensterdienste* dienste);
