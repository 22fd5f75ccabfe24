// Draws the two pictures of the registration-document window into a folder:
// kfzneu.jpg, the blank paper document (tinted sheet, ruled rows, frame), and
// Reifen.jpg, a narrow tyre tread. Both are made here; no picture is shipped.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

const QColor kPapier(244, 246, 238);
const QColor kDruck(124, 138, 114);

QImage dokument()
{
    QImage bild(800, 816, QImage::Format_RGB32);
    bild.fill(kPapier);
    QPainter maler(&bild);
    maler.setPen(QPen(kDruck, 2));
    maler.drawRect(4, 4, 791, 807);
    maler.setPen(QPen(kDruck, 1));
    maler.drawLine(400, 92, 400, 648);
    maler.drawLine(4, 92, 795, 92);
    maler.drawLine(4, 650, 795, 650);
    for (int y = 126; y < 616; y += 32)
        maler.drawLine(8, y, 396, y);
    // The right column leaves room for the brake heading before entry 24.
    for (int zeile = 0; zeile < 17; ++zeile) {
        const int y = 124 + zeile * 30 + (zeile >= 7 ? 40 : 0);
        maler.drawLine(404, y, 792, y);
    }
    // A faint guilloche band across the top, as on the printed form.
    maler.setPen(QPen(QColor(210, 220, 200), 1));
    for (int x = -80; x < 800; x += 8)
        maler.drawLine(x, 62, x + 80, 90);
    return bild;
}

QImage reifen()
{
    QImage bild(24, 114, QImage::Format_RGB32);
    bild.fill(kPapier);
    QPainter maler(&bild);
    maler.setBrush(QColor(60, 60, 60));
    maler.setPen(Qt::NoPen);
    maler.drawRoundedRect(2, 2, 20, 110, 6, 6);
    maler.setPen(QPen(QColor(150, 150, 150), 2));
    for (int y = 8; y < 108; y += 8)
        maler.drawLine(4, y, 20, y + 4);
    return bild;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    if (argc != 2)
        return 2;
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    const bool ok = dokument().save(ordner.filePath(QStringLiteral("kfzneu.jpg")), "JPG", 90)
        && reifen().save(ordner.filePath(QStringLiteral("Reifen.jpg")), "JPG", 90);
    return ok ? 0 : 1;
}
