/*
 * User administration screen that reads, saves and deletes rows of the Anwender table by name. The
 * constructor pairs each rights check box with its field in m_rechte and m_rechtfelder and fills
 * the name list. Choosing a name loads the row through AnwenderAnzeigen, which stores the read row
 * in m_angezeigt and the hash in m_gespeicherterHash and fills the boxes. Saving goes through
 * cmdSpeichern_Click to AnwenderSpeichern, which inserts or updates the row matched by name and
 * compares an update against m_angezeigt. Deleting removes the matching row and refills the list.
 */
#include "frmAnwender.h"
#include "ui_frmAnwender.h"

#include "Anmeldung.h"
#include "Anwenderrechte.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Kennwort.h"
#include "Laufzeit.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"
#include "Textordnung.h"

#include <QCheckBox>
#include <QDate>
#include <QRadioButton>

namespace {

// Appended to the procedure name of every error this screen logs.
const QString kFormular = QStringLiteral(";Formular=Anwender");
const QString kAdministrator = QStringLiteral("Administrator");
// Display, save and delete all match through faltung on both sides, so they agree on which row a
// name means.
const QString kAuswahl = QStringLiteral("SELECT * FROM Anwender WHERE faltung(Anwender) = faltung(?)");
// Stands for the stored password, which the screen never has in readable form.
const QString kPlatzhalter(8, QLatin1Char('*'));

void FehlerMelden(const DatenFehler& fehler)
{
    // Change conflicts get their own message; any other error gets the generic one.
    if (AenderungskonfliktMelden(fehler))
        return;
    Meldung::zeigen(QStringLiteral("Fehler ist aufgetreten: \r\n") + fehler.beschreibung(), Meldung::Symbol::Fehler,
                    QStringLiteral("FEHLER"));
}

} // namespace

frmAnwender::frmAnwender(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmAnwender>())
{
    ui->setupUi(this);
    m_optRechte = Steuerelementfeld<QRadioButton>(this, QStringLiteral("optRechte"));
    // AdminRechte has its option buttons instead of a check box.
    for (const Anwenderrecht& recht : Anwenderrechte()) {
        if (recht.kontrollkaestchen.isEmpty())
            continue;
        // Both lists grow in step, so index i pairs a box with its field.
        m_rechte << findChild<QCheckBox*>(recht.kontrollkaestchen);
        m_rechtfelder << recht.feld;
    }
    HintergrundSetzen(ui->cmbAnwender, QColor(224, 224, 224));

    // The status bar echoes the tool tip of these while they have the focus.
    QList<QWidget*> hinweisfelder = {ui->cmbAnwender, ui->txtPasswort};
    hinweisfelder += QList<QWidget*>(m_optRechte.cbegin(), m_optRechte.cend());
    for (const QString& feld : {QStringLiteral("ChkStammdaten"), QStringLiteral("ChkErstellen"), QStringLiteral("ChkStatistiken")}) {
        for (QCheckBox* box : Steuerelementfeld<QCheckBox>(this, feld)) {
            // Slots of the array that hold no box are skipped.
            if (box != nullptr)
                hinweisfelder << box;
        }
    }
    for (QWidget* feld : std::as_const(hinweisfelder))
        feld->installEventFilter(this);

    connect(ui->cmbAnwender, &QComboBox::activated, this, &frmAnwender::cmbAnwender_Click);
    connect(ui->cmbAnwender, &QComboBox::editTextChanged, this, &frmAnwender::cmbAnwender_Change);
    // Any edit counts, so even retyping eight asterisks makes a new password.
    connect(ui->txtPasswort, &QLineEdit::textEdited, this, [this] { m_platzhalterUnberuehrt = false; });
    connect(ui->cmdSpeichern, &QPushButton::clicked, this, &frmAnwender::cmdSpeichern_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmAnwender::cmdDelete_Click);
    AnwenderlisteFuellen();
}

frmAnwender::~frmAnwender() = default;

void frmAnwender::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    // Centered only on the first show; later shows keep the position.
    if (m_zentriert)
        return;
    FormularZentrieren(this);
    m_zentriert = true;
}

