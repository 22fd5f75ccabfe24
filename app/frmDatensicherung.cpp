/*
 * Runs backups from a window with two options: backup only, or backup and copy to a chosen folder.
 * cmdBackup_Click checks that an option is chosen, then SicherungDurchfuehren builds a
 * Datensicherung::Auftrag, runs it under an hourglass, reports the result and logs it; the window
 * closes only when that returns true. In mode 1 a second button copies the database file into the
 * backup folder. Failures arrive as DatenFehler and are shown by FehlerMelden.
 */
#include "frmDatensicherung.h"
#include "ui_frmDatensicherung.h"

#include "DatenFehler.h"
#include "Datensicherung.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Meldung.h"
#include "Programmordner.h"
#include "Sitzung.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"

#include <QDateTime>
#include <QDir>
#include <QLayout>
#include <QStandardPaths>

namespace {

const QString kZeilenumbruch = QStringLiteral("\r\n");
// These paths are relative to the program folder and are resolved by Programmordner::datei.
const QString kSicherungsordner = QStringLiteral("\\Backup");
const QString kProtokoll = QStringLiteral("\\Backup\\Backup.txt");
const QString kStrukturkopie = QStringLiteral("\\Backup\\VARNIK.MDB");

// The program's backup folder as the screen shows it, with a trailing separator.
QString Sicherungsordner()
{
    // The trailing separator gives the same form as Verzeichnisauswahl, so the text box looks
    // alike for both options.
    return QDir::toNativeSeparators(Programmordner::datei(kSicherungsordner)) + QDir::separator();
}

void FehlerMelden(const DatenFehler& fehler)
{
    // One error number gets its own text; every other error shows its description.
    if (fehler.nummer() == 52) {
        Meldung::zeigen(QStringLiteral("Die Datei konnte nicht kopiert werden.") + kZeilenumbruch
                            + QStringLiteral("Netzwerkpfad konnte nicht ermittelt werden!"),
                        Meldung::Symbol::Fehler);
        return;
    }
    Meldung::zeigen(QStringLiteral("Es trat ein Fehler bei der Datensicherung auf!") + kZeilenumbruch + fehler.beschreibung(),
                    Meldung::Symbol::Fehler, QStringLiteral("Torvanis 2004"));
}

} // namespace

QString Verzeichnisauswahl(QWidget* eigentuemer, const QString& titelzusatz)
{
    // The choice starts in the user's documents folder.
    const QString ordner = Meldung::ordnerWaehlen(eigentuemer, QStringLiteral("Torvanis 2003 ") + titelzusatz,
                                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (ordner.isEmpty())
        return {};
    const QString pfad = QDir::toNativeSeparators(ordner);
    // "D:\Daten" becomes "D:\Daten\", while a root such as "D:\" already ends in a separator and
    // stays as it is.
    return pfad.endsWith(QDir::separator()) ? pfad : pfad + QDir::separator();
}

frmDatensicherung::frmDatensicherung(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmDatensicherung>())
{
    ui->setupUi(this);
    // Hidden until Aufruf(1) shows it.
    ui->cmdErzeugen->hide();
    // Index 0 is the backup-only option and index 1 backup and copy, as cmdBackup_Click and
    // SicherungDurchfuehren use them.
    m_optDatensicherung = Steuerelementfeld<QRadioButton>(this, QStringLiteral("optDatensicherung"));
    for (int index = 0; index < m_optDatensicherung.size(); ++index) {
        connect(m_optDatensicherung.at(index), &QRadioButton::toggled, this, [this, index](bool gewaehlt) {
            // toggled fires both for the option turned off and for the one turned on; only the one
            // turned on is handled.
            if (gewaehlt)
                optDatensicherung_Click(index);
        });
    }
    connect(ui->cmdBackup, &QPushButton::clicked, this, &frmDatensicherung::cmdBackup_Click);
    connect(ui->cmdErzeugen, &QPushButton::clicked, this, &frmDatensicherung::cmdErzeugen_Click);
    StatuszeileSetzen(QStringLiteral("Datensicherung durchführen..."));
}

frmDatensicherung::~frmDatensicherung() = default;

void frmDatensicherung::Aufruf(quint8 modus)
{
    // Any other mode leaves the button as it is.
    if (modus == 0)
        ui->cmdErzeugen->hide();
    else if (modus == 1)
        ui->cmdErzeugen->show();
    // The layout is recomputed after the button is hidden or shown, before the window appears.
    layout()->activate();
    FensterZeigen(this);
}

void frmDatensicherung::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    // Centred only on the first show, so a window the user has moved keeps its place.
    if (m_zentriert)
        return;
    FormularZentrieren(this);
    m_zentriert = true;
}

