/*
 * Drives the program start as a chain of modal windows: database check, optional database
 * creation, main window loading, splash, data-link probe and login. Each dialog is shown without
 * blocking, and its finished signal calls the next step, so starten returns once the first dialog
 * is up. The Programmstart object owns the main window, the single-instance lock and the session
 * for its whole lifetime. Free functions probe the data link and name the lock file.
 */
#include "Start.h"

#include "DatenFehler.h"
#include "Datenbank.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Programmordner.h"
#include "Recordset.h"
#include "Sitzung.h"
#include "Steuerelemente.h"
#include "frmDatenbankAnlage.h"
#include "frmDatenverknuepfung.h"
#include "frmLogin.h"
#include "frmMDI.h"
#include "frmSplash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>

namespace {

// The logical DPI that counts as small fonts; any other value shows the notice in
// SchriftgroessePruefen.
constexpr int kKleineSchriftartenDpi = 96;
// Message texts in this file break lines with CR LF.
const QString kZeilenumbruch = QStringLiteral("\r\n");

// The program folder in this platform's notation, a separator, and the rest of the text.
QString ImProgrammordner(const QString& rest)
{
    // The missing-database message uses this to place the path in mid-sentence, e.g. the folder, a
    // separator, then "DB befinden.".
    return QDir::toNativeSeparators(Programmordner::pfad()) + QDir::separator() + rest;
}

// Modal for the whole program, without blocking the caller.
void ModalZeigen(QDialog* dialog)
{
    // Deleted on close, so the QPointer members that hold these dialogs become null afterwards.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the dialog does not count as closing the last window, which matters while the main
    // window is still hidden.
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

} // namespace

Programmstart::Programmstart()
{
    // Registered at construction, so every database wait shows the hourglass from the first access
    // on.
    Datenbank::setzeWarteanzeige(&WarteanzeigeSanduhr);
}

// The database dialog has no window to belong to; one still open goes with the start.
Programmstart::~Programmstart()
{
    // Null when the dialog has already closed and deleted itself, in which case the delete does
    // nothing. Splash and login have the main window as parent and go with it.
    delete m_anlage;
}

frmDatenbankAnlage* Programmstart::datenbankanlage() const
{
    return m_anlage;
}

frmMDI* Programmstart::hauptfenster() const
{
    return m_hauptfenster.get();
}

frmSplash* Programmstart::splash() const
{
    return m_splash;
}

frmLogin* Programmstart::login() const
{
    return m_login;
}

bool Programmstart::starten()
{
    // Only the file's presence is checked here; whether it can be read is probed later by
    // DatenverbindungPruefen.
    if (!QFileInfo::exists(Datenbankpfad())) {
        if (Programmordner::installiert()) {
            m_anlage = new frmDatenbankAnlage;
            connect(m_anlage, &QDialog::finished, this, &Programmstart::NachDatenbankanlage);
            ModalZeigen(m_anlage);
            // True although the main window is not loaded yet; the start goes on in
            // NachDatenbankanlage.
            return true;
        }
        Meldung::zeigen(QStringLiteral("Die Datenbank wurde nicht gefunden.") + kZeilenumbruch
                            + QStringLiteral("Bitte überprüfen Sie das Installationsverzeichnis.") + kZeilenumbruch
                            + QStringLiteral("Die Datenbank muß sich im Verzeichnis: ") + ImProgrammordner(QStringLiteral("DB befinden."))
                            + kZeilenumbruch + QStringLiteral("Das Programm kann nicht fortgesetzt werden!"),
                        Meldung::Symbol::Fehler, QStringLiteral("Belmora"));
        return false;
    }
    return HauptfensterLaden();
}

// Without the new database, or when the rest of the start fails, the program ends.
void Programmstart::NachDatenbankanlage(int ergebnis)
{
    // A rejected dialog or a failed load of the main window ends the event loop with code 1.
    if (ergebnis != QDialog::Accepted || !HauptfensterLaden())
        QCoreApplication::exit(1);
}

bool Programmstart::HauptfensterLaden()
{
    m_hauptfenster = std::make_unique<frmMDI>();
    m_hauptfenster->MaskierungAufheben();
    if (!EinzigesProgramm()) {
        Meldung::zeigen(QStringLiteral("Das Programm wurde bereits geladen!"), Meldung::Symbol::Information, QStringLiteral("Startvorgang"));
        // The window made above is destroyed again when another copy of the program runs.
        m_hauptfenster.reset();
        return false;
    }
    SchriftgroessePruefen();
    m_hauptfenster->EinstellungenLaden();
    // Stays hidden behind the splash; NachStartbild shows it.
    m_hauptfenster->hide();
    m_splash = new frmSplash(m_hauptfenster.get());
    connect(m_splash, &QDialog::finished, this, &Programmstart::NachStartbild);
    ModalZeigen(m_splash);
    return true;
}

// Another copy of this program for this user holds the lock file. A lock that
// cannot be made for another reason does not stop the start.
bool Programmstart::EinzigesProgramm()
{
    // The lock lives in m_einzelstart and is held as long as this object.
    m_einzelstart = std::make_unique<QLockFile>(EinzelstartSperrdatei());
    // An age of 0 means no lock is taken over merely for being old.
    m_einzelstart->setStaleLockTime(0);
    // A timeout of 0 tries once and returns at once instead of waiting.
    if (m_einzelstart->tryLock(0))
        return true;
    // Only LockFailedError, a lock held by someone else, stops the start; other errors let it go
    // on.
    return m_einzelstart->error() != QLockFile::LockFailedError;
}

void Programmstart::SchriftgroessePruefen()
{
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    // Without a primary screen no notice is shown. The logical DPI is rounded, so exactly 96
    // passes and e.g. 120 shows the notice.
    if (bildschirm == nullptr || qRound(bildschirm->logicalDotsPerInchX()) == kKleineSchriftartenDpi)
        return;
    Meldung::zeigen(QStringLiteral("In den Windows-Einstellungen für die ") + QStringLiteral("Bildschirmanzeige ist die Schriftgröße nicht ")
                        + QStringLiteral("auf 'kleine Schriftarten' eingestellt.") + kZeilenumbruch + QStringLiteral("Dies ")
                        + QStringLiteral("führt in einigen Bildschirmmasken zu ") + QStringLiteral("Darstellungsproblemen"),
                    Meldung::Symbol::Information);
}

void Programmstart::NachStartbild()
{
    // Shown before the probe, so the data-link window can open inside it.
    m_hauptfenster->show();
    if (!DatenverbindungPruefen()) {
        Meldung::zeigen(QStringLiteral("Die Datenverbindung kann nicht hergestellt werden.") + kZeilenumbruch
                            + QStringLiteral("Das Programm muss die Verbindung erst aufbauen!"),
                        Meldung::Symbol::Information);
        // Read by frmDatenverknuepfung when it closes, to ask for a restart.
        Laufzeit::DatenverbindungFehlte = true;
        // Until the links are mended there is no login.
        m_hauptfenster->Kindfenster<frmDatenverknuepfung>();
        // No login is made, so login() stays null and anmeldungGezeigt is not emitted.
        return;
    }
    // When the Sitzung constructor throws, m_sitzung stays empty and NachAnmeldung skips the user
    // assignment; the login is shown either way.
    try {
        m_sitzung = std::make_unique<Sitzung>();
        EigeneSitzungSetzen(m_sitzung.get());
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Sitzung konnte nicht angemeldet werden"), QStringLiteral("Programmstart"));
    }
    m_login = new frmLogin(m_hauptfenster.get());
    connect(m_login, &QDialog::finished, this, &Programmstart::NachAnmeldung);
    ModalZeigen(m_login);
    // Emitted after the dialog is shown, so a listener already finds login() set.
    emit anmeldungGezeigt();
}

void Programmstart::NachAnmeldung()
{
    // The flag is read when the login dialog finishes, whatever its result code.
    if (Laufzeit::AnmeldungErfolgreich) {
        if (m_sitzung) {
            try {
                m_sitzung->anwenderSetzen(Laufzeit::AktuellerAnwender);
            } catch (const DatenFehler& fehler) {
                FehlerProtokollieren(fehler, QStringLiteral("Sitzung konnte nicht angemeldet werden"), QStringLiteral("Programmstart"));
            }
        }
        return;
    }
    Meldung::zeigen(QStringLiteral("Anwender unbekannt!") + kZeilenumbruch + QStringLiteral("Programm wird beendet."),
                    Meldung::Symbol::Information);
    // Set to 1 before closing, as frmBeenden does when the user confirms the end.
    Laufzeit::BeendenFreigegeben = 1;
    m_hauptfenster->close();
}

bool DatenverbindungPruefen()
{
    try {
        Datenbank db;
        const Recordset anwender = Recordset::sql(db, QStringLiteral("SELECT Anwender FROM Anwender WHERE Anwender IS NOT NULL LIMIT 1"));
        // An empty user table counts as a missing connection too.
        return !anwender.istLeer();
    } catch (const DatenFehler&) {
        // A missing file (3024), a missing server file behind a link, or any other
        // failure: the data link has to be made first. Nothing is logged.
        return false;
    }
}

QString EinzelstartSperrdatei()
{
    // When no runtime folder is known, the temporary folder is used instead.
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    // A fixed file name, so every copy using the same folder finds the same lock.
    return QDir(ordner).filePath(QStringLiteral("Torvanis 2004.lock"));
}
