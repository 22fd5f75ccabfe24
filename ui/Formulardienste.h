#pragma once

#include "Kalendernamen.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class DatenFehler;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QWidget;
class Recordset;

// The small services every screen uses in the same way. They keep no state;
// each acts on the controls or the result set it is given.

namespace Farbe {
inline const QColor PflichtfeldLeer(255, 255, 132);
inline const QColor Bearbeitungsmodus(255, 252, 76);
inline const QColor AusserhalbBearbeitung(255, 255, 255);
// The system's background colour of input windows.
QColor Fensterhintergrund();
} // namespace Farbe

// The ordered controls a caller checks or colours in one call.
using Steuerelementliste = QList<QWidget*>;

// Colours empty required fields, counts them, focuses the first and reports
// the count. True when at least one field is empty.
bool PflichtfelderPruefen(const Steuerelementliste& steuerelemente);

// A checked value, or a warning that names the problem and puts the focus on
// the control. True when the value is valid.
bool GueltigOderMelden(bool gueltig, QWidget* feld, const QString& meldung);

// Places a child window within the client area of the main window's MDI area.
void FormularZentrieren(QWidget* kindfenster);

// Direction codes of the four navigation buttons cmdNav(0) to cmdNav(3).
namespace Richtung {
constexpr qint16 Erster = 0;
constexpr qint16 Vorheriger = 1;
constexpr qint16 Naechster = 2;
constexpr qint16 Letzter = 3;
} // namespace Richtung

// Moves in the result set and enables or disables the navigation buttons;
// a move that cannot be done is skipped, nothing fails towards the caller.
void DatensatzNavigieren(const QList<QAbstractButton*>& cmdNav, qint16 richtung, Recordset& datensatz);

// What a record screen does on a click of cmdNav(i): navigate, then show the
// current row. Errors 94 and 3021 are ignored; any other error shows
// "Fehler ist aufgetreten: " with its description.
void DatensatzNavigierenUndAnzeigen(const QList<QAbstractButton*>& cmdNav, qint16 richtung, Recordset& datensatz,
                                    const std::function<void()>& anzeigen);

// Shows or hides cmdNav_0 to cmdNav_3 of the form.
void NavigationAnzeigen(QWidget* formular, bool sichtbar);

// Mode -1 (true): edit-mode colour; 0 (false): white; any other value: nothing.
void EingabefelderFaerben(qint16 modus, const Steuerelementliste& steuerelemente);

// Enables ("aktivieren") or disables ("deaktivieren") the first `anzahl` tab
// pages except the current one.
void KarteireiterSchalten(QTabWidget* karteireiter, const QString& modus, qint16 anzahl);

// True when the table holds a row whose key column equals the value (texts
// compared ignoring letter case). An empty argument is reported and answers
// false. Data errors go to the caller.
bool DatensatzVorhanden(const QString& tabelle, const QString& spalten, const QString& schluesselspalte,
                        const QString& wert);

// Date and calendar helpers.
void HeutigesDatumEintragen(QLineEdit* feld, const QDate& heute = QDate::currentDate());
// Key-release handler of a date box: "05" becomes "05.", "05.03" becomes
// "05.03." and the current year. `taste` is a Qt::Key; Backspace adds nothing.
void DatumEingabeErgaenzen(int taste, QLineEdit* feld, const QDate& heute = QDate::currentDate());
// Calls DatumEingabeErgaenzen on every key released in the box.
void DatumseingabeVerbinden(QLineEdit* feld);

// Adds the years from 2003 to the year after the current one and shows the current year.
void JahreAnzeigen(QComboBox* liste, const QDate& heute = QDate::currentDate());
void MonateAnzeigen(QComboBox* liste, const QDate& heute = QDate::currentDate());
void WochentageAnzeigen(QComboBox* liste, const QDate& heute = QDate::currentDate());

// A save or delete refused because another workstation changed the row since
// it was read (3197): shows the error's text as a warning and answers true;
// the screen then keeps the user's input and its mode. Any other error
// answers false and shows nothing.
bool AenderungskonfliktMelden(const DatenFehler& fehler);

// Number checks of the catalogue screens ----------------------------------

// What a box of a number check must hold: a number the user gives a row
// (digits only), an amount or a quantity (two and three decimals, not
// negative), or a percentage (two decimals; its range is RabattPruefen's).
enum class Zahlenart { Nummer, Betrag, Menge, Prozent };

struct Zahlenfeld {
    QWidget* steuerelement;
    Zahlenart art;
};

// Why the text does not fit the kind. `zahlartig` tells a number the kind
// cannot take ("12.5", "1,234" as an amount, "-1") from a text that is no
// number at all ("", "abc"); `grund` is the German reason for the former.
struct Zahlenbefund {
    bool passt = false;
    bool zahlartig = false;
    QString grund;
};
Zahlenbefund ZahlPruefen(const QString& text, Zahlenart art);

// Colours every box whose text does not fit its kind (an empty text counts),
// focuses the first and reports the count; a number the box cannot take adds
// its reason. Controls without a text are skipped. True when one failed.
bool ZahlenfelderPruefen(const QList<Zahlenfeld>& felder);

// A discount: empty, or a percentage from 0 to 100 with at most two decimals.
// A refused text is reported and focused. True when the discount is invalid.
bool RabattPruefen(QWidget* feld);
