// Draws the two pictures of the registration-document window into a folder:
// kfzneu.jpg, the blank paper document (tinted sheet, ruled rows, frame), and
// Reifen.jpg, a narrow tyre tread. Both are made here; no picture is shipped.
// With --programmsymbol it draws the program's icon instead: one SVG and PNGs
// of the sizes the desktop's icon theme uses.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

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

// The program icon on a 256 grid: a lorry on a rounded blue tile. One list of
// shapes serves both the SVG and the pixel images, so they always agree.
struct Form {
    enum class Art { Kachel, Rechteck, Rad } art;
    QRectF flaeche;
    QColor farbe;
};

const QList<Form>& programmsymbol()
{
    static const QList<Form> formen{
        {Form::Art::Kachel, {8, 8, 240, 240}, QColor(31, 78, 121)},
        {Form::Art::Rechteck, {28, 76, 132, 96}, QColor(244, 246, 238)},
        {Form::Art::Rechteck, {166, 104, 62, 68}, QColor(244, 246, 238)},
        {Form::Art::Rechteck, {178, 114, 36, 26}, QColor(31, 78, 121)},
        {Form::Art::Rechteck, {28, 176, 200, 10}, QColor(244, 246, 238)},
        {Form::Art::Rad, {50, 168, 44, 44}, QColor(40, 40, 40)},
        {Form::Art::Rad, {172, 168, 44, 44}, QColor(40, 40, 40)},
    };
    return formen;
}

constexpr qreal kKachelRadius = 44;

QString svg()
{
    QString text;
    QTextStream aus(&text);
    aus << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    for (const Form& f : programmsymbol()) {
        const QRectF& r = f.flaeche;
        if (f.art == Form::Art::Rad)
            aus << "  <circle cx=\"" << r.center().x() << "\" cy=\"" << r.center().y() << "\" r=\"" << r.width() / 2
                << "\" fill=\"" << f.farbe.name() << "\" stroke=\"#f4f6ee\" stroke-width=\"6\"/>\n";
        else
            aus << "  <rect x=\"" << r.x() << "\" y=\"" << r.y() << "\" width=\"" << r.width() << "\" height=\"" << r.height()
                << "\" rx=\"" << (f.art == Form::Art::Kachel ? kKachelRadius : 4) << "\" fill=\"" << f.farbe.name() << "\"/>\n";
    }
    aus << "</svg>\n";
    return text;
}

QImage symbolbild(int groesse)
{
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.scale(groesse / 256.0, groesse / 256.0);
    for (const Form& f : programmsymbol()) {
        maler.setBrush(f.farbe);
        if (f.art == Form::Art::Rad) {
            maler.setPen(QPen(QColor(244, 246, 238), 6));
            maler.drawEllipse(f.flaeche);
            continue;
        }
        maler.setPen(Qt::NoPen);
        const qreal radius = f.art == Form::Art::Kachel ? kKachelRadius : 4;
        maler.drawRoundedRect(f.flaeche, radius, radius);
    }
    return bild;
}

// NAME.svg and NAME-GROESSE.png for each theme size.
bool programmsymbolSchreiben(const QDir& ordner, const QString& name)
{
    QFile datei(ordner.filePath(name + QStringLiteral(".svg")));
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(svg().toUtf8()) < 0)
        return false;
    for (const int groesse : {16, 22, 24, 32, 48, 64, 128, 256})
        if (!symbolbild(groesse).save(ordner.filePath(QStringLiteral("%1-%2.png").arg(name).arg(groesse)), "PNG"))
            return false;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--programmsymbol") == 0)
        return programmsymbolSchreiben(QDir(QString::fromLocal8Bit(argv[2])), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (argc != 2)
        return 2;
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    const bool ok = dokument().save(ordner.filePath(QStringLiteral("kfzneu.jpg")), "JPG", 90)
        && reifen().save(ordner.filePath(QStringLiteral("Reifen.jpg")), "JPG", 90);
    return ok ? 0 : 1;
}
