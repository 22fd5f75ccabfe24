/*
 * Checks SEPA direct-debit data without touching the database: the form and check digits of the
 * creditor identifier, the SEPA character set, the transcription of free text into that set, the
 * form of a BIC, and a whole mandate. The IBAN rules come from Iban::normalisiert and
 * Iban::gueltig, which both the creditor identifier and the mandate check reuse. Maengel collects
 * one message for each fault it finds instead of stopping at the first.
 */
#include "Lastschriftmandat.h"

#include "Iban.h"

#include <QHash>

namespace {

// ASCII capitals only, so umlauts and other accented letters fail.
bool grossbuchstabe(QChar z) { return z >= QLatin1Char('A') && z <= QLatin1Char('Z'); }
bool ziffer(QChar z) { return z >= QLatin1Char('0') && z <= QLatin1Char('9'); }

} // namespace

namespace GlaeubigerID {

QString normalisiert(const QString& eingabe)
{
    return Iban::normalisiert(eingabe);
}

QString fehler(const QString& eingabe)
{
    const QString id = normalisiert(eingabe);
    // Positions 0-1 must be "DE", positions 2-3 the check digits and positions 4-6 "ZZZ", which
    // gives a total of 18 characters.
    bool form = id.size() == 18 && id.startsWith(QLatin1String("DE")) && ziffer(id.at(2)) && ziffer(id.at(3))
                && id.mid(4, 3) == QLatin1String("ZZZ");
    // Positions 7 to 17 may be capitals or digits; the test stops at the first other character.
    for (qsizetype i = 7; form && i < id.size(); ++i)
        form = grossbuchstabe(id.at(i)) || ziffer(id.at(i));
    if (!form)
        return QStringLiteral("Die Gläubiger-ID muss aus DE, zwei Prüfziffern, ZZZ und elf Ziffern oder Buchstaben "
                              "bestehen (z. B. DE98ZZZ09999999999).");
    // Without the business code (positions 5-7) the check is the IBAN's MOD 97-10.
    if (!Iban::gueltig(id.left(4) + id.mid(7)))
        return QStringLiteral("Die Prüfziffern der Gläubiger-ID %1 stimmen nicht.").arg(id);
    return {};
}

} // namespace GlaeubigerID

namespace Sepa {

bool zeichensatz(const QString& text)
{
    // The punctuation allowed in SEPA text, with the blank included.
    static const QString zeichen = QStringLiteral("/-?:().,'+ ");
    for (const QChar z : text) {
        // Lower case is allowed as well as capitals and digits.
        const bool klein = z >= QLatin1Char('a') && z <= QLatin1Char('z');
        if (!grossbuchstabe(z) && !klein && !ziffer(z) && !zeichen.contains(z))
            return false;
    }
    return true;
}

QString umgesetzt(const QString& text, int laenge)
{
    // Umlauts and ß become two letters, and "&" becomes "+".
    static const QHash<QChar, QString> umschrift = {
        {QChar(0xE4), QStringLiteral("ae")}, {QChar(0xF6), QStringLiteral("oe")}, {QChar(0xFC), QStringLiteral("ue")},
        {QChar(0xC4), QStringLiteral("Ae")}, {QChar(0xD6), QStringLiteral("Oe")}, {QChar(0xDC), QStringLiteral("Ue")},
        {QChar(0xDF), QStringLiteral("ss")}, {QLatin1Char('&'), QStringLiteral("+")}};
    QString aus;
    for (const QChar z : text) {
        // The table is consulted first, so "ä" becomes "ae" instead of being reduced to "a".
        if (const auto stelle = umschrift.constFind(z); stelle != umschrift.constEnd())
            aus += *stelle;
        else if (zeichensatz(QString(z)))
            aus += z;
        else {
            // Accented letters keep their base letter ("é" -> "e").
            const QString zerlegt = QString(z).normalized(QString::NormalizationForm_D);
            // A character that does not decompose to an allowed base letter, such as "€", becomes
            // a blank.
            aus += zeichensatz(zerlegt.left(1)) ? zerlegt.left(1) : QStringLiteral(" ");
        }
    }
    // Blanks are folded before the cut and trimmed again after it, so "Müller & Söhne" with a
    // length of 10 gives "Mueller +".
    return aus.simplified().left(laenge).trimmed();
}

bool bicGueltig(const QString& bic)
{
    // Any length other than 8 or 11 fails.
    if (bic.size() != 8 && bic.size() != 11)
        return false;
    for (qsizetype i = 0; i < bic.size(); ++i) {
        const QChar z = bic.at(i);
        // Positions 4-5, the country, must be capitals; every other position may be a capital or a
        // digit. Lower case therefore fails, so callers normalise first.
        if (i >= 4 && i < 6 ? !grossbuchstabe(z) : !(grossbuchstabe(z) || ziffer(z)))
            return false;
    }
    return true;
}

} // namespace Sepa

namespace Mandatspruefung {

// Every check runs and appends its own message, so one mandate can yield several.
QStringList Maengel(const Lastschriftmandat& mandat, const QDate& heute)
{
    QStringList maengel;
    // The length limit of 35 applies after the blanks at both ends are removed.
    const QString referenz = mandat.referenz.trimmed();
    if (referenz.isEmpty())
        maengel << QStringLiteral("Die Mandatsreferenz fehlt.");
    else if (referenz.size() > 35 || !Sepa::zeichensatz(referenz))
        maengel << QStringLiteral("Die Mandatsreferenz darf höchstens 35 Zeichen haben, und zwar nur Buchstaben ohne "
                                  "Umlaute, Ziffern, Leerzeichen und / - ? : ( ) . , ' +");
    // An invalid date counts as missing; a date equal to heute passes and only a later one fails.
    if (!mandat.datum.isValid())
        maengel << QStringLiteral("Das Datum der Unterschrift des Mandats fehlt.");
    else if (mandat.datum > heute)
        maengel << QStringLiteral("Das Datum der Unterschrift des Mandats liegt in der Zukunft.");
    // The case must match exactly, so "core" is refused.
    if (mandat.art != QLatin1String("CORE") && mandat.art != QLatin1String("B2B"))
        maengel << QStringLiteral("Die Art des Mandats muss CORE (Basis) oder B2B (Firmen) sein.");
    // An IBAN that is empty after normalisation is reported as missing, not as invalid.
    if (Iban::normalisiert(mandat.iban).isEmpty())
        maengel << QStringLiteral("Die IBAN des Mandats fehlt.");
    else if (!Iban::gueltig(mandat.iban))
        maengel << QStringLiteral("Die IBAN des Mandats ist ungültig (Form oder Prüfziffern).");
    // The BIC is optional: an empty one passes, and any other is normalised the same way as the
    // IBAN before the check.
    const QString bic = Iban::normalisiert(mandat.bic);
    if (!bic.isEmpty() && !Sepa::bicGueltig(bic))
        maengel << QStringLiteral("Die BIC des Mandats muss 8 oder 11 Zeichen haben (z. B. COBADEFFXXX).");
    return maengel;
}

} // namespace Mandatspruefung
