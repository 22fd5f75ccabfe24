/*
 * Edits the bank codes of table BLZ on top of Codeeditor. The constructor tells the base about the
 * table, the code box, three text fields with their columns and the list filler. The base then
 * looks codes up through codeSuchen and writes them through schreiben. A code is looked up when it
 * is picked from the list, when Return is pressed in the box, or when focus leaves the box.
 * ausfuehren checks the required fields, the length, digits only and, when editing, a chosen row,
 * then writes the code as a number.
 */
#include "frmBLZ.h"
#include "ui_frmBLZ.h"

#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Meldung.h"
#include "Listenfueller.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// Counts characters of the box text, so a code reaches at most 9999999999, which fits the qint64
// that toLongLong returns.
constexpr int kHoechstensZiffern = 10;

bool nurZiffern(const QString& text)
{
    // Static, so the pattern is built once. It is anchored at both ends and uses +, so empty text
    // fails, and so does text with a space or a sign, e.g. "3704 0044".
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]+$"));
    return ziffern.match(text).hasMatch();
}

} // namespace

frmBLZ::frmBLZ(QWidget* eltern)
    : Codeeditor(eltern)
    , ui(std::make_unique<Ui::frmBLZ>())
{
    ui->setupUi(this);
    einrichten({.formular = QStringLiteral("BLZ"),
                .tabelle = QStringLiteral("BLZ"),
                .codeliste = ui->cmdBLZ,
                .codespalte = QStringLiteral("BLZ"),
                .eingaben = {{ui->txtBLZ_0, QStringLiteral("Name")},
                             {ui->txtBLZ_1, QStringLiteral("Kuerzel")},
                             {ui->txtBLZ_2, QStringLiteral("Kuerzel1")}},
                .listeFuellen = BLZAnzeigen,
                .codeFehlt = QStringLiteral("Diese Bankleitzahl ist nicht vorhanden!"),
                .keineZeile = QStringLiteral("Bitte wählen Sie zuerst eine Bankleitzahl aus!")});

    connect(ui->cmdBLZ, &QComboBox::activated, this, &frmBLZ::codeNachschlagen);
    // Picking from the list and pressing Return both end in the same lookup, so a typed code is
    // found without opening the list.
    connect(ui->cmdBLZ->lineEdit(), &QLineEdit::returnPressed, this, &frmBLZ::codeNachschlagen);
}

frmBLZ::~frmBLZ() = default;

// Only in mode "Bearbeiten": the code's first row is shown. The code is a
// number; an empty text looks for 0 (and finds nothing, without a message).
void frmBLZ::codeNachschlagen()
{
    if (!imModusBearbeiten())
        return;
    const QString text = ui->cmdBLZ->currentText().trimmed();
    // Example: "37040044" looks for the number 37040044, while "abc" looks for the text itself.
    // The second argument is false only for empty text.
    const QVariant code = text.isEmpty() ? QVariant(0) : nurZiffern(text) ? QVariant(text.toLongLong()) : QVariant(text);
    codeSuchen(code, !text.isEmpty());
}

void frmBLZ::feldVerlassen(QObject* steuerelement)
{
    if (steuerelement == ui->cmdBLZ)
        codeNachschlagen();
}

bool frmBLZ::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Auto-repeat is left out, so holding a key checks once, on its release. Past 10 characters,
    // every release warns again and disables the button.
    if (objekt == ui->cmdBLZ && ereignis->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(ereignis)->isAutoRepeat())
        m_cmdAusfuehren->setEnabled(laengePruefen());
    return Codeeditor::eventFilter(objekt, ereignis);
}

bool frmBLZ::laengePruefen()
{
    if (ui->cmdBLZ->currentText().size() <= kHoechstensZiffern)
        return true;
    ui->cmdBLZ->setFocus();
    Meldung::zeigen(QStringLiteral("Sie dürfen nicht mehr als 10 Ziffern eingeben!"), Meldung::Symbol::Warnung);
    return false;
}

void frmBLZ::ausfuehren()
{
    if (!m_satz || (!imModusErstellen() && !imModusBearbeiten()))
        return;
    if (PflichtfelderPruefen({ui->cmdBLZ, ui->txtBLZ_0, ui->txtBLZ_1, ui->txtBLZ_2}))
        return;
    // A code pasted with the mouse has not passed the key check.
    if (!laengePruefen())
        return;
    const QString text = ui->cmdBLZ->currentText();
    // The text is not trimmed here, so a leading or trailing space is refused as a non-digit.
    if (!nurZiffern(text)) {
        Meldung::zeigen(QStringLiteral("Es sind nur nummerische Werte erlaubt!"), Meldung::Symbol::Warnung);
        ui->cmdBLZ->setFocus();
        return;
    }
    // Editing needs a chosen row. When zeileFuerBearbeiten reports false, nothing is written.
    if (imModusBearbeiten() && !zeileFuerBearbeiten())
        return;

    try {
        schreiben(text.toLongLong());
    } catch (const DatenFehler& fehler) {
        // The mode is read again here to choose the log text for adding or for changing.
        fehlerProtokollieren(fehler, imModusErstellen() ? QStringLiteral("Fehler beim Hinzufügen der Bankleitzahl.")
                                                        : QStringLiteral("Fehler beim Ändern der Bankleitzahl."));
        FehlerMelden(fehler);
        return;
    }
    Meldung::zeigen(imModusErstellen() ? QStringLiteral("Bankleitzahl wurde erfolgreich hinzugefügt!")
                                       : QStringLiteral("Bankleitzahl wurde erfolgreich geändert!"),
                    Meldung::Symbol::Information);
}
