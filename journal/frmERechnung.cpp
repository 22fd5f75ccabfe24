/*
 * Shows a received e-invoice drawn as pages and, in the mode Einlesen, books it into the journal.
 * DateiOeffnen reads a file, reports a refused one and opens a self-deleting window. The
 * constructor runs Pruefen, fills the account and Mandant lists and draws the pages once through
 * seitenbild. uebernehmen hands the parsed invoice, the original bytes and the chosen account and
 * Mandant to ERechnungUebernahme, and it closes the window only when that succeeds.
 */
#include "frmERechnung.h"
#include "ui_frmERechnung.h"

#include "Berichtsaufruf.h"
#include "Berichtslayout.h"
#include "Berichtsmaler.h"
#include "DatenFehler.h"
#include "Datenbank.h"
#include "ERechnungAnsicht.h"
#include "ERechnungUebernahme.h"
#include "Laufzeit.h"
#include "Listenfueller.h"
#include "Meldung.h"
#include "Nachschlagen.h"
#include "Stammdatenfenster.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>

using namespace ERechnungEingang;

namespace {

// The pages drawn one below the other at screen size (about 96 dpi).
QImage seitenbild(const Seitenmodell& modell)
{
    // skala maps 1440 model units to 96 pixels; for example, a paper 12000 units wide becomes 800
    // pixels.
    constexpr double skala = 96.0 / 1440.0;
    const int breite = qRound(modell.papier.width() * skala);
    const int hoehe = qRound(modell.papier.height() * skala);
    constexpr int abstand = 12;
    // Each page takes its height plus a 12-pixel gap, so with no pages the image has height zero.
    QImage bild(breite, static_cast<int>(modell.seiten.size()) * (hoehe + abstand), QImage::Format_RGB32);
    bild.fill(Qt::lightGray);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < modell.seiten.size(); ++i) {
        // save and restore keep each page's shift and scaling from adding up. The white page is
        // filled in pixels before the painter is scaled to model units.
        maler.save();
        maler.translate(0, static_cast<double>(i) * (hoehe + abstand));
        maler.fillRect(QRect(0, 0, breite, hoehe), Qt::white);
        maler.scale(skala, skala);
        SeiteZeichnen(maler, modell.seiten[i]);
        maler.restore();
    }
    return bild;
}

} // namespace

frmERechnung::frmERechnung(Rechnung rechnung, QByteArray original, QString dateiname, Modus modus, QWidget* eltern)
    : QDialog(eltern)
    , ui(std::make_unique<Ui::frmERechnung>())
    , m_rechnung(std::move(rechnung))
    , m_original(std::move(original))
    , m_dateiname(std::move(dateiname))
{
    ui->setupUi(this);
    // Callers create the window with new and show it without keeping the pointer; it deletes
    // itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("E-Rechnung %1 – %2").arg(m_rechnung.nummer, m_dateiname));
    const bool einlesen = modus == Modus::Einlesen;
    // The account, Mandant and take-over controls are shown only in Einlesen.
    for (QWidget* w : {static_cast<QWidget*>(ui->lblErloeskonto), static_cast<QWidget*>(ui->cmbErloeskonto),
                       static_cast<QWidget*>(ui->lblMandant), static_cast<QWidget*>(ui->cmbMandant),
                       static_cast<QWidget*>(ui->cmdUebernehmen)})
        w->setVisible(einlesen);
    connect(ui->cmdVorschau, &QPushButton::clicked, this, &frmERechnung::vorschau);
    connect(ui->cmdUebernehmen, &QPushButton::clicked, this, &frmERechnung::uebernehmen);
    connect(ui->cmdSchliessen, &QPushButton::clicked, this, &QDialog::close);

    // The check runs in both modes, but only Einlesen shows its result. When there are errors the
    // take-over button is disabled, so uebernehmen cannot run.
    const QStringList fehler = Pruefen(m_rechnung);
    if (!einlesen) {
        ui->lblPruefung->setText(QStringLiteral("Archivierter Beleg %1 (SHA-256 %2)")
                                     .arg(m_dateiname, ERechnungUebernahme::Pruefsumme(m_original)));
    } else if (!fehler.isEmpty()) {
        ui->lblPruefung->setText(QStringLiteral("Die E-Rechnung kann nicht übernommen werden:\n") + fehler.join(QLatin1Char('\n')));
        ui->lblPruefung->setStyleSheet(QStringLiteral("color: #b00000"));
        ui->cmdUebernehmen->setEnabled(false);
    } else {
        ui->lblPruefung->setText(QStringLiteral("Die Prüfung der Summen und Pflichtangaben ergab keine Fehler."));
    }
    if (einlesen) {
        try {
            ErloeskontenAnzeigen(ui->cmbErloeskonto);
            // The first account is preselected when the list has any.
            ui->cmbErloeskonto->setCurrentIndex(ui->cmbErloeskonto->count() > 0 ? 0 : -1);
            MandantenNamenAnzeigen(ui->cmbMandant);
            Datenbank db;
            // A Mandant matching the buyer is preselected. findData gives -1 when that Mandant is
            // not in the list, and uebernehmen then asks for a choice.
            if (const std::optional<qint16> mandant = ERechnungUebernahme::MandantFinden(db, m_rechnung))
                ui->cmbMandant->setCurrentIndex(ui->cmbMandant->findData(*mandant));
        } catch (const DatenFehler& f) {
            // A database failure is reported, but the window is still built and shows the pages.
            FehlerMelden(f);
        }
    }
    seitenZeigen();
}

