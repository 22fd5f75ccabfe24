/*
 * Shared base for the invoice screens. The constructor puts an optional hint in the status bar and
 * closeEvent clears it again. showEvent centres the window only the first time it is shown. A
 * filter installed on each chosen control copies that control's tool tip into the status bar while
 * it has the focus.
 */
#include "Rechnungsfenster.h"

#include "Formulardienste.h"
#include "Statuszeile.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>

namespace {
const QString kBitteWaehlen = QStringLiteral("Bitte wählen ...");
}

Rechnungsfenster::Rechnungsfenster(QWidget* eltern, const QString& statustext)
    : QWidget(eltern)
    , m_statustext(statustext)
{
    if (!m_statustext.isEmpty())
        StatuszeileSetzen(m_statustext);
}

void Rechnungsfenster::funktionenVerbinden(QComboBox* liste, QPushButton* knopf, const QStringList& funktionen)
{
    liste->clear();
    liste->addItem(kBitteWaehlen);
    liste->addItems(funktionen);
    liste->setCurrentIndex(0);
    knopf->setEnabled(false);
    // The button follows the shown text, not the index, so it is off exactly while the placeholder
    // is shown; after clear() and setCurrentIndex(0) that is the start state.
    connect(liste, &QComboBox::currentIndexChanged, knopf,
            [liste, knopf] { knopf->setEnabled(liste->currentText() != kBitteWaehlen); });
    connect(knopf, &QPushButton::clicked, this, [this] { ausfuehren(); });
}

void Rechnungsfenster::hinweisBeiFokus(QWidget* steuerelement)
{
    steuerelement->installEventFilter(this);
}

bool Rechnungsfenster::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::FocusIn)
        StatuszeileSetzen(static_cast<QWidget*>(objekt)->toolTip());
    else if (ereignis->type() == QEvent::FocusOut)
        StatuszeileSetzen(QStringLiteral(" "));
    return QWidget::eventFilter(objekt, ereignis);
}

void Rechnungsfenster::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    // The flag keeps later shows, after a hide, at the window's current position instead of
    // centring it again.
    if (m_zentriert)
        return;
    FormularZentrieren(this);
    m_zentriert = true;
}

void Rechnungsfenster::closeEvent(QCloseEvent* ereignis)
{
    if (!m_statustext.isEmpty())
        StatuszeileSetzen(QString());
    QWidget::closeEvent(ereignis);
}