void frmAnwender::closeEvent(QCloseEvent* ereignis)
{
    // Leaves no focus hint behind in the status bar.
    StatuszeileSetzen(QStringLiteral(" "));
    QWidget::closeEvent(ereignis);
}

bool frmAnwender::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::FocusIn) {
        StatuszeileSetzen(static_cast<QWidget*>(objekt)->toolTip());
    } else if (ereignis->type() == QEvent::FocusOut) {
        StatuszeileSetzen(QStringLiteral(" "));
        // Leaving the name or password box rechecks whether saving is possible, when FeldVerlassen
        // agrees.
        if (FeldVerlassen(ereignis) && (objekt == ui->cmbAnwender || objekt == ui->txtPasswort))
            SpeichernFreigeben();
    }
    return QWidget::eventFilter(objekt, ereignis);
}

// The list without a chosen name, as after loading.
void frmAnwender::AnwenderlisteFuellen()
{
    // Forgets the row read for the last user before the list is refilled.
    m_angezeigt = {};
    AnwenderLesen(ui->cmbAnwender);
    ui->cmbAnwender->setCurrentIndex(-1);
    ui->cmbAnwender->clearEditText();
}

void frmAnwender::SpeichernFreigeben()
{
    ui->cmdSpeichern->setEnabled(!ui->cmbAnwender->currentText().isEmpty() && !ui->txtPasswort->text().isEmpty());
}

void frmAnwender::cmbAnwender_Click(int index)
{
    const QString name = ui->cmbAnwender->itemText(index);
    // Exact comparison: the listed Administrator can be neither saved nor deleted; the user logged
    // in can be changed but not deleted.
    if (name == kAdministrator) {
        Meldung::zeigen(QStringLiteral("Der Administrator kann nicht geändert werden!"), Meldung::Symbol::Information);
        ui->cmdSpeichern->setEnabled(false);
        ui->cmdDelete->setEnabled(false);
    } else {
        ui->cmdSpeichern->setEnabled(true);
        ui->cmdDelete->setEnabled(name != Laufzeit::AktuellerAnwender);
    }
    AnwenderAnzeigen(name);
}

// Deleting goes by the name in the box, ignoring letter case and diacritics:
// typing one's own name in any spelling must not make one's own row deletable.
void frmAnwender::cmbAnwender_Change(const QString& text)
{
    // It only disables; choosing another name from the list enables the button again.
    if (Textordnung::gleich(text, Laufzeit::AktuellerAnwender))
        ui->cmdDelete->setEnabled(false);
}

void frmAnwender::AnwenderAnzeigen(const QString& name)
{
    try {
        Datenbank db;
        const Recordset anwender = Recordset::sql(db, kAuswahl, {name});
        // Reset before the emptiness check, so an unknown name leaves no read row behind, although
        // the boxes keep their last values.
        m_angezeigt = {};
        if (anwender.istLeer())
            return;
        m_angezeigt = anwender.geleseneZeile(QStringLiteral("Anwender"));
        m_gespeicherterHash = anwender.text(QStringLiteral("Passwort"));
        // The placeholder appears only when a hash is stored; otherwise the box is empty and a
        // password must be typed before saving.
        m_platzhalterUnberuehrt = !m_gespeicherterHash.isEmpty();
        ui->txtPasswort->setText(m_platzhalterUnberuehrt ? kPlatzhalter : QString());
        m_optRechte.at(anwender.jn(QStringLiteral("AdminRechte")) ? 1 : 0)->setChecked(true);
        for (qsizetype i = 0; i < m_rechte.size(); ++i)
            m_rechte.at(i)->setChecked(anwender.jn(m_rechtfelder.at(i)));
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anzeigen des Anwenders"), QStringLiteral("AnwenderAnzeigen") + kFormular);
    }
}

// An untouched placeholder keeps the hash it stands for; anything typed is a new password.
QString frmAnwender::ZuSpeicherndesKennwort() const
{
    // Both conditions are needed: an untouched "********" returns the stored hash; typed "abc"
    // returns KennwortHashen("abc").
    if (m_platzhalterUnberuehrt && ui->txtPasswort->text() == kPlatzhalter)
        return m_gespeicherterHash;
    return KennwortHashen(ui->txtPasswort->text());
}

