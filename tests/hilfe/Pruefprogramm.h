#pragma once

// Running a shared checker of the project's kits (shared/… beside the source
// tree, CI: beside the clone, or beside the worktrees' parent), looked for
// when the test runs. A missing checker fails, never skips.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace Pruefprogramm {

struct Befund {
    bool gueltig = false;
    QString ausgabe;
};

// The checker `weg` (e.g. "shared/sepa/validate") beside `quelle` or beside
// its parent; empty when neither is executable.
inline QString Finden(const QString& quelle, const QString& weg)
{
    for (const QString& oben : {QStringLiteral("/../"), QStringLiteral("/../../")}) {
        const QString pfad = QDir::cleanPath(quelle + oben + weg);
        if (QFileInfo(pfad).isExecutable())
            return pfad;
    }
    return {};
}

// Valid on exit 0 with `gueltigZeile` as the last line of the output;
// everything else, also a checker that is missing or does not run, is a
// failure with its output. `name` names the checker in German.
inline Befund Ausfuehren(const QString& programm, const QStringList& argumente, const QString& gueltigZeile,
                         const QString& name, const QString& ordner)
{
    if (programm.isEmpty())
        return {false, QStringLiteral("Der %1 fehlt (%2 neben dem Projekt).").arg(name, ordner)};
    QProcess prozess;
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(120000)) {
        prozess.kill();
        prozess.waitForFinished();
        return {false, QStringLiteral("Der %1 antwortet nicht.").arg(name)};
    }
    const QString ausgabe = QString::fromUtf8(prozess.readAllStandardOutput()).trimmed()
                            + QString::fromUtf8(prozess.readAllStandardError()).trimmed();
    return {prozess.exitStatus() == QProcess::NormalExit && prozess.exitCode() == 0
                && ausgabe.section(QLatin1Char('\n'), -1) == gueltigZeile,
            ausgabe};
}

} // namespace Pruefprogramm
