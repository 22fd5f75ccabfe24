/*
 * Maps relative names, written with "\" or "/", onto real paths. Names under DB, Backup or
 * Berichte go below the data folder; all others go below the program folder. Each existing
 * component is matched without regard to letter case. Two function-local statics hold the folder
 * set by setzePfad and the file set by setzeDatenbank, and pfad and Datenbankpfad prefer these
 * over the derived values. Datenbankpfad chooses the set file first, then a server named by the
 * setting "PostgreSQL", then DB/Daten.varnik through datei.
 */
#include "Programmordner.h"

#include "Dialekt.h"
#include "Einstellungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Function-local static, created on first use; an empty text means no folder has been set.
QString& ueberschriebenerPfad()
{
    static QString pfad;
    return pfad;
}

QString& gesetzteDatenbank()
{
    static QString datei;
    return datei;
}

// Backslashes become slashes and empty parts are dropped. For example, "\\DB\\Daten.varnik" gives
// ["DB", "Daten.varnik"], and a leading or doubled separator adds nothing.
QStringList komponenten(const QString& relativ)
{
    return QString(relativ).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The first components that name the writable parts.
bool beschreibbarerTeil(const QString& relativ)
{
    static const QStringList teile{QStringLiteral("DB"), QStringLiteral("Backup"), QStringLiteral("Berichte")};
    const QStringList k = komponenten(relativ);
    // Only the first component decides: "db/x" counts as writable, "Vorlagen/DB" does not.
    return !k.isEmpty() && teile.contains(k.first(), Qt::CaseInsensitive);
}

// An exact name is taken without listing the folder. Otherwise the first entry, hidden and system
// ones included, that differs only in case gives its own spelling. With no match the name is
// returned as given.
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
    // An empty text clears the setting, so pfad falls back to the application folder.
    ueberschriebenerPfad() = ordner.isEmpty() ? QString() : QDir::cleanPath(ordner);
}

// Each step looks inside the path built so far. Once a component does not exist, later steps find
// no entries and keep their names as written.
QString aufloesen(const QString& basis, const QString& relativ)
{
    QString ergebnis = QDir::cleanPath(basis);
    for (const QString& teil : komponenten(relativ))
        ergebnis += QLatin1Char('/') + kindOhneGrossKlein(QDir(ergebnis), teil);
    return ergebnis;
}

QString datei(const QString& relativ)
{
    return aufloesen(beschreibbarerTeil(relativ) ? datenordner() : pfad(), relativ);
}

bool installiert()
{
    const QString ordner = pfad();
    // Either condition alone counts, so a writable folder ending in lib/torvanis2004 is still
    // treated as installed.
    return ordner.endsWith(QLatin1String("/lib/torvanis2004")) || !QFileInfo(ordner).isWritable();
}

QString datenordner()
{
    if (!installiert())
        return pfad();
    const QString gewaehlt = qEnvironmentVariable("TORVANIS2004_DATEN");
    if (!gewaehlt.isEmpty())
        return QDir::cleanPath(gewaehlt);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void setzeDatenbank(const QString& datei)
{
    // A relative file name is made absolute against the working directory at the time of this
    // call.
    gesetzteDatenbank() = datei.isEmpty() ? QString() : QFileInfo(datei).absoluteFilePath();
}

} // namespace Programmordner

QString Datenbankpfad()
{
    const QString& gesetzt = gesetzteDatenbank();
    if (!gesetzt.isEmpty())
        return gesetzt;
    const QString server = Einstellungen::lesen(QStringLiteral("PostgreSQL"));
    // A setting holding only whitespace counts as no server.
    if (!server.trimmed().isEmpty())
        return Datenbankziel::server(server);
    return Programmordner::datei(QStringLiteral("\\DB\\Daten.varnik"));
}
