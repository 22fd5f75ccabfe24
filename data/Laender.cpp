/*
 * Converts the country codes of customer records into ISO codes and tells whether an ISO code
 * belongs to an EU member state. isoCode looks in three places: a table from vehicle codes to ISO
 * codes, then the EU set and a set of other accepted ISO codes. inEu reads only the EU set, so it
 * expects an ISO code and not a vehicle code.
 */
#include "Laender.h"

#include <QHash>
#include <QSet>

namespace Laender {

namespace {

// The 27 EU members by ISO code, shared by isoCode and inEu.
const QSet<QString>& euLaender()
{
    static const QSet<QString> laender{
        QStringLiteral("AT"), QStringLiteral("BE"), QStringLiteral("BG"), QStringLiteral("CY"), QStringLiteral("CZ"),
        QStringLiteral("DE"), QStringLiteral("DK"), QStringLiteral("EE"), QStringLiteral("ES"), QStringLiteral("FI"),
        QStringLiteral("FR"), QStringLiteral("GR"), QStringLiteral("HR"), QStringLiteral("HU"), QStringLiteral("IE"),
        QStringLiteral("IT"), QStringLiteral("LT"), QStringLiteral("LU"), QStringLiteral("LV"), QStringLiteral("MT"),
        QStringLiteral("NL"), QStringLiteral("PL"), QStringLiteral("PT"), QStringLiteral("RO"), QStringLiteral("SE"),
        QStringLiteral("SI"), QStringLiteral("SK")};
    return laender;
}

} // namespace

QString isoCode(const QString& kennzeichen)
{
    // Vehicle codes win over ISO codes because this table is read first; some entries such as "MC"
    // and "TR" map to themselves.
    static const QHash<QString, QString> kennzeichenIso{
        {QStringLiteral("A"), QStringLiteral("AT")},   {QStringLiteral("D"), QStringLiteral("DE")},
        {QStringLiteral("B"), QStringLiteral("BE")},   {QStringLiteral("F"), QStringLiteral("FR")},
        {QStringLiteral("FL"), QStringLiteral("LI")},  {QStringLiteral("I"), QStringLiteral("IT")},
        {QStringLiteral("L"), QStringLiteral("LU")},   {QStringLiteral("E"), QStringLiteral("ES")},
        {QStringLiteral("P"), QStringLiteral("PT")},   {QStringLiteral("S"), QStringLiteral("SE")},
        {QStringLiteral("FIN"), QStringLiteral("FI")}, {QStringLiteral("IRL"), QStringLiteral("IE")},
        {QStringLiteral("H"), QStringLiteral("HU")},   {QStringLiteral("SLO"), QStringLiteral("SI")},
        {QStringLiteral("EST"), QStringLiteral("EE")}, {QStringLiteral("M"), QStringLiteral("MT")},
        {QStringLiteral("N"), QStringLiteral("NO")},   {QStringLiteral("GBZ"), QStringLiteral("GI")},
        {QStringLiteral("MC"), QStringLiteral("MC")},  {QStringLiteral("RSM"), QStringLiteral("SM")},
        {QStringLiteral("V"), QStringLiteral("VA")},   {QStringLiteral("TR"), QStringLiteral("TR")},
        {QStringLiteral("UA"), QStringLiteral("UA")},  {QStringLiteral("USA"), QStringLiteral("US")},
    };
    // ISO codes of non-EU countries that are accepted as they stand.
    static const QSet<QString> iso{QStringLiteral("CH"), QStringLiteral("GB"), QStringLiteral("NO"), QStringLiteral("LI"),
                                   QStringLiteral("IS"), QStringLiteral("AD"), QStringLiteral("RS"), QStringLiteral("BA"),
                                   QStringLiteral("AL"), QStringLiteral("MK"), QStringLiteral("ME"), QStringLiteral("MD"),
                                   QStringLiteral("BY"), QStringLiteral("RU"), QStringLiteral("US"), QStringLiteral("CA")};
    // Blanks and letter case are ignored, so " ch " is treated as "CH".
    const QString code = kennzeichen.trimmed().toUpper();
    // An empty or blank-only code counts as Germany.
    if (code.isEmpty())
        return QStringLiteral("DE");
    // "A" gives "AT" and "FL" gives "LI".
    if (kennzeichenIso.contains(code))
        return kennzeichenIso.value(code);
    // "NL" and "CH" come back unchanged.
    if (euLaender().contains(code) || iso.contains(code))
        return code;
    // An unknown code such as "XYZ" gives an empty text, which callers can tell apart from any
    // country.
    return {};
}

bool inEu(const QString& isoCode)
{
    // inEu("A") is false; inEu(isoCode("A")) is true.
    return euLaender().contains(isoCode.trimmed().toUpper());
}

} // namespace Laender
