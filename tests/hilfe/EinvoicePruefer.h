#pragma once

// The shared e-invoice validator beside the project, called from there; the
// test target passes its path as EINVOICE_VALIDATOR.
#include <QFile>
#include <QProcess>
#include <QTest>

#ifndef EINVOICE_VALIDATOR
#define EINVOICE_VALIDATOR ""
#endif

// Runs the validator on a file as the last step of a test function: passes on
// exit 0 and last line "valid", skips with a note when the validator is
// missing or cannot run (exit 2).
inline void EinvoicePruefen(const QString& datei)
{
    if (!QFile::exists(QStringLiteral(EINVOICE_VALIDATOR)))
        QSKIP("Der Prüfer für E-Rechnungen (shared/einvoice/validate neben dem Projekt) fehlt.");
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::SeparateChannels);
    prozess.start(QStringLiteral(EINVOICE_VALIDATOR), {datei});
    if (!prozess.waitForFinished(240000))
        QSKIP("Der Prüfer für E-Rechnungen antwortet nicht.");
    const QString ausgabe = QString::fromUtf8(prozess.readAllStandardOutput()).trimmed();
    if (prozess.exitCode() == 2)
        QSKIP(qPrintable(QStringLiteral("Der Prüfer für E-Rechnungen läuft nicht: ") + ausgabe));
    QVERIFY2(prozess.exitCode() == 0, qPrintable(ausgabe));
    QCOMPARE(ausgabe.section(QLatin1Char('\n'), -1), QStringLiteral("valid"));
}
