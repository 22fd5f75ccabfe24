/*
 * Turns a report order into the document's display name, choosing the case by report name without
 * regard to case. A file name is then derived from that display name, with blanks and forbidden
 * characters folded into hyphens.
 */
#include "Dokumentname.h"

#include "Berichtssatz.h"
#include "Rechnungsschluessel.h"

#include <QRegularExpression>

namespace {

bool ist(const Berichtsauftrag& auftrag, const char* bericht)
{
    return auftrag.bericht.compare(QLatin1String(bericht), Qt::CaseInsensitive) == 0;
}

QString mitNummer(const QString& art, const Berichtsauftrag& auftrag)
{
    return art + QLatin1Char(' ') + Rechnungsschluessel{auftrag.rechnungsNr, auftrag.jahr}.text();
}

} // namespace

QString Dokumentname(const Berichtsauftrag& auftrag, const Berichtsdaten& daten)
{
    if (ist(auftrag, "rptRechnung"))
        return mitNummer(QStringLiteral("Rechnung"), auftrag);
    if (ist(auftrag, "rptGutschrift"))
        return mitNummer(QStringLiteral("Gutschrift"), auftrag);
    if (ist(auftrag, "rptMahnung")) {
        // The letter is headed by its stage: "Zahlungserinnerung", "1. Mahnung", …
        const QString stufe = daten.zeilen.isEmpty() ? QString() : daten.wert(0, QStringLiteral("Bezeichnung")).toString().simplified();
        // With no rows, or with a blank stage, the letter falls back to "Mahnung".
        return mitNummer(stufe.isEmpty() ? QStringLiteral("Mahnung") : stufe, auftrag);
    }
    // The month is padded to two digits: monat 3 and jahr 2026 give "Buchungsjournal 03/2026".
    if (ist(auftrag, "rptBuchungsjournal"))
        return QStringLiteral("Buchungsjournal %1/%2").arg(auftrag.monat, 2, 10, QLatin1Char('0')).arg(auftrag.jahr);
    if (ist(auftrag, "rptRechnungsStatistik"))
        return QStringLiteral("Rechnungs-Statistik");
    if (ist(auftrag, "rptOffenePosten"))
        return QStringLiteral("Offene Posten");
    if (ist(auftrag, "rptTermine"))
        return QStringLiteral("Terminübersicht");
    return QStringLiteral("Bericht");
}

QString PdfDateiname(const QString& dokumentname)
{
    // Each run of blanks or of characters a file name cannot hold becomes a single hyphen, so
    // "Buchungsjournal 03/2026" becomes "Buchungsjournal-03-2026".
    static const QRegularExpression trenner(QStringLiteral("[\\s/\\\\:*?\"<>|]+"));
    QString name = dokumentname.trimmed();
    name.replace(trenner, QStringLiteral("-"));
    // Trailing hyphens are dropped, so a name made only of "?" ends up empty and yields
    // "Bericht.pdf".
    while (name.endsWith(QLatin1Char('-')))
        name.chop(1);
    return (name.isEmpty() ? QStringLiteral("Bericht") : name) + QStringLiteral(".pdf");
}
