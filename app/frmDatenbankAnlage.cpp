/*
 * Builds the first-start database dialog in code: a hint naming the target file, two password
 * fields and three buttons. Both creation buttons run Anlegen, which checks the passwords, makes
 * the folder and calls DatenbankAnlage::neueDatenbank with or without demo data; only success
 * accepts the dialog. Abbrechen rejects it, and Programmstart ends the program on any result other
 * than Accepted.
 */
#include "frmDatenbankAnlage.h"

#include "DatenFehler.h"
#include "DatenbankAnlage.h"
#include "Meldung.h"
#include "Programmordner.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* Kennwortfeld(QWidget* eltern, const QString& name)
{
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    // Typed characters are masked.
    feld->setEchoMode(QLineEdit::Password);
    return feld;
}

QPushButton* Knopf(QDialogButtonBox* leiste, const QString& name, const QString& text, QDialogButtonBox::ButtonRole rolle)
{
    QPushButton* knopf = leiste->addButton(text, rolle);
    knopf->setObjectName(name);
    // With autoDefault off, a button does not become the default merely by taking focus.
    knopf->setAutoDefault(false);
    return knopf;
}

} // namespace

frmDatenbankAnlage::frmDatenbankAnlage(QWidget* eltern)
    : QDialog(eltern)
    , m_kennwort(Kennwortfeld(this, QStringLiteral("txtKennwort")))
    , m_wiederholung(Kennwortfeld(this, QStringLiteral("txtKennwortWiederholung")))
{
    setObjectName(QStringLiteral("frmDatenbankAnlage"));
    setWindowTitle(QStringLiteral("Torvanis 2004 - Datenbank anlegen"));

    // The hint shows the full file path in this platform's notation.
    auto* text = new QLabel(QStringLiteral("Es ist noch keine Datenbank vorhanden. Sie wird angelegt als:\n%1\n\n"
                                           "Bitte wählen Sie ein Kennwort für den Anwender \"Administrator\".")
                                .arg(QDir::toNativeSeparators(Datenbankpfad())),
                            this);
    text->setObjectName(QStringLiteral("lblHinweis"));
    text->setWordWrap(true);

    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Kennwort:"), m_kennwort);
    felder->addRow(QStringLiteral("Kennwort wiederholen:"), m_wiederholung);

    auto* leiste = new QDialogButtonBox(this);
    connect(Knopf(leiste, QStringLiteral("cmdLeer"), QStringLiteral("Neue leere Datenbank anlegen"), QDialogButtonBox::AcceptRole),
            &QPushButton::clicked, this, [this] { Anlegen(false); });
    connect(Knopf(leiste, QStringLiteral("cmdDemo"), QStringLiteral("Demo-Datenbank anlegen"), QDialogButtonBox::AcceptRole),
            &QPushButton::clicked, this, [this] { Anlegen(true); });
    connect(Knopf(leiste, QStringLiteral("cmdAbbrechen"), QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole),
            &QPushButton::clicked, this, &QDialog::reject);

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(text);
    aufbau->addLayout(felder);
    aufbau->addWidget(leiste);
}

void frmDatenbankAnlage::Anlegen(bool demo)
{
    const QString kennwort = m_kennwort->text();
    // An empty password is refused before any file is touched.
    if (kennwort.isEmpty()) {
        Meldung::zeigen(QStringLiteral("Bitte geben Sie ein Kennwort für den Administrator ein."), Meldung::Symbol::Information);
        m_kennwort->setFocus();
        return;
    }
    // On a mismatch only the repetition is cleared, so the first entry stays.
    if (kennwort != m_wiederholung->text()) {
        Meldung::zeigen(QStringLiteral("Die beiden Kennwörter stimmen nicht überein."), Meldung::Symbol::Information);
        m_wiederholung->clear();
        m_wiederholung->setFocus();
        return;
    }
    const QString datei = Datenbankpfad();
    try {
        // mkpath also succeeds when the folder already exists; a failure goes to the same catch as
        // a failed creation.
        if (!QDir().mkpath(QFileInfo(datei).absolutePath()))
            throw DatenFehler(Fehlernummer::KannNichtOeffnen,
                              QStringLiteral("Das Verzeichnis %1 lässt sich nicht anlegen.")
                                  .arg(QDir::toNativeSeparators(QFileInfo(datei).absolutePath())));
        DatenbankAnlage::Inhalt inhalt;
        inhalt.demo = demo;
        DatenbankAnlage::neueDatenbank(datei, kennwort, inhalt);
    } catch (const DatenFehler& fehler) {
        Meldung::zeigen(QStringLiteral("Die Datenbank konnte nicht angelegt werden.\r\n") + fehler.beschreibung(),
                        Meldung::Symbol::Fehler);
        // The dialog stays open, so the user can try again.
        return;
    }
    // Reached only after the file has been made; Programmstart then loads the main window.
    accept();
}
