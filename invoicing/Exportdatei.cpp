/*
 * Writes the bytes atomically through QSaveFile; a failed open, a short write or a failed commit
 * becomes ExportAbgelehnt naming the native path.
 */
#include "Exportdatei.h"

#include <QDir>
#include <QSaveFile>

void ExportdateiSchreiben(const QByteArray& inhalt, const QString& ziel)
{
    QSaveFile datei(ziel);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() || !datei.commit())
        throw ExportAbgelehnt(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                                  .arg(QDir::toNativeSeparators(ziel), datei.errorString()));
}
