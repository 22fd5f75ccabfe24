#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QEvent;
class QPlainTextEdit;

// A control array: the controls "name_0", "name_1", ... of a form, indexed by
// the number in their object name. Missing numbers stay as null entries, so
// cmdNav[2] is always the control "cmdNav_2".
template <typename T = QWidget>
QList<T*> Steuerelementfeld(const QObject* formular, const QString& name)
{
    const QRegularExpression muster(QStringLiteral("^") + QRegularExpression::escape(name) + QStringLiteral("_(\\d+)$"));
    QList<T*> feld;
    const QList<T*> gefunden = formular->findChildren<T*>(muster);
    for (T* element : gefunden) {
        const int index = muster.match(element->objectName()).captured(1).toInt();
        if (feld.size() <= index)
            feld.resize(index + 1, nullptr);
        feld[index] = element;
    }
    return feld;
}

// The text a control holds for the user: text boxes, combo boxes, multi-line
// boxes, spin boxes and label captions. No value for controls without a text.
std::optional<QString> TextLesen(const QWidget* steuerelement);
bool IstBeschriftung(const QWidget* steuerelement);

// Writes the text (or caption) of the same kinds of control; false for others.
bool TextSetzen(QWidget* steuerelement, const QString& text);

// Background colour of an input (its base colour) or of a label (its own
// background, filled). Set through the palette so that styles keep working.
void HintergrundSetzen(QWidget* steuerelement, const QColor& farbe);
QColor Hintergrund(const QWidget* steuerelement);

// Shows a screen; inside the main window's MDI area its frame is shown and
// activated too.
void FensterZeigen(QWidget* fenster);

// True for a focus-out to another control of the program; a menu, a list's
// popup or another window taking the focus does not count as leaving.
bool FeldVerlassen(const QEvent* ereignis);

// Keeps a multi-line box at most `hoechstens` characters long, for typed and
// pasted text alike: what goes beyond is cut off.
void TextBegrenzen(QPlainTextEdit* feld, int hoechstens);

// A selection list of many thousand entries: neither the box (as wide as
// `mindestzeichen` characters; an entry like "2026-123456" fits) nor its popup
// measures each entry.
void LangeAuswahlliste(QComboBox* liste, int mindestzeichen = 12);

// The hourglass pointer while a long step runs; the normal pointer returns
// however the step ends.
class Sanduhr
{
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// Installed with Datenbank::setzeWarteanzeige: the hourglass shows while a
// statement waits for another program's lock.
void WarteanzeigeSanduhr(bool wartet);
