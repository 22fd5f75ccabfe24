/*
 * Lets the user cancel one cancellable invoice and give a reason for it. The constructor fills the
 * invoice list through rechnungenLesen and wires three signals. The cancel button is enabled only
 * while the reason text is non-empty. Picking a number copies that entry's year into the year box.
 * ausfuehren reads the key from the current entry and asks for confirmation. It then passes the
 * key, reason, time and user to Rechnungsbuchung::RechnungStornieren and drops the entry from the
 * list unless the call failed.
 */
#include "frmRechnungsStorno.h"
#include "ui_frmRechnungsStorno.h"

#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Rechnungsbuchung.h"
#include "Steuerelemente.h"
#include "Twips.h"
#include "Uhr.h"

#include <QPalette>

using Rechnungsbuchung::Stornoergebnis;

frmRechnungsStorno::frmRechnungsStorno(QWidget* eltern)
    : Rechnungsfenster(eltern, QStringLiteral("Rechnungsstonierung durchführen..."))
    , ui(std::make_unique<Ui::frmRechnungsStorno>())
{
    ui->setupUi(this);
    // The fixed size is given in twips and converted to pixels, so the dialog cannot be resized.
    setFixedSize(Twips::zuPixel(6795), Twips::zuPixel(3750));
    HintergrundSetzen(ui->txtRechnungsJahr, palette().color(QPalette::Button));
    HintergrundSetzen(ui->cmbRechnungNr, QColor(224, 224, 224));
    QPalette jahr = ui->txtRechnungsJahr->palette();
    jahr.setColor(QPalette::Text, palette().color(QPalette::Highlight));
    ui->txtRechnungsJahr->setPalette(jahr);
    // The current year stands in the year box until an entry is picked; after that the entry's own
    // year replaces it.
    ui->txtRechnungsJahr->setText(QString::number(Uhr::jetzt().date().year()));
    connect(ui->txtStorno, &QPlainTextEdit::textChanged, this,
            [this] { ui->cmdStorno->setEnabled(!ui->txtStorno->toPlainText().isEmpty()); });
    // An index of -1 comes from a cleared list or an explicit unselect, and it must not overwrite
    // the year.
    connect(ui->cmbRechnungNr, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            ui->txtRechnungsJahr->setText(ui->cmbRechnungNr->itemData(index).toString());
    });
    // ausfuehren reads the reason as it stands; only the button's enabled state keeps it from
    // being empty.
    connect(ui->cmdStorno, &QPushButton::clicked, this, [this] { ausfuehren(); });
    rechnungenLesen();
}

frmRechnungsStorno::~frmRechnungsStorno() = default;

void frmRechnungsStorno::Aufruf()
{
    FensterZeigen(this);
}

void frmRechnungsStorno::rechnungenLesen()
{
    // With signals blocked, clearing and refilling the list never runs the year handler, so the
    // year box keeps its value while the entries change.
    const QSignalBlocker stumm(ui->cmbRechnungNr);
    ui->cmbRechnungNr->clear();
    try {
        // Each entry shows the invoice number as text and carries the invoice's year as item data,
        // which the year handler and ausfuehren read back.
        for (const Rechnungsschluessel& rechnung : Rechnungsbuchung::StornierbareRechnungen())
            ui->cmbRechnungNr->addItem(QString::number(rechnung.nummer), rechnung.jahr);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Rechnungen"),
                             QStringLiteral("Form_Load;Formular=RechnungsStorno"));
    }
    // No entry is preselected, so the user must choose one; PflichtfelderPruefen in ausfuehren
    // stops an empty choice.
    ui->cmbRechnungNr->setCurrentIndex(-1);
}

void frmRechnungsStorno::ausfuehren()
{
    if (PflichtfelderPruefen({ui->cmbRechnungNr}))
        return;
    const int index = ui->cmbRechnungNr->currentIndex();
    // The key is rebuilt from the shown number and the year stored with that same entry, not from
    // the year box.
    const Rechnungsschluessel rechnung{ui->cmbRechnungNr->currentText().toInt(),
                                       static_cast<qint16>(ui->cmbRechnungNr->itemData(index).toInt())};
    if (Meldung::zeigen(QStringLiteral("Soll die Rechnung ") + rechnung.text()
                            + QStringLiteral(" wirklich storniert werden?"),
                        Meldung::Symbol::Frage, Meldung::Programmtitel, Meldung::Knoepfe::JaNein,
                        Meldung::Antwort::Nein)
        != Meldung::Antwort::Ja)
        return;
    // The reason is passed exactly as typed, untrimmed.
    switch (Rechnungsbuchung::RechnungStornieren(rechnung, ui->txtStorno->toPlainText(), Uhr::jetzt(),
                                                 Laufzeit::AktuellerAnwender)) {
    case Stornoergebnis::Storniert:
        // A successfully cancelled entry is removed so it cannot be chosen twice.
        ui->cmbRechnungNr->removeItem(index);
        Meldung::zeigen(QStringLiteral("Rechnung: ") + rechnung.text() + QStringLiteral(" wurde erfolgreich stoniert!"),
                        Meldung::Symbol::Information);
        break;
    case Stornoergebnis::NichtMehrGedruckt:
        // An invoice that meanwhile became booked or was cancelled elsewhere is removed as well,
        // because it can no longer be offered.
        ui->cmbRechnungNr->removeItem(index);
        Meldung::zeigen(QStringLiteral("Die Rechnung ") + rechnung.text()
                            + QStringLiteral(" kann nicht storniert werden: Sie ist inzwischen gebucht oder storniert."),
                        Meldung::Symbol::Warnung);
        break;
    case Stornoergebnis::Fehlgeschlagen:
        // On failure the entry stays in the list so the user can try again.
        Meldung::zeigen(QStringLiteral("Die Rechnung ") + rechnung.text()
                            + QStringLiteral(" konnte nicht storniert werden. Der Fehler steht im Logbuch."),
                        Meldung::Symbol::Fehler);
        break;
    }
}
