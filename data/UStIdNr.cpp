/*
 * Checks the shape of VAT IDs against a table of per-prefix patterns, and maps the prefix to a
 * country code. bereinigt normalises the text first, and both formatfehler and land call it, so
 * case, blanks, dots and hyphens never matter. formatfehler splits the cleaned ID into its first
 * two characters and the rest. It matches the rest against the prefix's pattern as a whole. An
 * unlisted prefix only needs a loose letters-and-digits shape, except GR, which always gets a
 * pointer to EL.
 */
#include "UStIdNr.h"

#include <QHash>
#include <QRegularExpression>

namespace UStIdNr {

namespace {

// One row of the table: a pattern for the characters after the two-letter prefix and the text
// inserted as %2 into the error message.
struct Form {
    QString muster;        // after the two-letter prefix
    QString beschreibung;  // what the user is told
};

// Function-local static, so the hash is built once on first use. Keys are the exact two characters
// of the cleaned ID, so the Swiss entry CH expects the E of "CHE" in its pattern and Austria the U
// of "ATU".
const QHash<QString, Form>& formen()
{
    static const QHash<QString, Form> f{
        {QStringLiteral("AT"), {QStringLiteral("U\\d{8}"), QStringLiteral("ATU und 8 Ziffern")}},
        {QStringLiteral("BE"), {QStringLiteral("[01]\\d{9}"), QStringLiteral("BE und 10 Ziffern, beginnend mit 0 oder 1")}},
        {QStringLiteral("BG"), {QStringLiteral("\\d{9,10}"), QStringLiteral("BG und 9 oder 10 Ziffern")}},
        {QStringLiteral("CY"), {QStringLiteral("\\d{8}[A-Z]"), QStringLiteral("CY, 8 Ziffern und ein Buchstabe")}},
        {QStringLiteral("CZ"), {QStringLiteral("\\d{8,10}"), QStringLiteral("CZ und 8 bis 10 Ziffern")}},
        {QStringLiteral("DE"), {QStringLiteral("\\d{9}"), QStringLiteral("DE und 9 Ziffern")}},
        {QStringLiteral("DK"), {QStringLiteral("\\d{8}"), QStringLiteral("DK und 8 Ziffern")}},
        {QStringLiteral("EE"), {QStringLiteral("\\d{9}"), QStringLiteral("EE und 9 Ziffern")}},
        {QStringLiteral("EL"), {QStringLiteral("\\d{9}"), QStringLiteral("EL und 9 Ziffern")}},
        {QStringLiteral("ES"), {QStringLiteral("([A-Z]\\d{7}[A-Z0-9]|\\d{8}[A-Z])"),
                                QStringLiteral("ES und 9 Zeichen: Buchstabe oder Ziffer, 7 Ziffern, Buchstabe oder Ziffer "
                                               "(nicht beide Ziffern)")}},
        {QStringLiteral("FI"), {QStringLiteral("\\d{8}"), QStringLiteral("FI und 8 Ziffern")}},
        {QStringLiteral("FR"), {QStringLiteral("[A-HJ-NP-Z0-9]{2}\\d{9}"), QStringLiteral("FR, 2 Prüfzeichen und 9 Ziffern")}},
        {QStringLiteral("HR"), {QStringLiteral("\\d{11}"), QStringLiteral("HR und 11 Ziffern")}},
        {QStringLiteral("HU"), {QStringLiteral("\\d{8}"), QStringLiteral("HU und 8 Ziffern")}},
        {QStringLiteral("IE"), {QStringLiteral("(\\d{7}[A-W][A-IW]?|\\d[A-Z+*]\\d{5}[A-W])"),
                                QStringLiteral("IE und 8 oder 9 Zeichen (7 Ziffern und 1 oder 2 Buchstaben)")}},
        {QStringLiteral("IT"), {QStringLiteral("\\d{11}"), QStringLiteral("IT und 11 Ziffern")}},
        {QStringLiteral("LT"), {QStringLiteral("(\\d{9}|\\d{12})"), QStringLiteral("LT und 9 oder 12 Ziffern")}},
        {QStringLiteral("LU"), {QStringLiteral("\\d{8}"), QStringLiteral("LU und 8 Ziffern")}},
        {QStringLiteral("LV"), {QStringLiteral("\\d{11}"), QStringLiteral("LV und 11 Ziffern")}},
        {QStringLiteral("MT"), {QStringLiteral("\\d{8}"), QStringLiteral("MT und 8 Ziffern")}},
        {QStringLiteral("NL"), {QStringLiteral("\\d{9}B\\d{2}"), QStringLiteral("NL, 9 Ziffern, B und 2 Ziffern")}},
        {QStringLiteral("PL"), {QStringLiteral("\\d{10}"), QStringLiteral("PL und 10 Ziffern")}},
        {QStringLiteral("PT"), {QStringLiteral("\\d{9}"), QStringLiteral("PT und 9 Ziffern")}},
        {QStringLiteral("RO"), {QStringLiteral("[1-9]\\d{1,9}"), QStringLiteral("RO und 2 bis 10 Ziffern")}},
        {QStringLiteral("SE"), {QStringLiteral("\\d{10}01"), QStringLiteral("SE und 12 Ziffern, endend auf 01")}},
        {QStringLiteral("SI"), {QStringLiteral("\\d{8}"), QStringLiteral("SI und 8 Ziffern")}},
        {QStringLiteral("SK"), {QStringLiteral("\\d{10}"), QStringLiteral("SK und 10 Ziffern")}},
        {QStringLiteral("XI"), {QStringLiteral("(\\d{9}|\\d{12}|GD\\d{3}|HA\\d{3})"),
                                QStringLiteral("XI und 9 oder 12 Ziffern")}},
        {QStringLiteral("CH"), {QStringLiteral("E\\d{9}(MWST|TVA|IVA)?"),
                                QStringLiteral("CHE und 9 Ziffern, wahlweise mit MWST, TVA oder IVA")}},
    };
    return f;
}

} // namespace

// Upper-casing runs before removal, so "atu 12-34.56.78" becomes "ATU12345678". Separators other
// than whitespace, dots and hyphens, such as slashes, stay in and make the later match fail.
QString bereinigt(const QString& text)
{
    QString id = text.toUpper();
    static const QRegularExpression trenner(QStringLiteral("[\\s.\\-]"));
    id.remove(trenner);
    return id;
}

// Example: "de 123.456.789" cleans to "DE123456789", prefix DE, rest "123456789" matches \d{9}, so
// the result is empty. "DE12345678" has eight digits and gets the message with "DE und 9 Ziffern".
QString formatfehler(const QString& text)
{
    const QString id = bereinigt(text);
    if (id.isEmpty())
        return {};
    // A one-character ID yields a one-character prefix, which is never a key and fails the loose
    // shape below, so it gets the generic message.
    const QString praefix = id.left(2);
    const auto form = formen().constFind(praefix);
    // Unlisted prefixes: "GB123" passes the loose shape (two letters, then at least two letters or
    // digits). "12345" fails it and gets the message about the country prefix. Any GR ID is
    // refused even when it fits the shape.
    if (form == formen().cend()) {
        static const QRegularExpression sonstige(QStringLiteral("^[A-Z]{2}[A-Z0-9]{2,}$"));
        if (sonstige.match(id).hasMatch() && praefix != QLatin1String("GR"))
            return {};
        return praefix == QLatin1String("GR")
                   ? QStringLiteral("Die USt-IdNr. %1 hat nicht die richtige Form: Griechenland verwendet EL und 9 Ziffern.").arg(id)
                   : QStringLiteral("Die USt-IdNr. %1 hat nicht die richtige Form: sie beginnt mit dem Länderkennzeichen "
                                    "(z. B. DE, ATU).")
                         .arg(id);
    }
    // The pattern is wrapped in a non-capturing group before anchoring. Without the anchors,
    // "DE1234567890" would pass through a partial match, and ^ and $ would bind to only one branch
    // of an alternation.
    const QRegularExpression muster(QStringLiteral("^(?:%1)$").arg(form->muster));
    if (muster.match(id.mid(2)).hasMatch())
        return {};
    return QStringLiteral("Die USt-IdNr. %1 hat nicht die richtige Form: erwartet wird %2.").arg(id, form->beschreibung);
}

// Only EL and XI are translated. Any other first two characters come back as they stand, even when
// they are not a country code, and an empty text gives an empty string.
QString land(const QString& text)
{
    const QString praefix = bereinigt(text).left(2);
    if (praefix == QLatin1String("EL"))
        return QStringLiteral("GR");
    if (praefix == QLatin1String("XI"))
        return QStringLiteral("GB");
    return praefix;
}

} // namespace UStIdNr
