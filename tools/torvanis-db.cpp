// Database tool: makes new server databases (optionally with demo data) and
// client databases whose tables are links to a server database.

#include "DatenbankAnlage.h"
#include "DatenFehler.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

int gebrauch()
{
    QTextStream(stderr) << "Aufruf:\n"
                           "  torvanis-db neu DATEI --admin-kennwort KENNWORT [--demo]\n"
                           "  torvanis-db client DATEI --server SERVERDATEI\n";
    return 2;
}

// The value following an option, or an empty text.
QString option(const QStringList& argumente, const QString& name)
{
    const qsizetype index = argumente.indexOf(name);
    return index >= 0 && index + 1 < argumente.size() ? argumente.at(index + 1) : QString();
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication anwendung(argc, argv);
    const QStringList argumente = QCoreApplication::arguments().mid(1);
    if (argumente.size() < 2)
        return gebrauch();
    const QString befehl = argumente.at(0);
    const QString datei = argumente.at(1);

    try {
        if (befehl == QLatin1String("neu")) {
            const QString kennwort = option(argumente, QStringLiteral("--admin-kennwort"));
            if (kennwort.isEmpty())
                return gebrauch();
            DatenbankAnlage::neueDatenbank(datei, kennwort, argumente.contains(QStringLiteral("--demo")));
        } else if (befehl == QLatin1String("client")) {
            const QString server = option(argumente, QStringLiteral("--server"));
            if (server.isEmpty())
                return gebrauch();
            DatenbankAnlage::clientDatenbank(datei, server);
        } else {
            return gebrauch();
        }
    } catch (const DatenFehler& fehler) {
        QTextStream(stderr) << "Fehler " << fehler.nummer() << ": " << fehler.beschreibung() << '\n';
        return 1;
    }
    QTextStream(stdout) << "Datenbank angelegt: " << QFileInfo(datei).absoluteFilePath() << '\n';
    return 0;
}