frmERechnung::~frmERechnung() = default;

bool frmERechnung::DateiOeffnen(const QString& pfad, QWidget* eltern)
{
    QByteArray inhalt;
    Rechnung rechnung;
    try {
        // DateiLesen also fills inhalt with the file's bytes, which become the archived original;
        // only Abgelehnt is caught here.
        rechnung = DateiLesen(pfad, &inhalt);
    } catch (const Abgelehnt& a) {
        Meldung::zeigen(a.meldung(), Meldung::Symbol::Fehler);
        return false;
    }
    auto* fenster = new frmERechnung(std::move(rechnung), inhalt, QFileInfo(pfad).fileName(), Modus::Einlesen, eltern);
    fenster->setWindowFlag(Qt::Window);
    fenster->show();
    return true;
}

void frmERechnung::seitenZeigen()
{
    try {
        // After a layout failure, the message is shown and the page image stays unset.
        ui->imgSeiten->setPixmap(QPixmap::fromImage(seitenbild(ERechnungAnsicht::Seiten(m_rechnung))));
    } catch (const Layoutfehler& f) {
        Meldung::zeigen(f.meldung(), Meldung::Symbol::Fehler);
    }
}

void frmERechnung::vorschau()
{
    try {
        SeitenVorschauDrucken(ERechnungAnsicht::Seiten(m_rechnung), false);
    } catch (const Layoutfehler& f) {
        Meldung::zeigen(f.meldung(), Meldung::Symbol::Fehler);
    }
}

void frmERechnung::uebernehmen()
{
    // Both an account and a Mandant must be chosen; focus moves to the one that is missing.
    if (ui->cmbErloeskonto->currentIndex() < 0) {
        Meldung::zeigen(QStringLiteral("Bitte wählen Sie das Konto, auf das die Rechnung gebucht wird."), Meldung::Symbol::Information);
        ui->cmbErloeskonto->setFocus();
        return;
    }
    if (ui->cmbMandant->currentIndex() < 0) {
        Meldung::zeigen(QStringLiteral("Der Käufer „%1“ ist keiner der Mandanten. Bitte wählen Sie den Mandanten, der die "
                                       "Rechnung übernimmt.")
                            .arg(m_rechnung.kaeufer.name),
                        Meldung::Symbol::Frage);
        ui->cmbMandant->setFocus();
        return;
    }
    try {
        ERechnungUebernahme::Auftrag auftrag;
        auftrag.erloeskontoID = FindeErloeskontoID(ui->cmbErloeskonto->currentText().toInt());
        auftrag.mandant = static_cast<qint16>(ui->cmbMandant->currentData().toInt());
        auftrag.dateiname = m_dateiname;
        auftrag.anwender = Laufzeit::AktuellerAnwender;
        Datenbank db;
        // Ergebnis holds the booking numbers drawn and their year. Each is shown as number/year,
        // so numbers 5 and 6 appear as 5/year and 6/year, joined by a comma.
        const ERechnungUebernahme::Ergebnis ergebnis = ERechnungUebernahme::Uebernehmen(db, m_rechnung, m_original, auftrag);
        QStringList nummern;
        for (const qint16 n : ergebnis.nummern)
            nummern << QStringLiteral("%1/%2").arg(n).arg(ergebnis.jahr);
        Meldung::zeigen(QStringLiteral("Die E-Rechnung %1 wurde übernommen: Buchung %2.").arg(m_rechnung.nummer, nummern.join(QStringLiteral(", "))),
                        Meldung::Symbol::Information);
    } catch (const Abgelehnt& a) {
        // On a refusal or a database error the window stays open for another try; only success
        // reaches close.
        Meldung::zeigen(a.meldung(), Meldung::Symbol::Fehler);
        return;
    } catch (const DatenFehler& f) {
        FehlerMelden(f);
        return;
    }
    close();
}
