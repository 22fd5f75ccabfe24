/*
 * Shows a lock dialog that only the logged-in user's name and password remove. A successful check
 * sets m_entsperrt before accepting, and closeEvent lets a close through only once that flag is
 * set.
 */
#include "frmProgrammSperren.h"
#include "ui_frmProgrammSperren.h"

#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Meldung.h"

#include <QCloseEvent>

frmProgrammSperren::frmProgrammSperren(QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::frmProgrammSperren>())
{
    ui->setupUi(this);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(9.75);
    setFont(verdana);
    connect(ui->cmdEntsperren, &QPushButton::clicked, this, &frmProgrammSperren::cmdEntsperren_Click);
    // Enter in the password field tries to unlock, just as the button does.
    connect(ui->txtPasswort, &QLineEdit::returnPressed, this, &frmProgrammSperren::cmdEntsperren_Click);
    FormularZentrieren(this);
    ui->txtUsername->setText(Laufzeit::AktuellerAnwender);
    ui->txtPasswort->setFocus();
}

frmProgrammSperren::~frmProgrammSperren() = default;

// Both compared exactly: the password as it was typed at login.
void frmProgrammSperren::cmdEntsperren_Click()
{
    if (ui->txtUsername->text() == Laufzeit::AktuellerAnwender && ui->txtPasswort->text() == Laufzeit::AktuellesKennwort) {
        // The flag is set before accept, so closeEvent lets the resulting close through.
        m_entsperrt = true;
        accept();
        return;
    }
    Meldung::zeigen(QStringLiteral("Benutzername und Kennwort ungültig!"), Meldung::Symbol::Fehler);
}

void frmProgrammSperren::reject()
{
    // Escape does not lift the lock.
}

// Any close before a successful unlock is refused.
void frmProgrammSperren::closeEvent(QCloseEvent* ereignis)
{
    if (m_entsperrt)
        ereignis->accept();
    else
        ereignis->ignore();
}
