#include "Programmordner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& ueberschriebenerPfad()
{
    static QString pfad;
    return pfad;
}

QString kindOhneGrossKlein(const QDir& ordner, const QString& name)
{
    if (ordner.exists(name))
        return name;
    const QStringList eintraege = ordner.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& eintrag : eintraege) {
        if (eintrag.compare(name, Qt::CaseInsensitive) == 0)
            return eintrag;
    }
    return name;
}
} // namespace

namespace Programmordner {

QString pfad()
{
    const QString& gesetzt = ueberschriebenerPfad();
    if (!gesetzt.isEmpty())
        return gesetzt;
    return QCoreApplication::applicationDirPath();
}

void setzePfad(const QString& ordner)
{
    ueberschriebenerPfad() = ordner.isEmpty() ? QString() : QDir::cleanPath(ordner);
}

QString aufloesen(const QString& basis, const QString& relativ)
{
    QString ergebnis = QDir::cleanPath(basis);
    const QStringList teile = QString(relativ).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& teil : teile)
        ergebnis += QLatin1Char('/') + kindOhneGrossKlein(QDir(ergebnis), teil);
    return ergebnis;
}

QString datei(const QString& relativ)
{
    return aufloesen(pfad(), relativ);
}

} // namespace Programmordner

QString Datenbankpfad()
{
    return Programmordner::datei(QStringLiteral("\\DB\\Daten.varnik"));
}
