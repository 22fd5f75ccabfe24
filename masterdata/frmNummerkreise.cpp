#include "frmNummerkreise.h"
#include "ui_frmNummerkreise.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"

#include <QFocusEvent>
#include <QLocale>

#include <optional>

namespace {

const QString kBitteWaehlen = QStringLiteral("Bitte wählen ...");
const QString kBearbeiten = QStringLiteral("Bearbeiten");
const QString kFormular = QStringLiteral(";Formular=Nummerkreise");

// Leaving a box for a menu or another program is not leaving it for another control.
bool verlaesstFeld(const QEvent* ereignis)
{
    if (ereignis->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason grund = static_cast<const QFocusEvent*>(ereignis)->reason();
    return grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason;
}

// A range holds a whole number; typed in the German form ("1.000" is 1000).
std::optional<int> ganzzahl(const QString& text)
{
    bool ok = false;
    const int zahl = QLocale(QLocale::German, QLocale::Germany).toInt(text.trimmed(), &ok);
    return ok ? std::optional<int>(zahl) : std::nullopt;
}

void fehlerMelden(const DatenFehler& fehler)
{
    Meldung::zeigen(QStringLiteral("Fehler ist aufgetreten: \r\n") + fehler.beschreibung(), Meldung::Symbol::Fehler,
                    QStringLiteral("FEHLER"));
}

} // namespace

frmNummerkreise::frmNummerkreise(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmNummerkreise>())
{
    ui->setupUi(this);
    m_txtNummerkreise = Steuerelementfeld<QLineEdit>(this, QStringLiteral("txtNummerkreise"));
    m_cmdNav = Steuerelementfeld<QAbstractButton>(this, QStringLiteral("cmdNav"));

    const QColor grau = palette().color(QPalette::Button);
    HintergrundSetzen(m_txtNummerkreise.at(0), grau);
    HintergrundSetzen(m_txtNummerkreise.at(1), grau);
    for (QLineEdit* feld : std::as_const(m_txtNummerkreise))
        feld->installEventFilter(this);

    connect(ui->cmbFunktion, &QComboBox::activated, this, &frmNummerkreise::funktionGewaehlt);
    connect(ui->cmdAusfuehren, &QPushButton::clicked, this, &frmNummerkreise::ausfuehren);
    for (qint16 richtung = 0; richtung < m_cmdNav.size(); ++richtung)
        connect(m_cmdNav.at(richtung), &QAbstractButton::clicked, this, [this, richtung] { navigieren(richtung); });
}

frmNummerkreise::~frmNummerkreise() = default;

void frmNummerkreise::Aufruf(const QString& modus)
{
    if (!m_db)
        laden();
    const bool bearbeiten = modus == kBearbeiten;
    NavigationAnzeigen(this, bearbeiten);
    ui->cmbFunktion->clear();
    ui->cmbFunktion->addItem(kBitteWaehlen);
    if (bearbeiten)
        ui->cmbFunktion->addItem(kBearbeiten);
    ui->cmbFunktion->setCurrentIndex(0);
    FensterZeigen(this);
}

void frmNummerkreise::laden()
{
    try {
        m_db = std::make_unique<Datenbank>();
        m_nummernkreise = std::make_unique<Recordset>(Recordset::tabelle(*m_db, QStringLiteral("Nummernkreise")));
        if (!m_nummernkreise->istLeer())
            datensatzAnzeigen();
    } catch (const DatenFehler& fehler) {
        m_nummernkreise.reset();
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen der Nummernkreise."),
                             QStringLiteral("Form_Load") + kFormular);
        fehlerMelden(fehler);
    }
}

void frmNummerkreise::entladen()
{
    m_nummernkreise.reset();
    m_db.reset();
    m_zentriert = false;
    StatuszeileSetzen(QStringLiteral(" "));
}

void frmNummerkreise::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    if (m_zentriert)
        return;
    FormularZentrieren(this);
    m_zentriert = true;
}

void frmNummerkreise::closeEvent(QCloseEvent* ereignis)
{
    entladen();
    QWidget::closeEvent(ereignis);
}

bool frmNummerkreise::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (verlaesstFeld(ereignis)) {
        StatuszeileSetzen(QStringLiteral(" "));
        if (objekt == m_txtNummerkreise.at(2))
            wertPruefen();
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void frmNummerkreise::datensatzAnzeigen()
{
    m_txtNummerkreise.at(0)->setText(m_nummernkreise->text(QStringLiteral("Schluessel")));
    m_txtNummerkreise.at(1)->setText(m_nummernkreise->text(QStringLiteral("Bezeichnung")));
    m_txtNummerkreise.at(2)->setText(m_nummernkreise->text(QStringLiteral("Wert")));
}

void frmNummerkreise::funktionGewaehlt()
{
    ui->cmdAusfuehren->setEnabled(ui->cmbFunktion->currentText() != kBitteWaehlen);
}

bool frmNummerkreise::wertPruefen()
{
    QLineEdit* wert = m_txtNummerkreise.at(2);
    if (ganzzahl(wert->text()))
        return true;
    Meldung::zeigen(QStringLiteral("Es sind nur nummerische Werte erlaubt!"), Meldung::Symbol::Fehler);
    wert->clear();
    wert->setFocus();
    return false;
}

void frmNummerkreise::ausfuehren()
{
    if (ui->cmbFunktion->currentText() != kBearbeiten || !m_nummernkreise)
        return;
    if (PflichtfelderPruefen({m_txtNummerkreise.at(1)}))
        return;
    // The accelerator runs this without leaving the value box, so check it here too.
    if (!wertPruefen())
        return;
    try {
        m_nummernkreise->bearbeiten();
        m_nummernkreise->setze(QStringLiteral("Wert"), *ganzzahl(m_txtNummerkreise.at(2)->text()));
        m_nummernkreise->setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
        m_nummernkreise->aktualisieren();
    } catch (const DatenFehler& fehler) {
        m_nummernkreise->abbrechen();
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Ändern des Nummernkreises."),
                             QStringLiteral("cmdAusfuehren_Click") + kFormular);
        fehlerMelden(fehler);
        return;
    }
    Meldung::zeigen(QStringLiteral("Daten erfolgreich geändert!"), Meldung::Symbol::Information);
}

void frmNummerkreise::navigieren(qint16 richtung)
{
    if (!m_nummernkreise)
        return;
    DatensatzNavigierenUndAnzeigen(m_cmdNav, richtung, *m_nummernkreise, [this] { datensatzAnzeigen(); });
}
