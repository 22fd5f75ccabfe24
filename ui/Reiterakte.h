#pragma once

#include "ZeileSpeichern.h"

#include <QList>
#include <QObject>

#include <functional>

class QAbstractButton;
class QTabWidget;
class QWidget;

// The mechanics every tabbed record screen shares: the mode lives in the
// captions of cmdnew and cmdbearbeiten; the inputs tagged with a tab ("Tab0",
// "Tab1", ...) are open only while a row of that tab is entered or edited;
// entering and editing disable the other tabs and the buttons that would
// leave the row; the right mouse button held on the tabs marks the tab's
// required fields.
class Reiterakte : public QObject
{
public:
    enum class Modus { Blaettern, Erfassen, Bearbeiten };

    // The inputs are the form's controls with a "tag" property. `weitere` are
    // the buttons (cmdNav, cmddelete, ...) that are off while a row is open.
    Reiterakte(QWidget* formular, QTabWidget* reiter, QAbstractButton* cmdnew, QAbstractButton* cmdbearbeiten,
               QList<QAbstractButton*> weitere);

    Modus modus() const { return m_modus; }
    int reiter() const;

    // Captions, tabs, inputs and buttons of the mode. Browsing enables every
    // button; the screen then disables what its current tab does not offer.
    void modusSetzen(Modus modus);
    // Opens the inputs tagged with the current tab while entering or editing
    // and locks every other tagged input: text boxes become read-only, other
    // controls disabled.
    void eingabenSchalten();

    // The fields the current tab marks while the right mouse button is held on the tabs.
    void pflichtfelderZeigen(std::function<QList<QWidget*>()> pflichtfelder);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void knoepfeSchalten();

    QTabWidget* m_reiter;
    QAbstractButton* m_cmdnew;
    QAbstractButton* m_cmdbearbeiten;
    QList<QAbstractButton*> m_weitere;
    QList<QWidget*> m_markiert;
    std::function<QList<QWidget*>()> m_pflichtfelder;
    Modus m_modus = Modus::Blaettern;
};
