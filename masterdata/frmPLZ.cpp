/*
 * Edits the postcodes of table PLZ on top of Codeeditor. Each postcode has a place and a dialling
 * code. The constructor hands the base the table, the code box, the two fields with their columns,
 * and PLZ together with Ort as the unique key, so one postcode may be listed once per place. Codes
 * are handled as text, and ausfuehren checks the input, writes through schreiben and reports the
 * result.
 */
#include "frmPLZ.h"
#include "ui_frmPLZ.h"

#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Meldung.h"
#include "Listenfueller.h"

namespace {
// Counts characters of the box text; the code itself is never turned into a number.
constexpr int kHoechstensZeichen = 5;
} // namespace

frmPLZ::frmPLZ(QWidget* eltern)
    : Codeeditor(eltern)
    , ui(std::make_unique<Ui::frmPLZ>())
{
    ui->setupUi(this);
    einrichten({.formular = QStringLiteral("PLZ"),
                .tabelle = QStringLiteral("PLZ"),
                .codeliste = ui->cmdPLZ,
                .codespalte = QStringLiteral("PLZ"),
                .eingaben = {{ui->txtPLZ_1, QStringLiteral("Ort")}, {ui->txtPLZ_2, QStringLiteral("Vorwahl")}},
                .listeFuellen = PLZAnzeigen,
                .eindeutig = {QStringLiteral("PLZ"), QStringLiteral("Ort")},
                .codeFehlt = QStringLiteral("Diese Postleitzahl ist nicht vorhanden!"),
                .keineZeile = QStringLiteral("Bitte wählen Sie zuerst eine Postleitzahl aus!")});

    // Only a postcode chosen from the list is looked up.
    connect(ui->cmdPLZ, &QComboBox::activated, this, [this] {
        const QString text = ui->cmdPLZ->currentText();
        // The text is looked up as it stands, so "01067" keeps its leading zero.
        if (imModusBearbeiten() && !text.isEmpty())
            codeSuchen(text, true);
    });
}

frmPLZ::~frmPLZ() = default;

void frmPLZ::ausfuehren()
{
    if (!m_satz || (!imModusErstellen() && !imModusBearbeiten()))
        return;
    // Postcode and place are required; the dialling code may stay empty.
    if (PflichtfelderPruefen({ui->cmdPLZ, ui->txtPLZ_1}))
        return;
    const QString plz = ui->cmdPLZ->currentText();
    if (plz.size() > kHoechstensZeichen) {
        Meldung::zeigen(QStringLiteral("Sie dürfen nicht mehr als 5 Ziffern für die Postleitzahl eingeben!"),
                        Meldung::Symbol::Warnung);
        ui->cmdPLZ->setFocus();
        return;
    }
    // Editing needs a chosen row; otherwise nothing is written.
    if (imModusBearbeiten() && !zeileFuerBearbeiten())
        return;

    // Fixed before writing, so the messages below name the mode the save ran in.
    const bool erstellen = imModusErstellen();
    try {
        schreiben(plz);
    } catch (const DatenFehler& fehler) {
        fehlerProtokollieren(fehler, erstellen ? QStringLiteral("Fehler beim Anlegen der Postleitzahl.")
                                               : QStringLiteral("Fehler beim Bearbeiten der Postleitzahl."));
        // A change conflict is reported on its own, and no further message follows.
        if (AenderungskonfliktMelden(fehler))
            return;
        // A duplicate postcode and place shows this message first, then the general error message
        // below.
        if (fehler.nummer() == Fehlernummer::DoppelterSchluessel)
            Meldung::zeigen(QStringLiteral("Diese Daten befinden sich bereits in der Datenbank!"), Meldung::Symbol::Fehler);
        Meldung::zeigen(erstellen ? QStringLiteral("Fehler beim Anlegen der Postleitzahl!")
                                  : QStringLiteral("Fehler beim bearbeiten der Postleitzahl!"),
                        Meldung::Symbol::Fehler);
        return;
    }
    Meldung::zeigen(erstellen ? QStringLiteral("Postleitzahl erfolgreich hinzugefügt")
                              : QStringLiteral("Postleitzahl erfolgreich geändert"),
                    Meldung::Symbol::Information);
}
