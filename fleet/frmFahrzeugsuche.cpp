/*
 * Searches the vehicle file that opened this window for a registration or vehicle number and steps
 * through the hits. bolDatensatzGefunden carries state between searches. It is passed to
 * sucheDatensatz so that a later search continues after the last hit, and neueSuche resets it
 * together with the text and the button label. The file is held through a QPointer, so a destroyed
 * file reads as null and searching stops.
 */
#include "frmFahrzeugsuche.h"
#include "ui_frmFahrzeugsuche.h"

#include "Formulardienste.h"
#include "Steuerelemente.h"
#include "frmFuhrpark.h"

#include <QKeyEvent>

namespace {

const QString kKennzeichen = QStringLiteral("Kennzeichen");
const QString kSuchen = QStringLiteral("S&uchen");
const QString kWeitersuchen = QStringLiteral("W&eitersuchen");

} // namespace

frmFahrzeugsuche::frmFahrzeugsuche(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmFahrzeugsuche>())
{
    ui->setupUi(this);
    ui->cmbSuche->addItems({kKennzeichen, QStringLiteral("Fahrzeugnummer")});
    ui->cmbSuche->setCurrentIndex(0);
    connect(ui->cmdSuchen, &QPushButton::clicked, this, &frmFahrzeugsuche::suchen);
    connect(ui->cmdNeueSuche, &QPushButton::clicked, this, [this] {
        neueSuche();
        ui->txtSuchbegriff->setFocus();
    });
    // Changing the search field starts over, since a hit in one field says nothing about the
    // other.
    connect(ui->cmbSuche, &QComboBox::activated, this, &frmFahrzeugsuche::neueSuche);
    ui->txtSuchbegriff->installEventFilter(this);
}

frmFahrzeugsuche::~frmFahrzeugsuche() = default;

void frmFahrzeugsuche::Aufruf(frmFuhrpark* fuhrpark)
{
    // Another vehicle file starts a fresh search, so a hit in one file is never continued in
    // another.
    if (fuhrpark != m_fuhrpark)
        neueSuche();
    m_fuhrpark = fuhrpark;
    FensterZeigen(this);
}

void frmFahrzeugsuche::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    // Centers only on the first show; later shows keep the position the user chose.
    if (m_zentriert)
        return;
    m_zentriert = true;
    FormularZentrieren(this);
}

bool frmFahrzeugsuche::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == ui->txtSuchbegriff && ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<const QKeyEvent*>(ereignis)->key();
        // Return or Enter in the search box runs the search and is consumed.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            suchen();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

// The text is taken as typed; quotes, %, _ and * are plain characters.
void frmFahrzeugsuche::suchen()
{
    const QString text = ui->txtSuchbegriff->text();
    // An empty text, a destroyed file or a hidden one does nothing.
    if (text.isEmpty() || !m_fuhrpark || !m_fuhrpark->isVisible())
        return;
    const auto feld = ui->cmbSuche->currentText() == kKennzeichen ? frmFuhrpark::Suchfeld::Kennzeichen
                                                                  : frmFuhrpark::Suchfeld::FahrzeugNr;
    // Any result other than Treffer leaves the state and the button as they were.
    if (m_fuhrpark->sucheDatensatz(feld, text, bolDatensatzGefunden) != frmFuhrpark::Suchergebnis::Treffer)
        return;
    bolDatensatzGefunden = true;
    // The button reads Weitersuchen until neueSuche resets it.
    ui->cmdSuchen->setText(kWeitersuchen);
}

void frmFahrzeugsuche::neueSuche()
{
    ui->txtSuchbegriff->clear();
    bolDatensatzGefunden = false;
    ui->cmdSuchen->setText(kSuchen);
}
