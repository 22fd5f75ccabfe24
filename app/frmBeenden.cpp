/*
 * Asks how to leave the program: option 0 locks it (the button reads Abmelden), option 1 ends it
 * (Beenden). The action runs from the button or from Enter in an option.
 * Laufzeit::BeendenFreigegeben is reset to 0 whenever the window is built and set to 1 only on a
 * confirmed end, before the main window is closed.
 */
#include "frmBeenden.h"
#include "ui_frmBeenden.h"

#include "Formulardienste.h"
#include "Laufzeit.h"
#include "frmMDI.h"
#include "frmProgrammSperren.h"

#include <QKeyEvent>

namespace {
QFont Trebuchet(double punkte)
{
    QFont schrift(QStringLiteral("Trebuchet MS"));
    schrift.setPointSizeF(punkte);
    return schrift;
}
} // namespace

frmBeenden::frmBeenden(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmBeenden>())
{
    ui->setupUi(this);
    setFont(Trebuchet(8.25));
    for (QRadioButton* option : {ui->optBeenden_0, ui->optBeenden_1}) {
        option->setFont(Trebuchet(9.0));
        option->installEventFilter(this);
        // clicked, not toggled, so the button text follows the user's clicks.
        connect(option, &QRadioButton::clicked, this, &frmBeenden::optBeenden_Click);
    }
    QFont fett = ui->cmdBeenden->font();
    fett.setBold(true);
    ui->cmdBeenden->setFont(fett);
    connect(ui->cmdBeenden, &QPushButton::clicked, this, &frmBeenden::ProgrammBeenden);
    FormularZentrieren(this);
    Laufzeit::BeendenFreigegeben = 0;
}

frmBeenden::~frmBeenden() = default;

void frmBeenden::optBeenden_Click()
{
    ui->cmdBeenden->setText(ui->optBeenden_0->isChecked() ? QStringLiteral("&Abmelden") : QStringLiteral("&Beenden"));
}

// Enter in an option acts as the button.
bool frmBeenden::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if ((objekt == ui->optBeenden_0 || objekt == ui->optBeenden_1) && (taste == Qt::Key_Return || taste == Qt::Key_Enter)) {
            ProgrammBeenden();
            // Consumed, so the option does not handle Enter itself as well.
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void frmBeenden::ProgrammBeenden()
{
    // Without a main window only this window closes.
    frmMDI* haupt = Hauptfenster();
    if (ui->optBeenden_0->isChecked()) {
        close();
        if (haupt != nullptr) {
            const frmProgrammSperren* sperre = haupt->ProgrammSperren();
            // When the lock dialog finishes, the flag goes back to 0; the connection belongs to
            // the main window and ends with it.
            connect(sperre, &QDialog::finished, haupt, [] { Laufzeit::BeendenFreigegeben = 0; });
        }
    } else if (ui->optBeenden_1->isChecked()) {
        close();
        // Set before the main window's close, so that request is allowed through.
        Laufzeit::BeendenFreigegeben = 1;
        if (haupt != nullptr)
            haupt->close();
    }
}
