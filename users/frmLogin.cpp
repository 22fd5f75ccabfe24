/*
 * Login dialog shown over the main window. Laden fills the user list, sets the report connection
 * and preselects the last user from the settings along with that user's remembered password.
 * cmdOK_Click checks the login through AnmeldungPruefen. On success it sets the user's rights and
 * the window title, stores the user name and the remembered password or its removal, records the
 * login and starts the main window's follow-ups before accepting. reject marks the login as
 * failed.
 */
#include "frmLogin.h"
#include "ui_frmLogin.h"

#include "Anmeldung.h"
#include "Berichtsverbindung.h"
#include "Einstellungen.h"
#include "Formulardienste.h"
#include "Hauptfensterdienste.h"
#include "Kennwortspeicher.h"
#include "Laufzeit.h"
#include "Listenfueller.h"
#include "Meldung.h"
#include "Programmordner.h"

#include <QTimer>

namespace {
const QString kVorgabeAnwender = QStringLiteral("Administrator");

// Grey background and blue text for both the combo box roles and the line edit roles.
void Eingabefarben(QWidget* feld)
{
    QPalette farben = feld->palette();
    for (const QPalette::ColorRole rolle : {QPalette::Base, QPalette::Button})
        farben.setColor(rolle, QColor(224, 224, 224));
    for (const QPalette::ColorRole rolle : {QPalette::Text, QPalette::ButtonText})
        farben.setColor(rolle, Qt::blue);
    feld->setPalette(farben);
}
} // namespace

frmLogin::frmLogin(QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmLogin>())
{
    ui->setupUi(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    QFont trebuchet(QStringLiteral("Trebuchet MS"));
    trebuchet.setPointSize(9);
    ui->cmdAnwender->setFont(trebuchet);
    Eingabefarben(ui->cmdAnwender);
    Eingabefarben(ui->txtPassword);
    ui->txtPassword->installEventFilter(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmLogin::reject);
    Laden();
}

frmLogin::~frmLogin() = default;

void frmLogin::Laden()
{
    FormularZentrieren(this);
    AnwenderLesen(ui->cmdAnwender);
    BerichtsverbindungSetzen(Datenbankpfad());
    const QString anwender = Einstellungen::lesen(QStringLiteral("User"), kVorgabeAnwender);
    // findText matches exactly and case-sensitively; a stored name not in the list falls back to
    // Administrator, and if that is missing too, index -1 chooses nothing.
    const int index = ui->cmdAnwender->findText(anwender);
    if (index >= 0) {
        ui->cmdAnwender->setCurrentIndex(index);
        const QString kennwort = Kennwortspeicher::lesen(anwender);
        ui->txtPassword->setText(kennwort);
        // The box shows whether a password was remembered for this user.
        ui->chkKennwort->setChecked(!kennwort.isEmpty());
    } else {
        ui->cmdAnwender->setCurrentIndex(ui->cmdAnwender->findText(kVorgabeAnwender));
        ui->txtPassword->clear();
        ui->chkKennwort->setChecked(false);
    }
    ui->txtPassword->setFocus();
}

// The whole password is selected whenever the box gets the focus.
bool frmLogin::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == ui->txtPassword && ereignis->type() == QEvent::FocusIn)
        QTimer::singleShot(0, ui->txtPassword, &QLineEdit::selectAll);
    return QDialog::eventFilter(objekt, ereignis);
}

void frmLogin::reject()
{
    Laufzeit::AnmeldungErfolgreich = false;
    QDialog::reject();
}

void frmLogin::cmdOK_Click()
{
    const QString anwender = ui->cmdAnwender->currentText();
    const QString kennwort = ui->txtPassword->text();
    // A failed check keeps the dialog open for another try.
    if (!AnmeldungPruefen(anwender, kennwort)) {
        Meldung::zeigen(QStringLiteral("Anwender unbekannt oder ungültiges Kennwort. Bitte versuchen Sie es noch einmal!"),
                        Meldung::Symbol::Fehler);
        ui->txtPassword->setFocus();
        return;
    }
    Laufzeit::AnmeldungErfolgreich = true;
    AnwenderRechteSetzen(anwender);
    Hauptfensterdienste* haupt = AktuelleHauptfensterdienste();
    if (haupt != nullptr)
        haupt->FenstertitelSetzen(QStringLiteral("Torvanis 2004 [Server]") + QStringLiteral(" - Anwender: ") + anwender.toUpper());
    Einstellungen::schreiben(QStringLiteral("User"), anwender);
    // Clears the old settings value, so no password stays in the settings.
    Einstellungen::schreiben(QStringLiteral("Kennwort"), QString());
    // An unchecked box passes empty, which deletes any remembered password.
    Kennwortspeicher::speichern(anwender, ui->chkKennwort->isChecked() ? kennwort : QString());
    // The dialog is out of sight before the login record and the main window's follow-ups run.
    hide();
    // Uses the user as set by AnmeldungPruefen, not the combo box text.
    KestoAnwenderLogin(Laufzeit::AktuellerAnwender);
    if (haupt != nullptr) {
        haupt->TerminpruefungStarten();
        haupt->HinweiseNachAnmeldungZeigen();
    }
    // Accepted only after every follow-up step has run.
    accept();
}
