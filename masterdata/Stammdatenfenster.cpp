/*
 * Implements the shared base of the master-data screens. It wires the function frame to the
 * virtual ausfuehren and navigieren, keeps the connection and result set, and watches controls
 * through an event filter to show hints and report leaving. A subclass calls
 * funktionsrahmenVerbinden after setupUi, then registers its boxes with hinweisBeiFokus,
 * statuszeileBeimVerlassenLeeren or verlassenBeobachten; each of these installs this window as the
 * control's filter. Closing calls entladen, which drops the set before the connection and lets the
 * next show centre the window again.
 */
#include "Stammdatenfenster.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

Stammdatenfenster::Stammdatenfenster(QWidget* eltern)
    : QWidget(eltern)
{
}

Stammdatenfenster::~Stammdatenfenster() = default;

const QString& Stammdatenfenster::bitteWaehlen()
{
    static const QString text = QStringLiteral("Bitte wählen ...");
    return text;
}

void Stammdatenfenster::funktionsrahmenVerbinden()
{
    m_cmbFunktion = findChild<QComboBox*>(QStringLiteral("cmbFunktion"));
    m_cmdAusfuehren = findChild<QPushButton*>(QStringLiteral("cmdAusfuehren"));
    m_cmdNav = Steuerelementfeld<QAbstractButton>(this, QStringLiteral("cmdNav"));
    // Each form needs exactly these object names, including cmdNav_0 to cmdNav_3; the check is
    // compiled only into debug builds.
    Q_ASSERT(m_cmbFunktion && m_cmdAusfuehren && m_cmdNav.size() == 4);

    connect(m_cmbFunktion, &QComboBox::activated, this, &Stammdatenfenster::funktionGewaehlt);
    connect(m_cmdAusfuehren, &QPushButton::clicked, this, [this] { ausfuehren(); });
    // The loop index is the direction handed to navigieren, so cmdNav_0 moves with richtung 0,
    // cmdNav_1 with 1, and so on.
    for (qint16 richtung = 0; richtung < m_cmdNav.size(); ++richtung)
        connect(m_cmdNav.at(richtung), &QAbstractButton::clicked, this, [this, richtung] { navigieren(richtung); });
}

void Stammdatenfenster::funktionenSetzen(const QStringList& funktionen)
{
    m_cmbFunktion->clear();
    if (funktionen.isEmpty())
        return;
    // The placeholder is entry 0 and is selected. setCurrentIndex does not emit activated, so the
    // enabled state of cmdAusfuehren is left as it was.
    m_cmbFunktion->addItem(bitteWaehlen());
    m_cmbFunktion->addItems(funktionen);
    m_cmbFunktion->setCurrentIndex(0);
}

QString Stammdatenfenster::gewaehlteFunktion() const
{
    return m_cmbFunktion->currentText();
}

void Stammdatenfenster::funktionGewaehlt()
{
    m_cmdAusfuehren->setEnabled(gewaehlteFunktion() != bitteWaehlen());
}

bool Stammdatenfenster::hatAktuelleZeile() const
{
    return m_satz && m_satz->absolutePosition() >= 0;
}

void Stammdatenfenster::navigieren(qint16 richtung)
{
    if (!m_satz)
        return;
    DatensatzNavigierenUndAnzeigen(m_cmdNav, richtung, *m_satz, [this] { datensatzAnzeigen(); });
}

void Stammdatenfenster::hinweisBeiFokus(QWidget* steuerelement, bool leerenBeimVerlassen)
{
    m_hinweisfelder.insert(steuerelement);
    if (leerenBeimVerlassen)
        statuszeileBeimVerlassenLeeren(steuerelement);
    else
        verlassenBeobachten(steuerelement);
}

void Stammdatenfenster::statuszeileBeimVerlassenLeeren(QWidget* steuerelement)
{
    m_leerenBeimVerlassen.insert(steuerelement);
    verlassenBeobachten(steuerelement);
}

void Stammdatenfenster::verlassenBeobachten(QWidget* steuerelement)
{
    m_beobachtet.insert(steuerelement);
    steuerelement->installEventFilter(this);
}

void Stammdatenfenster::feldVerlassen(QObject* /*steuerelement*/)
{
}

void Stammdatenfenster::entladen()
{
    m_satz.reset();
    m_db.reset();
    // Cleared so that the next showEvent centres the window again.
    m_zentriert = false;
    StatuszeileSetzen(QStringLiteral(" "));
}

void Stammdatenfenster::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    if (m_zentriert)
        return;
    FormularZentrieren(this);
    m_zentriert = true;
}

void Stammdatenfenster::closeEvent(QCloseEvent* ereignis)
{
    entladen();
    QWidget::closeEvent(ereignis);
}

bool Stammdatenfenster::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (m_beobachtet.contains(objekt)) {
        if (ereignis->type() == QEvent::FocusIn && m_hinweisfelder.contains(objekt)) {
            // The tooltip of the focused control serves as its hint.
            StatuszeileSetzen(static_cast<QWidget*>(objekt)->toolTip());
        } else if (FeldVerlassen(ereignis)) {
            if (m_leerenBeimVerlassen.contains(objekt))
                StatuszeileSetzen(QStringLiteral(" "));
            // The new focus widget is already set; leaving for another child
            // window or while closing is not leaving the box within the form.
            const QWidget* neu = QApplication::focusWidget();
            if (neu && isAncestorOf(neu))
                feldVerlassen(objekt);
        }
    }
    // The event is always passed on, so the control still handles its own focus changes.
    return QWidget::eventFilter(objekt, ereignis);
}

void FehlerMelden(const DatenFehler& fehler)
{
    if (AenderungskonfliktMelden(fehler))
        return;
    Meldung::zeigen(QStringLiteral("Fehler ist aufgetreten: \r\n") + fehler.beschreibung(), Meldung::Symbol::Fehler,
                    QStringLiteral("FEHLER"));
}

QVariant Speichertext(const QString& text)
{
    // isEmpty holds for a null string too, so both a null and an empty text become the non-null
    // empty literal.
    return text.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(text);
}
