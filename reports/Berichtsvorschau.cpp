/*
 * Shows a finished page model in its own window: Berichtsvorschau builds a bar of print, PDF and
 * zoom controls above a scroll area that holds a Seitenflaeche. The surface keeps a reference to
 * the preview's own model and sizes itself so that all pages stack vertically with gaps between
 * them. It paints each visible page by scaling twips to pixels before handing the page to
 * SeiteZeichnen. A zoom choice flows from the combo box through zoomGewaehlt into zoomSetzen,
 * which resizes the surface and repaints; printing and PDF export pass the same model on.
 */
#include "Berichtsvorschau.h"

#include "Berichtsdruck.h"
#include "Berichtsmaler.h"
#include "Dokumentname.h"
#include "Meldung.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int Abstand = 16;  // pixels between pages
}

Seitenflaeche::Seitenflaeche(const Seitenmodell& modell, QWidget* eltern)
    : QWidget(eltern)
    , m_modell(modell)
{
    zoomSetzen(1.0);
}

// 1440 twips make an inch, so at zoom 0.75 and 96 dpi one twip is 0.75 × 96 / 1440 = 0.05 pixels.
double Seitenflaeche::pixelJeTwip() const
{
    return m_zoom * logicalDpiX() / 1440.0;
}

// Each side is rounded separately; a paper 11906 twips wide at 0.05 pixels per twip becomes 595
// pixels.
QSize Seitenflaeche::seitengroesse() const
{
    return QSize(qRound(m_modell.papier.width() * pixelJeTwip()), qRound(m_modell.papier.height() * pixelJeTwip()));
}

void Seitenflaeche::zoomSetzen(double faktor)
{
    m_zoom = faktor;
    const QSize seite = seitengroesse();
    const int anzahl = static_cast<int>(m_modell.seiten.size());
    // A fixed size is what lets the scroll area scroll: there is a gap above each page and below
    // the last, so three pages 842 pixels high give 3 × 858 + 16 = 2590 pixels.
    setFixedSize(seite.width() + 2 * Abstand, anzahl * (seite.height() + Abstand) + Abstand);
    update();
}

void Seitenflaeche::paintEvent(QPaintEvent* ereignis)
{
    QPainter p(this);
    p.fillRect(ereignis->rect(), palette().color(QPalette::Dark));
    const QSize seite = seitengroesse();
    for (qsizetype i = 0; i < m_modell.seiten.size(); ++i) {
        const QRect flaeche(Abstand, Abstand + static_cast<int>(i) * (seite.height() + Abstand), seite.width(), seite.height());
        // Pages outside the area being repainted are skipped, so a long report only draws what has
        // scrolled into view.
        if (!flaeche.intersects(ereignis->rect()))
            continue;
        p.fillRect(flaeche, Qt::white);
        p.save();
        // Translating first and then scaling lets SeiteZeichnen work in twips from the page's top
        // left corner; save and restore keep one page's transform from adding to the next.
        p.translate(flaeche.topLeft());
        p.scale(pixelJeTwip(), pixelJeTwip());
        SeiteZeichnen(p, m_modell.seiten[i]);
        p.restore();
    }
}

Berichtsvorschau::Berichtsvorschau(Seitenmodell modell)
    : m_modell(std::move(modell))
{
    setObjectName(QStringLiteral("Berichtsvorschau"));
    // The window frees itself when it is closed and, being a top-level window, stays open beside
    // other windows.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    setWindowModality(Qt::NonModal);
    setWindowTitle(m_modell.name);

    auto* leiste = new QHBoxLayout;
    auto* drucken = new QPushButton(QStringLiteral("Drucken"), this);
    drucken->setObjectName(QStringLiteral("cmdDrucken"));
    auto* speichern = new QPushButton(QStringLiteral("Als PDF speichern …"), this);
    speichern->setObjectName(QStringLiteral("cmdPdfSpeichern"));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cmbZoom"));
    for (int prozent : {50, 75, 100, 125, 150, 200})
        m_zoom->addItem(QStringLiteral("%1 %").arg(prozent), prozent / 100.0);
    auto* seiten = new QLabel(QStringLiteral("Seiten: %1").arg(m_modell.seiten.size()), this);
    seiten->setObjectName(QStringLiteral("lblSeiten"));
    leiste->addWidget(drucken);
    leiste->addWidget(speichern);
    leiste->addWidget(m_zoom);
    leiste->addWidget(seiten);
    leiste->addStretch();

    auto* rollen = new QScrollArea(this);
    // The surface refers to m_modell, a member of this window, so it must not outlive the preview.
    m_flaeche = new Seitenflaeche(m_modell, rollen);
    m_flaeche->setObjectName(QStringLiteral("Seitenflaeche"));
    rollen->setWidget(m_flaeche);
    rollen->setAlignment(Qt::AlignHCenter);

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addLayout(leiste);
    aufbau->addWidget(rollen);
    // This is set before the signal is connected, so the choice does not reach zoomGewaehlt; the
    // next line applies the zoom directly.
    m_zoom->setCurrentIndex(m_zoom->findData(0.75));
    m_flaeche->zoomSetzen(0.75);
    resize(m_flaeche->width() + 60, 900);

    connect(drucken, &QPushButton::clicked, this, &Berichtsvorschau::drucken);
    connect(speichern, &QPushButton::clicked, this, &Berichtsvorschau::alsPdfSpeichern);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &Berichtsvorschau::zoomGewaehlt);
}

void Berichtsvorschau::zoomGewaehlt()
{
    // Each entry carries its factor as data, for example "150 %" holds 1.5.
    m_flaeche->zoomSetzen(m_zoom->currentData().toDouble());
}

void Berichtsvorschau::drucken()
{
    BerichtDrucken(m_modell, 1);
}

void Berichtsvorschau::alsPdfSpeichern()
{
    QString pfad = Meldung::dateiSpeichern(this, QStringLiteral("Als PDF speichern"), QStringLiteral("PDF-Dateien (*.pdf)"),
                                           PdfDateiname(m_modell.name));
    // An empty path means the dialog was cancelled.
    if (pfad.isEmpty())
        return;
    if (!pfad.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        pfad += QStringLiteral(".pdf");
    // Asked only after the extension has been added, so the question concerns the file that is
    // actually written.
    if (!Meldung::ersetzenErlaubt(pfad))
        return;
    BerichtExportieren(m_modell, pfad);
}
