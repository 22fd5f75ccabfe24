/*
 * Draws the two 16-pixel deadline marks in code and hands each out as an icon built on its first
 * request; Keine gets a null icon.
 */
#include "Fristmarken.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kGroesse = 16;

QPixmap leeresBild()
{
    QPixmap bild(kGroesse, kGroesse);
    bild.fill(Qt::transparent);
    return bild;
}

// A vertical stroke from oben down to y 10 and a dot at y 13, both at x 8 with a 2-pixel pen. The
// triangle starts at 6 so the stroke clears its narrow tip.
void ausrufezeichen(QPainter& maler, const QColor& farbe, int oben)
{
    maler.setPen(QPen(farbe, 2));
    maler.drawLine(8, oben, 8, 10);
    maler.drawPoint(8, 13);
}

QIcon abgelaufen()
{
    QPixmap bild = leeresBild();
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(200, 30, 30));
    // Inset by one pixel so the antialiased edge stays inside the image.
    maler.drawEllipse(1, 1, 14, 14);
    ausrufezeichen(maler, Qt::white, 4);
    return QIcon(bild);
}

QIcon baldFaellig()
{
    QPixmap bild = leeresBild();
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    QPainterPath dreieck;
    dreieck.moveTo(8, 1);
    dreieck.lineTo(15, 15);
    dreieck.lineTo(1, 15);
    dreieck.closeSubpath();
    maler.setPen(QPen(QColor(120, 80, 0), 1));
    maler.setBrush(QColor(245, 180, 20));
    maler.drawPath(dreieck);
    ausrufezeichen(maler, Qt::black, 6);
    return QIcon(bild);
}

} // namespace

QIcon FristmarkeSymbol(Fristmarke marke)
{
    switch (marke) {
    case Fristmarke::Abgelaufen: {
        // Built once, on the first call for this mark, and reused after that.
        static const QIcon symbol = abgelaufen();
        return symbol;
    }
    case Fristmarke::BaldFaellig: {
        static const QIcon symbol = baldFaellig();
        return symbol;
    }
    case Fristmarke::Keine: break;
    }
    return {};
}