void frmDatensicherung::closeEvent(QCloseEvent* ereignis)
{
    StatuszeileSetzen(QStringLiteral(" "));
    QWidget::closeEvent(ereignis);
}

void frmDatensicherung::optDatensicherung_Click(int index)
{
    QString ziel;
    // Only index 1 asks for a folder; index 0, or a cancelled choice, falls back to the program's
    // backup folder.
    if (index == 1)
        ziel = Verzeichnisauswahl(this, QStringLiteral("Verknüpfung"));
    ui->txtBackup->setText(ziel.isEmpty() ? Sicherungsordner() : ziel);
}

void frmDatensicherung::cmdBackup_Click()
{
    // Without a choice there would be no target to copy to.
    if (!m_optDatensicherung.at(0)->isChecked() && !m_optDatensicherung.at(1)->isChecked()) {
        Meldung::zeigen(QStringLiteral("Bitte wählen Sie zuerst \"Nur Datensicherung\" oder \"Datensicherung und kopieren\"."),
                        Meldung::Symbol::Information);
        return;
    }
    bool erledigt = false;
    {
        // The inner block ends the hourglass before the window closes.
        const Sanduhr sanduhr;
        erledigt = SicherungDurchfuehren();
    }
    if (erledigt)
        close();
}

// True when the window has done its work: the backup is made and logged, or the
// database is in use elsewhere and nothing was changed. After any other failure
// the window stays open.
bool frmDatensicherung::SicherungDurchfuehren()
{
    const bool kopieren = m_optDatensicherung.at(1)->isChecked();
    Datensicherung::Auftrag auftrag;
    auftrag.datenbank = Datenbankpfad();
    auftrag.sicherungsordner = Programmordner::datei(kSicherungsordner);
    // An empty target folder means no copy is made.
    auftrag.zielordner = kopieren ? ui->txtBackup->text() : QString();
    auftrag.eigeneSitzung = EigeneSitzung();
    // After the compression step the label changes; repaint draws it at once, as the backup runs
    // without returning to the event loop.
    auftrag.nachSchritt = [this](Datensicherung::Schritt schritt) {
        if (schritt != Datensicherung::Schritt::Komprimiert)
            return;
        ui->lblDat->setText(QStringLiteral("Daten in das Backup-Verzeichnis kopieren"));
        ui->lblDat->repaint();
    };
    try {
        Datensicherung::Durchfuehren(auftrag);
    } catch (const DatenFehler& fehler) {
        if (fehler.nummer() == Fehlernummer::DateiInBenutzung) {
            Meldung::zeigen(QStringLiteral("Die Datenbank ist exklusiv in Benutzung.") + kZeilenumbruch
                                + QStringLiteral("Bitte führen Sie diese Funktion nach Programmstart aus."),
                            Meldung::Symbol::Fehler);
            // A database in use counts as done, so the window closes without any change made.
            return true;
        }
        FehlerMelden(fehler);
        return false;
    }
    QString erfolg = QStringLiteral("Datensicherung erfolgreich durchgeführt!");
    if (kopieren)
        erfolg += kZeilenumbruch + QStringLiteral("Die Datenbank wurde in das Zielverzeichnis kopiert!");
    Meldung::zeigen(erfolg, Meldung::Symbol::Information);
    // The result depends on the log entry, so a failed entry keeps the window open although the
    // backup exists.
    return SicherungProtokollieren();
}

bool frmDatensicherung::SicherungProtokollieren()
{
    try {
        Datensicherung::Protokollieren(Programmordner::datei(kProtokoll), QDateTime::currentDateTime(), Laufzeit::AktuellerAnwender);
    } catch (const DatenFehler& fehler) {
        FehlerMelden(fehler);
        return false;
    }
    return true;
}

// The copy is taken through the engine, so a file in use is copied whole.
void frmDatensicherung::cmdErzeugen_Click()
{
    const Sanduhr sanduhr;
    try {
        // Makes the backup folder first, as the copy's target lies in it.
        QDir().mkpath(Programmordner::datei(kSicherungsordner));
        Datensicherung::DateiSicherKopieren(Datenbankpfad(), Programmordner::datei(kStrukturkopie));
    } catch (const DatenFehler& fehler) {
        // The window stays open on success and on failure.
        FehlerMelden(fehler);
    }
}
