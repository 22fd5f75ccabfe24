/*
 * Shows a splash screen whose bar and progress bar advance on a 10 ms timer, then accepts itself.
 * Each tick adds the tick count to the bar width, changes the labels at a width threshold, and
 * stops once the bar is full.
 */
#include "frmSplash.h"
#include "ui_frmSplash.h"

#include "Twips.h"

#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kTaktMs = 10;
constexpr int kStartbreiteTwips = 10;
constexpr int kTextwechselAbTwips = 5000;
constexpr int kTextwechselBisTwips = 5010;
constexpr int kVollTwips = 5566;
// Sentinel count: once m_zaehler reaches it the splash is done, and any late tick returns at once.
constexpr int kFertig = 6000;
} // namespace

frmSplash::frmSplash(QWidget* eltern)
    : QDialog(eltern, Qt::SplashScreen | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::frmSplash>())
{
    ui->setupUi(this);
    setFixedSize(size());
    QFont schrift(QStringLiteral("Trebuchet MS"));
    schrift.setPointSizeF(8.25);
    ui->lblS_0->setFont(schrift);
    ui->lblS_1->setFont(schrift);
    if (const QScreen* bildschirm = screen())
        move(bildschirm->availableGeometry().center() - rect().center());

    BalkenbreiteSetzen(kStartbreiteTwips);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kTaktMs);
    connect(m_timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    m_timer1->start();
}

frmSplash::~frmSplash() = default;

void frmSplash::BalkenbreiteSetzen(int twips)
{
    m_balkenTwips = twips;
    // At least 1 pixel wide, so a tiny twips value still shows a bar.
    ui->Picture2->resize(std::max(1, Twips::zuPixel(twips)), ui->Picture2->height());
}

// The bar widens by the tick count, so it grows faster on every tick.
void frmSplash::Timer1_Timer()
{
    if (m_zaehler == kFertig)
        return;
    ++m_zaehler;
    ui->PrgBar->setValue(std::min(m_zaehler, ui->PrgBar->maximum()));
    // After n ticks the width is 10 + n(n+1)/2 twips: 4960 at tick 99, 5060 at tick 100, when the
    // labels change.
    BalkenbreiteSetzen(m_balkenTwips + m_zaehler);
    if (m_balkenTwips < kTextwechselAbTwips) {
        ui->lblS_0->setText(QStringLiteral("Datenverschlüsselung ..."));
        ui->lblS_1->setText(QStringLiteral("Datenverschlüsselung ..."));
    } else if (m_balkenTwips > kTextwechselBisTwips) {
        ui->lblS_0->setText(QStringLiteral("Datenverbindung herstellen ..."));
        ui->lblS_1->setText(QStringLiteral("Datenverbindung herstellen ..."));
    }
    // Tick 105 reaches 5575 twips, at or above 5566, so the count jumps to the sentinel and the
    // dialog accepts on that tick.
    if (m_balkenTwips >= kVollTwips)
        m_zaehler = kFertig;
    if (m_zaehler == kFertig) {
        m_timer1->stop();
        accept();
    }
}
