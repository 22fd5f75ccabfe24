/*
 * Shows the about window: fixed fonts on its labels, a logo painted at run time, and a web address
 * label that works as a link through an event filter. The constructor sets a status line text that
 * closing clears again.
 */
#include "frmAbout.h"
#include "ui_frmAbout.h"

#include "Formulardienste.h"
#include "Meldung.h"
#include "Statuszeile.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QPainter>
#include <QUrl>

namespace {
QFont Verdana(bool fett)
{
    QFont schrift(QStringLiteral("Verdana"));
    schrift.setPointSizeF(9.75);
    schrift.setBold(fett);
    return schrift;
}

// The program's logo, drawn in the colours of the start picture.
QPixmap Logo()
{
    constexpr int kGroesse = 64;
    QPixmap bild(kGroesse, kGroesse);
    // Transparent, so the rounded corners show what lies beneath.
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    // A diagonal gradient from the dark colour at the top left to the lighter one at the bottom
    // right.
    QLinearGradient verlauf(0, 0, kGroesse, kGroesse);
    verlauf.setColorAt(0, QColor(0x0b, 0x2a, 0x55));
    verlauf.setColorAt(1, QColor(0x2f, 0x6d, 0xb5));
    maler.setBrush(verlauf);
    maler.setPen(Qt::NoPen);
    maler.drawRoundedRect(QRectF(0, 0, kGroesse, kGroesse), 10, 10);
    QFont schrift(QStringLiteral("Verdana"));
    schrift.setPixelSize(40);
    schrift.setBold(true);
    maler.setFont(schrift);
    maler.setPen(Qt::white);
    maler.drawText(QRect(0, 0, kGroesse, kGroesse), Qt::AlignCenter, QStringLiteral("T"));
    return bild;
}
} // namespace

frmAbout::frmAbout(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmAbout>())
{
    ui->setupUi(this);
    setWindowTitle(Meldung::Programmtitel);
    for (QLabel* label : {ui->Label1_0, ui->Label1_1, ui->Label1_2, ui->Label1_3, ui->Label1_4})
        label->setFont(Verdana(false));
    ui->www->setFont(Verdana(true));
    // Tracking is needed for the label to get MouseMove events without a button held.
    ui->www->setMouseTracking(true);
    // The label's mouse events reach eventFilter below.
    ui->www->installEventFilter(this);
    ui->imgLogo->setPixmap(Logo());
    // close() runs closeEvent, which clears the status line.
    connect(ui->cmdOK, &QPushButton::clicked, this, &QWidget::close);
    StatuszeileSetzen(QStringLiteral("Information über das Programm"));
    // Centred after setupUi, so the window already has its size.
    FormularZentrieren(this);
}

frmAbout::~frmAbout() = default;

bool frmAbout::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == ui->www) {
        if (ereignis->type() == QEvent::MouseMove)
            www_MouseMove();
        else if (ereignis->type() == QEvent::MouseButtonRelease)
            www_Click();
    }
    // Events are never consumed here; the label still handles them itself.
    return QWidget::eventFilter(objekt, ereignis);
}

// OK is both the default and the cancel button.
void frmAbout::keyPressEvent(QKeyEvent* ereignis)
{
    switch (ereignis->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Going through click() makes these keys act exactly as a mouse click on OK.
        ui->cmdOK->click();
        return;
    default:
        QWidget::keyPressEvent(ereignis);
    }
}

void frmAbout::closeEvent(QCloseEvent* ereignis)
{
    // An empty text clears the status line set in the constructor.
    StatuszeileSetzen(QString());
    ereignis->accept();
}

void frmAbout::www_Click()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + ui->www->text()));
}

void frmAbout::www_MouseMove()
{
    QFont schrift = ui->www->font();
    schrift.setUnderline(!schrift.underline());
    ui->www->setFont(schrift);
}
