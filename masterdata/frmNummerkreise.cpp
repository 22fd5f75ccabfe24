/*
 * Lets the user correct the value of a number range in table Nummernkreise. laden opens the whole
 * table into m_satz on its own connection and shows the current row in three fields: key, label
 * and value. Aufruf offers the function "Bearbeiten" only in that mode; any other mode leaves
 * nothing to execute. The value is checked when focus leaves its field and again in ausfuehren,
 * which saves only the value and today's date into the current row.
 */
#include "frmNummerkreise.h"
#include "ui_frmNummerkreise.h"

#include "Datenbank.h"
#include "Festkomma.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Steuerelemente.h"

#include <limits>

#include <optional>

namespace {

const QString kBearbeiten = QStringLiteral("Bearbeiten");
const QString kFormular = QStringLiteral(";Formular=Nummerkreise");

// A range holds a whole number; typed in the German form ("1.000" is 1000, "12.5" is refused).
std::optional<int> ganzzahl(const QString& text)
{
    const std::optional<qint64> zahl = Zahleneingabe::ganzzahl(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return zahl ? std::optional<int>(static_cast<int>(*zahl)) : std::nullopt;
}

} // namespace

frmNummerkreise::frmNummerkreise(QWidget* eltern)
    : Stammdatenfenster(eltern)
    , ui(std::make_unique<Ui::frmNummerkreise>())
{
    ui->setupUi(this);
    m_txtNummerkreise = Steuerelementfeld<QLineEdit>(this, QStringLiteral("txtNummerkreise"));
    funktionsrahmenVerbinden();

    // Key and label take the button colour; ausfuehren never writes these two fields.
    const QColor grau = palette().color(QPalette::Button);
    HintergrundSetzen(m_txtNummerkreise.at(0), grau);
    HintergrundSetzen(m_txtNummerkreise.at(1), grau);
    for (QLineEdit* feld : std::as_const(m_txtNummerkreise))
        statuszeileBeimVerlassenLeeren(feld);
}

frmNummerkreise::~frmNummerkreise() = default;

void frmNummerkreise::Aufruf(const QString& modus)
{
    if (!geladen())
        laden();
    const bool bearbeiten = modus == kBearbeiten;
    // Navigation is shown only in mode Bearbeiten.
    NavigationAnzeigen(this, bearbeiten);
    if (bearbeiten) {
        funktionenSetzen({kBearbeiten});
    } else {
        // Nothing to execute, yet the box still asks for a choice.
        funktionenSetzen({});
        m_cmbFunktion->addItem(bitteWaehlen());
    }
    FensterZeigen(this);
}

void frmNummerkreise::laden()
{
    try {
        m_db = std::make_unique<Datenbank>();
        m_satz = std::make_unique<Recordset>(Recordset::tabelle(*m_db, QStringLiteral("Nummernkreise")));
        // An empty table shows nothing and is not an error.
        if (!m_satz->istLeer())
            datensatzAnzeigen();
    } catch (const DatenFehler& fehler) {
        // A null m_satz makes ausfuehren return at once.
        m_satz.reset();
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen der Nummernkreise."),
                             QStringLiteral("Form_Load") + kFormular);
        FehlerMelden(fehler);
    }
}

void frmNummerkreise::datensatzAnzeigen()
{
    // Needs an open m_satz with a current row; laden calls this only for a table that is not
    // empty.
    m_txtNummerkreise.at(0)->setText(m_satz->text(QStringLiteral("Schluessel")));
    m_txtNummerkreise.at(1)->setText(m_satz->text(QStringLiteral("Bezeichnung")));
    m_txtNummerkreise.at(2)->setText(m_satz->text(QStringLiteral("Wert")));
}

void frmNummerkreise::feldVerlassen(QObject* steuerelement)
{
    // Only the value field is checked on leaving; key and label are not.
    if (steuerelement == m_txtNummerkreise.at(2))
        wertPruefen();
}

bool frmNummerkreise::wertPruefen()
{
    QLineEdit* wert = m_txtNummerkreise.at(2);
    if (ganzzahl(wert->text()))
        return true;
    Meldung::zeigen(QStringLiteral("Es sind nur nummerische Werte erlaubt!"), Meldung::Symbol::Fehler);
    // The refused text is cleared and focus returns, so the user cannot move on with it.
    wert->clear();
    wert->setFocus();
    return false;
}

void frmNummerkreise::ausfuehren()
{
    // Nothing is saved unless "Bearbeiten" is chosen and the table is open.
    if (gewaehlteFunktion() != kBearbeiten || !m_satz)
        return;
    if (PflichtfelderPruefen({m_txtNummerkreise.at(1)}))
        return;
    // The accelerator runs this without leaving the value box, so check it here too.
    if (!wertPruefen())
        return;
    try {
        m_satz->bearbeiten();
        // The optional holds a value here, because wertPruefen has just accepted this same text.
        m_satz->setze(QStringLiteral("Wert"), *ganzzahl(m_txtNummerkreise.at(2)->text()));
        // Each change of a value also stamps today's date.
        m_satz->setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
        m_satz->aktualisieren();
    } catch (const DatenFehler& fehler) {
        // Cancelling the pending edit takes the recordset out of edit mode, so the next attempt
        // starts fresh.
        m_satz->abbrechen();
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Ändern des Nummernkreises."),
                             QStringLiteral("cmdAusfuehren_Click") + kFormular);
        FehlerMelden(fehler);
        return;
    }
    Meldung::zeigen(QStringLiteral("Daten erfolgreich geändert!"), Meldung::Symbol::Information);
}
