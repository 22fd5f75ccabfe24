#pragma once

// The shared checker of DATEV booking batches, called where it lies: in
// shared/datev beside the source tree (CI: beside the clone) or beside the
// worktrees' parent, looked for when the test runs. A missing checker fails.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#ifndef DATEV_QUELLE
#define DATEV_QUELLE ""
#endif

namespace DatevPruefer {

struct Befund {
    bool gueltig = false;
    QString ausgabe;
};

inline QString Programm()
{
    for (const char* weg : {"/../shared/datev/pruefen", "/../../shared/datev/pruefen"}) {
        const QString pfad = QDir::cleanPath(QStringLiteral(DATEV_QUELLE) + QLatin1String(weg));
        if (QFileInfo(pfad).isExecutable())
            return pfad;
    }
    return {};
}

// Valid on exit 0 with the last line "gültig"; everything else (also a
// checker that is missing or does not run) is a failure with its output.
inline Befund Pruefen(const QString& datei, const QStringList& optionen = {})
{
    const QString programm = Programm();
    if (programm.isEmpty())
        return {false, QStringLiteral("Der DATEV-Prüfer fehlt (shared/datev neben dem Projekt).")};
    QProcess prozess;
    prozess.start(programm, QStringList{datei} + optionen);
    if (!prozess.waitForFinished(120000)) {
        prozess.kill();
        prozess.waitForFinished();
        return {false, QStringLiteral("Der DATEV-Prüfer antwortet nicht.")};
    }
    const QString ausgabe = QString::fromUtf8(prozess.readAllStandardOutput()).trimmed()
                            + QString::fromUtf8(prozess.readAllStandardError()).trimmed();
    return {prozess.exitStatus() == QProcess::NormalExit && prozess.exitCode() == 0
                && ausgabe.section(QLatin1Char('\n'), -1) == QStringLiteral("gültig"),
            ausgabe};
}

} // namespace DatevPruefer
