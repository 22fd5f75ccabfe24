/*
 * Helpers that treat Qt controls alike by kind, each choosing its behaviour through qobject_cast:
 * reading and writing the shown text, background colours through the palette, showing a screen
 * inside the MDI area, recognising a real focus-out, limiting the length of multi-line text,
 * tuning very long drop-down lists, and the hourglass pointer that WarteanzeigeSanduhr switches on
 * and off through a single static instance.
 */
#include "Steuerelemente.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>

std::optional<QString> TextLesen(const QWidget* steuerelement)
{
    if (const auto* feld = qobject_cast<const QLineEdit*>(steuerelement))
        return feld->text();
    // currentText of an editable drop-down list is the text typed into it, even when it matches no
    // entry.
    if (const auto* liste = qobject_cast<const QComboBox*>(steuerelement))
        return liste->currentText();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(steuerelement))
        return text->toPlainText();
    if (const auto* text = qobject_cast<const QTextEdit*>(steuerelement))
        return text->toPlainText();
    if (const auto* zahl = qobject_cast<const QAbstractSpinBox*>(steuerelement))
        return zahl->text();
    if (const auto* beschriftung = qobject_cast<const QLabel*>(steuerelement))
        return beschriftung->text();
    return std::nullopt;
}

bool IstBeschriftung(const QWidget* steuerelement)
{
    return qobject_cast<const QLabel*>(steuerelement) != nullptr;
}

bool TextSetzen(QWidget* steuerelement, const QString& text)
{
    if (auto* feld = qobject_cast<QLineEdit*>(steuerelement)) {
        feld->setText(text);
    } else if (auto* liste = qobject_cast<QComboBox*>(steuerelement)) {
        if (liste->isEditable())
            liste->setEditText(text);
        else
            liste->setCurrentIndex(liste->findText(text));
    } else if (auto* mehrzeilig = qobject_cast<QPlainTextEdit*>(steuerelement)) {
        mehrzeilig->setPlainText(text);
    } else if (auto* formatiert = qobject_cast<QTextEdit*>(steuerelement)) {
        formatiert->setPlainText(text);
    } else if (auto* beschriftung = qobject_cast<QLabel*>(steuerelement)) {
        beschriftung->setText(text);
    } else {
        return false;
    }
    return true;
}

namespace {
QPalette::ColorRole hintergrundRolle(const QWidget* steuerelement)
{
    // A label paints its background from the Window role, an input its writing area from Base.
    return IstBeschriftung(steuerelement) ? QPalette::Window : QPalette::Base;
}
} // namespace

void HintergrundSetzen(QWidget* steuerelement, const QColor& farbe)
{
    QPalette palette = steuerelement->palette();
    palette.setColor(hintergrundRolle(steuerelement), farbe);
    // A closed drop-down list paints its face with the button colour.
    if (qobject_cast<QComboBox*>(steuerelement))
        palette.setColor(QPalette::Button, farbe);
    steuerelement->setPalette(palette);
    // Without autoFillBackground a label does not paint its Window colour at all.
    if (IstBeschriftung(steuerelement))
        steuerelement->setAutoFillBackground(true);
}

QColor Hintergrund(const QWidget* steuerelement)
{
    return steuerelement->palette().color(hintergrundRolle(steuerelement));
}

void FensterZeigen(QWidget* fenster)
{
    // A screen outside the MDI area has no QMdiSubWindow parent and is only shown.
    auto* rahmen = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
    fenster->show();
    if (!rahmen)
        return;
    rahmen->show();
    if (QMdiArea* bereich = rahmen->mdiArea())
        bereich->setActiveSubWindow(rahmen);
}

bool FeldVerlassen(const QEvent* ereignis)
{
    if (ereignis->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason grund = static_cast<const QFocusEvent*>(ereignis)->reason();
    // Opening a drop-down list's popup or switching to another window moves the focus with these
    // reasons, so they do not count as leaving the field.
    return grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason;
}

Sanduhr::Sanduhr()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

Sanduhr::~Sanduhr()
{
    QGuiApplication::restoreOverrideCursor();
}

void WarteanzeigeSanduhr(bool wartet)
{
    // emplace destroys an existing Sanduhr first, so two true calls in a row still stack only one
    // override pointer; false without one does nothing.
    static std::optional<Sanduhr> sanduhr;
    if (wartet)
        sanduhr.emplace();
    else
        sanduhr.reset();
}

void TextBegrenzen(QPlainTextEdit* feld, int hoechstens)
{
    QObject::connect(feld, &QPlainTextEdit::textChanged, feld, [feld, hoechstens] {
        const QString text = feld->toPlainText();
        if (text.size() <= hoechstens)
            return;
        // Blocks the textChanged signal so that the shortened text does not run this handler
        // again; with a limit of 5, pasting "abcdefg" leaves "abcde" with the cursor at the end,
        // whatever position the paste was made at.
        const QSignalBlocker sperre(feld);
        feld->setPlainText(text.left(hoechstens));
        feld->moveCursor(QTextCursor::End);
    });
}

void LangeAuswahlliste(QComboBox* liste, int mindestzeichen)
{
    // The box is sized from the minimum length rather than from its entries, and uniform item
    // sizes let the popup measure a single entry for all.
    liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    liste->setMinimumContentsLength(mindestzeichen);
    if (auto* ansicht = qobject_cast<QListView*>(liste->view()))
        ansicht->setUniformItemSizes(true);
}
