/*
 * Slides a hint window down at the right of its work area. showEvent places the frame at the top
 * and starts a 50 ms timer. Each tick moves the frame down by a growing step while its top is at
 * or above the tool bar height less 400 twips. Closing resets the step and the end flag, so the
 * next show slides again. The frame that moves is the MDI sub-window when there is one, and the
 * event filter closes the window on a double click.
 */
#include "frmBenachrichtigung.h"
#include "ui_frmBenachrichtigung.h"

#include "Twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr int kTaktMs = 50;
constexpr int kStartschritt = 100;       // twips
constexpr int kRandRechts = 140;         // twips
constexpr int kAbstandSymbolleiste = 400;  // twips
constexpr int kEigeneGroesse = 10;
constexpr int kLabelGroesse = 9;
const QString kEigeneSchrift = QStringLiteral("Trebuchet MS");

std::function<int()>& symbolleistenhoehe()
{
    // Process-wide, so one main window supplies the height to every instance; when it is empty the
    // height counts as 0.
    static std::function<int()> hoehe;
    return hoehe;
}

} // namespace

frmBenachrichtigung::frmBenachrichtigung(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmBenachrichtigung>())
{
    ui->setupUi(this);
    ui->lblHinweis->installEventFilter(this);
    ui->lblHinweis->setAttribute(Qt::WA_TranslucentBackground);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer1, &QTimer::timeout, this, &frmBenachrichtigung::Timer1_Timer);
}

frmBenachrichtigung::~frmBenachrichtigung() = default;

void frmBenachrichtigung::SymbolleistenhoeheSetzen(std::function<int()> hoehe)
{
    symbolleistenhoehe() = std::move(hoehe);
}

void frmBenachrichtigung::HinweisTextSetzen(const QString& text, const QString& /*bildart*/, int schriftgroesse,
                                            const QString& schriftart)
{
    ui->lblHinweis->setText(text);
    QFont schrift = ui->lblHinweis->font();
    // Size 10 maps to the label's own 9 points; other sizes are used as given, so 15 stays 15.
    schrift.setPointSize(schriftgroesse == kEigeneGroesse ? kLabelGroesse : schriftgroesse);
    schrift.setFamily(schriftart.isEmpty() ? kEigeneSchrift : schriftart);
    ui->lblHinweis->setFont(schrift);
    show();
}

QWidget* frmBenachrichtigung::rahmen() const
{
    if (auto* kind = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return kind;
    // Outside an MDI sub-window the widget moves itself; the const_cast only lets this const
    // accessor return a mutable pointer.
    return const_cast<frmBenachrichtigung*>(this);
}

int frmBenachrichtigung::linkeKante() const
{
    // Puts the frame's right edge kRandRechts twips inside the right of the work area: inner width
    // minus frame width minus that margin.
    return m_innenbreite - (rahmen()->width() + Twips::zuPixel(kRandRechts));
}

// Loading: top right of the work area, then the slide starts.
void frmBenachrichtigung::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    // A show while the window is sliding, or after the slide has ended, does not restart it; only
    // closeEvent clears m_beendet.
    if (m_timer1->isActive() || m_beendet)
        return;
    QWidget* frame = rahmen();
    if (auto* kind = qobject_cast<QMdiSubWindow*>(frame)) {
        // No control box: closed by a double click only.
        kind->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        kind->installEventFilter(this);
        kind->show();
        // The viewport width is the visible work area without the MDI area's scroll bars.
        m_innenbreite = kind->mdiArea() ? kind->mdiArea()->viewport()->width() : frame->width();
    } else {
        m_innenbreite = frame->parentWidget() ? frame->parentWidget()->width() : frame->width();
    }
    frame->move(linkeKante(), 0);
    m_schritt = kStartschritt;
    m_beendet = false;
    m_timer1->start(kTaktMs);
}

bool frmBenachrichtigung::schiebtNoch() const
{
    return m_timer1->isActive();
}

void frmBenachrichtigung::Timer1_Timer()
{
    const int grenze = (symbolleistenhoehe() ? symbolleistenhoehe()() : 0) - Twips::zuPixel(kAbstandSymbolleiste);
    if (rahmen()->y() <= grenze && !m_beendet) {
        FensterAnimation();
        return;
    }
    m_beendet = true;
    m_timer1->stop();
}

void frmBenachrichtigung::FensterAnimation()
{
    // The step speeds up: +1 twip per tick up to 300, +5 up to 600, then +10. From the start of
    // 100 it takes 200 ticks, or 10 s at 50 ms, to reach 300.
    if (m_schritt < 300)
        m_schritt += 1;
    else if (m_schritt <= 600)
        m_schritt += 5;
    else
        m_schritt += 10;
    QWidget* frame = rahmen();
    frame->move(linkeKante(), frame->y() + Twips::zuPixel(m_schritt));
}

void frmBenachrichtigung::closeEvent(QCloseEvent* ereignis)
{
    m_timer1->stop();
    m_schritt = kStartschritt;
    m_beendet = false;
    QWidget::closeEvent(ereignis);
}

void frmBenachrichtigung::mouseDoubleClickEvent(QMouseEvent* ereignis)
{
    QWidget::mouseDoubleClickEvent(ereignis);
    close();
}

bool frmBenachrichtigung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    const QEvent::Type art = ereignis->type();
    if ((objekt == ui->lblHinweis || objekt == parentWidget()) && art == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    // The frame cannot be dragged or resized: only the slide moves it.
    if (objekt == parentWidget() && (art == QEvent::MouseButtonPress || art == QEvent::MouseMove))
        return true;
    return QWidget::eventFilter(objekt, ereignis);
}
