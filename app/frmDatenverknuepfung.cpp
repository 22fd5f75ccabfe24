/*
 * Lets the user point the local database's table links at a server database file. Laden fills the
 * program's DB folder and the current link target; cmdDaten_Click picks a folder and names the
 * server file in it; cmdOK_Click relinks through DatenTabellenVerknuepfen. OK is enabled only
 * while a server file is shown. An event filter on the focusable controls collects the typed text
 * and opens the backup window in mode 1 when it equals Schluesselwort.
 */
#include "frmDatenverknuepfung.h"
#include "ui_frmDatenverknuepfung.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Datenverknuepfung.h"
#include "Einstellungen.h"
#include "Formulardienste.h"
#include "Kindfenster.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Programmordner.h"
#include "Sitzung.h"
#include "Start.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"
#include "frmDatensicherung.h"

#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kZeilenumbruch = QStringLiteral("\r\n");
// The server file's name inside the folder the user chooses.
const QString kDatenbankdatei = QStringLiteral("Daten.varnik");

// Another running program registered in the local file has it open; its
// links must not be changed under it.
void LokaleDateiFreiPruefen(Datenbank& lokal)
{
    // A local file without the session table is not checked; AndereSitzungen is given the own
    // session, so only other programs count.
    if (lokal.hatTabelle(QStringLiteral("MSysSitzungen")) && !AndereSitzungen(lokal, EigeneSitzung()).isEmpty())
        throw DatenFehler::mitNummer(Fehlernummer::DateiInBenutzung, lokal.pfad());
}

} // namespace

QString Schluesselwort()
{
    // Read from the settings, with the built-in text when none is stored.
    return Einstellungen::lesen(QStringLiteral("Schluesselwort"), QStringLiteral("wolkensachtbirfum"));
}

bool DatenTabellenVerknuepfen(const QString& serverdatei)
{
    try {
        Datenverknuepfung::TabellenVerknuepfen(Datenbankpfad(), serverdatei);
        return true;
    } catch (const DatenFehler& fehler) {
        // A missing server file gets its own message and no logbook entry.
        if (fehler.nummer() == Fehlernummer::DateiNichtGefunden) {
            Meldung::zeigen(QStringLiteral("In dem gewählten Verzeichnis befindet nicht die Serverdatenbank."), Meldung::Symbol::Fehler);
            return false;
        }
        // Every other failure is written to the logbook before the user is told.
        LogbuchSchreiben(fehler.nummer(), fehler.beschreibung(), QStringLiteral("Fehler Bericht Verknüpfen der Daten"),
                         QStringLiteral("DatenTabellenVerknuepfen;"), QDateTime::currentDateTime(), Laufzeit::AktuellerAnwender);
        // Some tables may already point at the new file: the user has to know
        // that the link is not complete.
        Meldung::zeigen(QStringLiteral("Die Tabellen konnten nicht vollständig verknüpft werden.") + kZeilenumbruch + fehler.beschreibung(),
                        Meldung::Symbol::Fehler);
        return false;
    }
}

frmDatenverknuepfung::frmDatenverknuepfung(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmDatenverknuepfung>())
{
    ui->setupUi(this);
    m_txtDaten = Steuerelementfeld<QLineEdit>(this, QStringLiteral("txtDaten"));
    // The window sees every key before its controls do.
    const QList<QWidget*> steuerelemente = findChildren<QWidget*>();
    for (QWidget* steuerelement : steuerelemente) {
        // Key events go to the focused control, so only controls that can take focus need the
        // filter.
        if (steuerelement->focusPolicy() != Qt::NoFocus)
            steuerelement->installEventFilter(this);
    }
    connect(ui->cmdDaten, &QPushButton::clicked, this, &frmDatenverknuepfung::cmdDaten_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmDatenverknuepfung::cmdOK_Click);
    Laden();
}

frmDatenverknuepfung::~frmDatenverknuepfung() = default;

