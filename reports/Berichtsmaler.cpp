/*
 * Draws a finished Seitenmodell, whose coordinates are twips, onto a painter or a paged device.
 * SeiteZeichnen draws the pieces of one page in list order. SeitenAusgeben sizes the device to the
 * model's paper with zero margins, scales the painter from twips to device units and draws each
 * page once per copy. PdfZeichnen sets the PDF resolution to 1440, so one unit is one twip.
 * PdfSchreiben writes through QSaveFile and turns failures into Exportfehler values.
 */
#include "Berichtsmaler.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr double TwipsJeZoll = 1440.0;

// Only horizontal alignment; SeiteZeichnen adds top alignment.
Qt::Alignment ausrichtung(Ausrichtung a)
{
    switch (a) {
    case Ausrichtung::Mitte: return Qt::AlignHCenter;
    case Ausrichtung::Rechts: return Qt::AlignRight;
    case Ausrichtung::Links: break;
    }
    return Qt::AlignLeft;
}

// A frame uses a 15-twip pen (1/96 inch) and rounded corners a radius of 120 twips (1/12 inch).
// Without a frame there is no outline, and an invalid background means no fill.
void rechteckZeichnen(QPainter& p, const Seitenelement& t)
{
    p.setPen(t.rahmen ? QPen(t.farbe, 15) : QPen(Qt::NoPen));
    p.setBrush(t.hintergrund.isValid() ? QBrush(t.hintergrund) : QBrush(Qt::NoBrush));
    if (t.abgerundet)
        p.drawRoundedRect(t.box, 120, 120);
    else
        p.drawRect(t.box);
}

// Converts twips to inches. ExactMatch keeps a custom size from being replaced by a nearby
// standard size.
QPageSize papierformat(const QSize& papier)
{
    return QPageSize(QSizeF(papier.width() / TwipsJeZoll, papier.height() / TwipsJeZoll), QPageSize::Inch,
                     QString(), QPageSize::ExactMatch);
}

} // namespace

void SeiteZeichnen(QPainter& p, const Berichtsseite& seite)
{
    // Saved and restored so that the pen, brush, font and antialiasing set here do not leak to the
    // caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const Seitenelement& t : seite.elemente) {
        switch (t.art) {
        case Seitenelement::Art::Linie:
            p.setPen(QPen(t.farbe, 15));
            // A line runs from the box's top left to its bottom right corner, so a box of height 0
            // gives a horizontal line.
            p.drawLine(t.box.topLeft(), QPoint(t.box.left() + t.box.width(), t.box.top() + t.box.height()));
            break;
        case Seitenelement::Art::Rechteck:
            rechteckZeichnen(p, t);
            break;
        case Seitenelement::Art::Bild:
            p.drawImage(QRectF(t.box), t.bild);
            break;
        case Seitenelement::Art::Text:
            p.setFont(SchriftInTwips(t.schrift));
            p.setPen(t.farbe);
            // Single line, top aligned: the pieces reach this point already broken into lines, one
            // per box.
            p.drawText(QRectF(t.box), static_cast<int>(ausrichtung(t.ausrichtung) | Qt::AlignTop | Qt::TextSingleLine), t.text);
            break;
        }
    }
    p.restore();
}

bool SeitenAusgeben(QPagedPaintDevice& geraet, const Seitenmodell& modell, int kopien)
{
    geraet.setPageSize(papierformat(modell.papier));
    // Margins are zero because the layout's margins are already part of the element coordinates.
    geraet.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&geraet))
        return false;
    // Maps twips to device units, e.g. a 300 dpi device gives 300 / 1440 ≈ 0.208 per twip.
    const double faktor = geraet.logicalDpiX() / TwipsJeZoll;
    p.scale(faktor, geraet.logicalDpiY() / TwipsJeZoll);
    bool erste = true;
    // A copy count below 1 still prints once. A new device page starts before every page except
    // the very first, across copies as well.
    for (int k = 0; k < std::max(1, kopien); ++k)
        for (const Berichtsseite& seite : modell.seiten) {
            if (!erste && !geraet.newPage())
                return false;
            erste = false;
            SeiteZeichnen(p, seite);
        }
    return p.end();
}

bool PdfZeichnen(const Seitenmodell& modell, QIODevice& ziel)
{
    QPdfWriter pdf(&ziel);
    pdf.setResolution(static_cast<int>(TwipsJeZoll));
    pdf.setTitle(modell.name);
    pdf.setCreator(QStringLiteral("Torvanis 2004"));
    return SeitenAusgeben(pdf, modell);
}

Exportfehler PdfSchreiben(const Seitenmodell& modell, const QString& pfad)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return datei.error() == QFileDevice::PermissionsError || !QFileInfo(QFileInfo(pfad).absolutePath()).isWritable()
                   ? Exportfehler::ZugriffVerweigert
                   : Exportfehler::DateiBelegt;
    if (!PdfZeichnen(modell, datei)) {
        // Discards the temporary file so an existing target stays untouched.
        datei.cancelWriting();
        return Exportfehler::DateiBelegt;
    }
    if (!datei.commit())
        return QFileInfo(pfad).exists() && !QFileInfo(pfad).isWritable() ? Exportfehler::ZugriffVerweigert
                                                                         : Exportfehler::DateiBelegt;
    return Exportfehler::Keiner;
}
