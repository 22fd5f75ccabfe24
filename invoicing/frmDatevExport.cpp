/*
 * Takes a period and a Mandant, builds the DATEV booking batch and writes it to a file the user
 * picks. The constructor fills in the previous calendar month and the Mandant list. exportieren
 * checks the input, then uses one Datenbank for three steps in order: it builds the batch, checks
 * for an earlier export and writes the batch. Any refusal therefore comes before a question or a
 * file is involved. A Datev::Abgelehnt shows as a warning and a DatenFehler is logged.
 */
#include "frmDatevExport.h"
#include "ui_frmDatevExport.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Datumseingabe.h"
#include "DatevExport.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Steuerelemente.h"
#include "Uhr.h"

frmDatevExport::frmDatevExport(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmDatevExport>())
{
    ui->setupUi(this);
    DatumseingabeVerbinden(ui->txtVon);
    DatumseingabeVerbinden(ui->txtBis);
    // The month before this one: what is usually handed over.
    const QDate heute = Uhr::jetzt().date();
    const QDate monat = QDate(heute.year(), heute.month(), 1).addMonths(-1);
    ui->txtVon->setText(monat.toString(QStringLiteral("dd.MM.yyyy")));
    ui->txtBis->setText(monat.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    // A failed Mandant list is only logged, so the form still opens; with an empty combo box the
    // index stays -1 and exportieren stops at its Mandant check.
    try {
        MandantenNamenAnzeigen(ui->cmbMandant);
        ui->cmbMandant->setCurrentIndex(0);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Mandanten"),
                             QStringLiteral("Form_Load;Formular=DatevExport"));
    }
    connect(ui->cmdExportieren, &QPushButton::clicked, this, &frmDatevExport::exportieren);
    connect(ui->cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
}

frmDatevExport::~frmDatevExport() = default;

void frmDatevExport::Aufruf()
{
    FensterZeigen(this);
}

void frmDatevExport::exportieren()
{
    const std::optional<QDate> von = DatumAusEingabe(ui->txtVon->text());
    const std::optional<QDate> bis = DatumAusEingabe(ui->txtBis->text());
    // A missing or unreadable date, or a start after the end, stops here; equal dates make a
    // one-day period.
    if (!von || !bis || *von > *bis) {
        Meldung::zeigen(QStringLiteral("Bitte einen gültigen Zeitraum eingeben."), Meldung::Symbol::Information);
        return;
    }
    if (ui->cmbMandant->currentIndex() < 0) {
        Meldung::zeigen(QStringLiteral("Bitte einen Mandanten wählen."), Meldung::Symbol::Information);
        return;
    }
    // The same Auftrag, with one user and one timestamp, goes to both Erstellen and Schreiben, so
    // the batch built and the batch written share these values.
    const Datev::Auftrag auftrag{ui->cmbMandant->currentData().toInt(), *von, *bis, Laufzeit::AktuellerAnwender,
                                 Uhr::jetzt()};
    try {
        Datenbank db;
        // Refusals come before any question or file dialog.
        const Datev::Stapel stapel = Datev::Erstellen(db, auftrag);
        // When FruehererExport returns a text, only the answer Ja goes on; Nein is the default and
        // any other answer ends without a file.
        if (const std::optional<QString> frueher = Datev::FruehererExport(db, auftrag.adressenID, *von, *bis))
            if (Meldung::zeigen(*frueher + QStringLiteral(" Ein erneuter Import verdoppelt die Buchungen beim "
                                                          "Steuerberater. Trotzdem exportieren?"),
                                Meldung::Symbol::Frage, Meldung::Programmtitel, Meldung::Knoepfe::JaNein,
                                Meldung::Antwort::Nein)
                != Meldung::Antwort::Ja)
                return;
        const QString ziel = Meldung::dateiSpeichern(this, QStringLiteral("DATEV-Export speichern"),
                                                     QStringLiteral("DATEV-Stapel (*.csv)"), Datev::Dateiname(*von, *bis));
        // An empty path from the save dialog writes nothing and shows no message.
        if (ziel.isEmpty())
            return;
        Datev::Schreiben(db, auftrag, stapel, ziel);
        // Count and sum come from the batch built before the dialog; they are not read again after
        // writing.
        Meldung::zeigen(QStringLiteral("DATEV-Export gespeichert: %1 Buchungen, Summe %2 €.")
                            .arg(stapel.anzahl)
                            .arg(stapel.summe.text()),
                        Meldung::Symbol::Information);
    } catch (const Datev::Abgelehnt& abgelehnt) {
        Meldung::zeigen(abgelehnt.meldung(), Meldung::Symbol::Warnung);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim DATEV-Export"),
                             QStringLiteral("cmdExportieren_Click;Formular=DatevExport"));
    }
}