void frmDatenverknuepfung::Laden()
{
    // OK stays disabled until a server file is known.
    ui->cmdOK->setEnabled(false);
    m_txtDaten.at(0)->setText(QDir::toNativeSeparators(Programmordner::datei(QStringLiteral("\\DB"))) + QDir::separator());
    VerknuepfungAnzeigen();
    StatuszeileSetzen(QStringLiteral("Datenverknüpfung herstellen ..."));
    // Cleared, so the keyword has to be typed from the start.
    m_tastenpuffer.clear();
}

// The server file that the local links name. A file in use is reported; any
// other failure (a file without links, say) leaves the box empty.
void frmDatenverknuepfung::VerknuepfungAnzeigen()
{
    try {
        {
            // Opened without links in an inner block, so it is closed again before Serverdatei
            // reads the same file.
            Datenbank lokal(Datenbankpfad(), Datenbankkennwort(), Datenbank::Modus::OhneVerknuepfungen);
            LokaleDateiFreiPruefen(lokal);
        }
        const QString server = Datenverknuepfung::Serverdatei(Datenbankpfad());
        // No named server file leaves the box empty and OK disabled.
        if (server.isEmpty())
            return;
        m_txtDaten.at(1)->setText(QDir::toNativeSeparators(server));
        ui->cmdOK->setEnabled(true);
    } catch (const DatenFehler& fehler) {
        // Every other failure is silent.
        if (fehler.nummer() != Fehlernummer::DateiInBenutzung)
            return;
        Meldung::zeigen(QStringLiteral("Die Datenbank ist von einem anderen in Benutzung und kann nicht geöffnet werden!") + kZeilenumbruch
                            + QStringLiteral("Bitte schließen Sie die Anwendung und versuchen Sie es erneut!"),
                        Meldung::Symbol::Fehler);
    }
}

void frmDatenverknuepfung::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    if (m_zentriert)
        return;
    FormularZentrieren(this);
    // cmdDaten gets the focus on the first show only.
    ui->cmdDaten->setFocus();
    m_zentriert = true;
}

void frmDatenverknuepfung::closeEvent(QCloseEvent* ereignis)
{
    // Only when the start found no data link and a server file is now shown.
    if (Laufzeit::DatenverbindungFehlte && !m_txtDaten.at(1)->text().isEmpty())
        Meldung::zeigen(QStringLiteral("Bitte starten Sie das Programm neu ..."), Meldung::Symbol::Information);
    QWidget::closeEvent(ereignis);
}

bool frmDatenverknuepfung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<const QKeyEvent*>(ereignis);
        // The buffer only grows, so the keyword counts only when nothing else was typed before it;
        // keys without text, such as Shift, add nothing.
        m_tastenpuffer += taste->text();
        // OK is the default and the cancel button.
        const bool okTaste = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter || taste->key() == Qt::Key_Escape;
        // With OK disabled these keys pass on to the control.
        if (okTaste && ui->cmdOK->isEnabled()) {
            ui->cmdOK->click();
            return true;
        }
    } else if (ereignis->type() == QEvent::KeyRelease && m_tastenpuffer == Schluesselwort()) {
        Kindfenster<frmDatensicherung>()->Aufruf(1);
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void frmDatenverknuepfung::cmdDaten_Click()
{
    const QString ordner = Verzeichnisauswahl(this, QStringLiteral("Verknüpfung"));
    if (ordner.isEmpty()) {
        // A cancelled choice clears the target and disables OK.
        m_txtDaten.at(1)->clear();
        ui->cmdOK->setEnabled(false);
        return;
    }
    // The chosen folder and the data file name are joined and cleaned before being shown.
    m_txtDaten.at(1)->setText(QDir::toNativeSeparators(QDir::cleanPath(Programmordner::aufloesen(ordner, kDatenbankdatei))));
    ui->cmdOK->setEnabled(true);
}

void frmDatenverknuepfung::cmdOK_Click()
{
    // On failure the window stays open; DatenTabellenVerknuepfen has already told the user.
    if (!DatenTabellenVerknuepfen(m_txtDaten.at(1)->text()))
        return;
    Meldung::zeigen(QStringLiteral("Client-Datenbank aktualisiert."), Meldung::Symbol::Information);
    // close() runs closeEvent, which asks for a restart when the start had no data link.
    close();
}