void frmAnwender::cmdSpeichern_Click()
{
    const QString name = ui->cmbAnwender->currentText();
    if (name.isEmpty() || ui->txtPasswort->text().isEmpty()) {
        Meldung::zeigen(QStringLiteral("Ihre Eingabe ist ungültig. Wiederholen Sie den Vorgang!"), Meldung::Symbol::Fehler);
        ui->cmbAnwender->setCurrentIndex(-1);
        ui->cmbAnwender->clearEditText();
        ui->cmbAnwender->setFocus();
        return;
    }
    if (AnwenderSpeichern(name))
        close();
}

// A name that differs from a stored one only in letter case changes that user
// and stores the name as typed.
bool frmAnwender::AnwenderSpeichern(const QString& name)
{
    try {
        const QString kennwort = ZuSpeicherndesKennwort();
        Datenbank db;
        // Opened as a Dynaset on Anwender so the matched row can be changed or a new one added.
        Recordset anwender = Recordset::sql(db, kAuswahl, {name}, RecordsetArt::Dynaset, QStringLiteral("Anwender"));
        if (anwender.istLeer()) {
            anwender.hinzufuegen();
            anwender.setze(QStringLiteral("DatumAnlage"), QDate::currentDate());
        } else {
            anwender.geheZuErstem();
            // The row read at display time is handed over as the one to compare against.
            anwender.bearbeiten(m_angezeigt);
            anwender.setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
        }
        // Set in both branches, so typing "meier" for a stored "Meier" updates that row and stores
        // "meier".
        anwender.setze(QStringLiteral("Anwender"), name);
        anwender.setze(QStringLiteral("Passwort"), kennwort);
        anwender.setze(QStringLiteral("AdminRechte"), m_optRechte.at(1)->isChecked());
        for (qsizetype i = 0; i < m_rechte.size(); ++i)
            anwender.setze(m_rechtfelder.at(i), m_rechte.at(i)->isChecked());
        anwender.setze(QStringLiteral("Aenderungsanwender"), Laufzeit::AktuellerAnwender);
        anwender.aktualisieren();
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Speichern des Anwenders"), QStringLiteral("AnwenderSpeichern") + kFormular);
        FehlerMelden(fehler);
        // The boxes keep the input; saving it again after the message is a decision.
        if (fehler.nummer() == Fehlernummer::DatensatzGeaendert)
            m_angezeigt = m_angezeigt.neuGelesen();
        return false;
    }
    // Shown only when the save succeeded; the caller then closes the screen.
    Meldung::zeigen(QStringLiteral("Anwenderrechte geändert!\r\nÄnderungen werden erst nach dem nächsten Programmstart wirksam"),
                    Meldung::Symbol::Information);
    return true;
}

void frmAnwender::cmdDelete_Click()
{
    const QString name = ui->cmbAnwender->currentText();
    // No is the default answer, so pressing Enter keeps the user.
    if (Meldung::zeigen(QStringLiteral("Soll der Anwender wirklich aus dem System gelöscht werden?"), Meldung::Symbol::Frage,
                        Meldung::Programmtitel, Meldung::Knoepfe::JaNein, Meldung::Antwort::Nein)
        != Meldung::Antwort::Ja)
        return;
    try {
        Datenbank db;
        // Deletes by the name in the box, as typed, through the same folding match as saving.
        db.ausfuehren(QStringLiteral("DELETE FROM Anwender WHERE faltung(Anwender) = faltung(?)"), {name});
        Meldung::zeigen(QStringLiteral("Anwender wurde gelöscht!"), Meldung::Symbol::Information);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Löschen des Anwenders"), QStringLiteral("cmdDelete_Click") + kFormular);
        FehlerMelden(fehler);
    }
    // Refilled whether or not the delete succeeded, which also clears the chosen name.
    AnwenderlisteFuellen();
}
