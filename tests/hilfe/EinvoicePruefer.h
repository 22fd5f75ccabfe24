#pragma once

// The shared e-invoice validator, called where it lies: in shared/einvoice
// beside the source tree (CI: beside the clone) or beside the worktrees'
// parent. The test target passes its source folder as EINVOICE_QUELLE; the
// folder is looked for when the test runs, so a kit added after configuring
// is not missed.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#ifndef EINVOICE_QUELLE
#define EINVOICE_QUELLE ""
#endif

namespace Einvoice {

enum class Urteil { Bestanden, Gescheitert };

struct Befund {
    Urteil urteil;
    QString text;
};

// The kit folder beside the source tree, or an empty text.
inline QString Ordner()
{
    for (const char* weg : {"/../shared/einvoice", "/../../shared/einvoice"}) {
        const QString ordner = QDir::cleanPath(QStringLiteral(EINVOICE_QUELLE) + QLatin1String(weg));
        if (QFileInfo(ordner).isDir())
            return ordner;
    }
    return {};
}

// Runs the validator on a file. It passes on exit 0 with the last line
// "valid". The kit belongs to the project's checkout, so a validator that is
// missing, cannot run (exit 2), crashes or hangs fails like an invalid file:
// never a skip.
inline Befund Pruefen(const QString& validator, const QString& datei, int wartezeit = 240000)
{
    if (!QFileInfo(validator).isExecutable())
        return {Urteil::Gescheitert, QStringLiteral("Der Prüfer für E-Rechnungen fehlt (shared/einvoice neben dem Projekt): ")
                                         + validator};
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::SeparateChannels);
    prozess.start(validator, {datei});
    if (!prozess.waitForFinished(wartezeit)) {
        prozess.kill();
        prozess.waitForFinished();
        return {Urteil::Gescheitert, QStringLiteral("Der Prüfer für E-Rechnungen antwortet nicht.")};
    }
    const QString ausgabe = QString::fromUtf8(prozess.readAllStandardOutput()).trimmed();
    if (prozess.exitStatus() != QProcess::NormalExit || prozess.exitCode() == 2)
        return {Urteil::Gescheitert, QStringLiteral("Der Prüfer für E-Rechnungen läuft nicht: ") + ausgabe + QLatin1Char('\n')
                                         + QString::fromUtf8(prozess.readAllStandardError()).trimmed()};
    if (prozess.exitCode() == 0 && ausgabe.section(QLatin1Char('\n'), -1) == QLatin1String("valid"))
        return {Urteil::Bestanden, ausgabe};
    return {Urteil::Gescheitert, ausgabe};
}

} // namespace Einvoice

// Checks a file as the last step of a test function.
inline void EinvoicePruefen(const QString& datei)
{
    const Einvoice::Befund befund = Einvoice::Pruefen(Einvoice::Ordner() + QStringLiteral("/validate"), datei);
    QVERIFY2(befund.urteil == Einvoice::Urteil::Bestanden, qPrintable(befund.text));
}
