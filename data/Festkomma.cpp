/*
 * Parses German number text into fixed-point units, formats units back into text, and does the
 * rounding and range checks that the Festkomma types rely on. lesen strips a trailing euro sign
 * and a sign character, then splits at the comma and checks the thousands points of the whole part
 * through ganzteil. It joins the digits and accumulates them in the 128-bit Breit before comparing
 * the result with Grenze. The amount operations multiply in Breit and divide once through
 * gerundet, which rounds half away from zero and hands the result to geprueft, so any result
 * outside the range throws the overflow DatenFehler.
 */
#include "Festkomma.h"

#include "DatenFehler.h"

#include <QStringList>

using festkomma_detail::Breit;

namespace {

// More digits than this cannot be within the range, whatever their value.
constexpr int kHoechstensZiffern = 30;

// An empty text passes, which lesen relies on when the fraction or the whole part is absent.
bool nurZiffern(const QString& text)
{
    for (const QChar zeichen : text) {
        if (zeichen < QLatin1Char('0') || zeichen > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Digits before the comma, with points only between groups of three: "1.234.567".
std::optional<QString> ganzteil(const QString& text)
{
    if (!text.contains(QLatin1Char('.')))
        return nurZiffern(text) ? std::optional<QString>(text) : std::nullopt;
    const QStringList gruppen = text.split(QLatin1Char('.'));
    // Example: "1.234.567" splits into "1", "234" and "567". The first group needs one to three
    // digits and every later group exactly three, so ".5", "12.5" and "1..234" are refused.
    if (gruppen.first().isEmpty() || gruppen.first().size() > 3)
        return std::nullopt;
    for (const QString& gruppe : gruppen) {
        if (!nurZiffern(gruppe) || (&gruppe != &gruppen.first() && gruppe.size() != 3))
            return std::nullopt;
    }
    return gruppen.join(QString());
}

QString ohneWaehrung(QString text)
{
    text = text.trimmed();
    // Only one trailing euro sign is removed, with blanks allowed on either side of it; a leading
    // one makes the digits fail later.
    if (text.endsWith(QStringLiteral("€")))
        text.chop(1);
    return text.trimmed();
}

} // namespace

void FestkommaUeberlauf()
{
    throw DatenFehler(Fehlernummer::Ueberlauf, QStringLiteral("Überlauf"));
}

namespace festkomma_detail {

qint64 geprueft(Breit einheiten)
{
    // Both bounds are exclusive: Grenze itself and its negative overflow.
    if (einheiten >= Zahleneingabe::Grenze || einheiten <= -Zahleneingabe::Grenze)
        FestkommaUeberlauf();
    return static_cast<qint64>(einheiten);
}

qint64 gerundet(Breit zaehler, Breit nenner)
{
    const bool negativ = zaehler < 0;
    const Breit betrag = negativ ? -zaehler : zaehler;
    Breit quotient = betrag / nenner;
    // Example: 15 / 10 leaves remainder 5, and since 5 × 2 ≥ 10 the quotient becomes 2. For −15
    // the magnitude rounds the same way and the sign is restored, giving −2.
    if ((betrag % nenner) * 2 >= nenner)
        ++quotient;
    return geprueft(negativ ? -quotient : quotient);
}

} // namespace festkomma_detail

namespace Zahleneingabe {

QString Ergebnis::meldung() const
{
    switch (fehler) {
    case Fehler::Keiner:
        return {};
    case Fehler::Leer:
        return QStringLiteral("Bitte geben Sie eine Zahl ein.");
    case Fehler::KeineZahl:
        return stellen == 0 ? QStringLiteral("Bitte geben Sie eine ganze Zahl ein (z. B. 1.234).")
                            : QStringLiteral("Bitte geben Sie eine gültige Zahl ein (z. B. 1.234,50).");
    case Fehler::ZuVieleStellen:
        return stellen == 0 ? QStringLiteral("Bitte geben Sie eine ganze Zahl ohne Nachkommastellen ein.")
                            : QStringLiteral("Es sind höchstens %1 Nachkommastellen erlaubt.").arg(stellen);
    case Fehler::Ueberlauf:
        return QStringLiteral("Die Zahl ist zu groß.");
    }
    // Reached only when fehler holds a value outside the enumeration.
    return {};
}

Ergebnis lesen(const QString& eingabe, int stellen)
{
    Ergebnis ergebnis;
    ergebnis.stellen = stellen;
    QString text = ohneWaehrung(eingabe);
    if (text.isEmpty()) {
        ergebnis.fehler = Fehler::Leer;
        return ergebnis;
    }
    bool negativ = false;
    // Accepts the ASCII minus, U+2212 or a plus, but only one sign; a blank after it makes the
    // digits fail.
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QChar(0x2212)) || text.startsWith(QLatin1Char('+'))) {
        negativ = !text.startsWith(QLatin1Char('+'));
        text.remove(0, 1);
    }
    // Only the first comma splits the text; a second one lands in hinten and fails nurZiffern.
    const int komma = text.indexOf(QLatin1Char(','));
    const QString vorne = komma < 0 ? text : text.left(komma);
    QString hinten = komma < 0 ? QString() : text.mid(komma + 1);
    const std::optional<QString> ziffern = ganzteil(vorne);
    // A lone comma or a lone sign fails because both parts are empty, while ",5" and "5," are
    // accepted.
    if (!ziffern || !nurZiffern(hinten) || (ziffern->isEmpty() && hinten.isEmpty())) {
        ergebnis.fehler = Fehler::KeineZahl;
        return ergebnis;
    }
    // Trailing zeros change nothing, so "12,50" fits a field with one decimal.
    while (hinten.size() > stellen && hinten.endsWith(QLatin1Char('0')))
        hinten.chop(1);
    // The zeros are trimmed only while the fraction is too long, so "1,230" with three places
    // keeps its digits.
    if (hinten.size() > stellen) {
        ergebnis.fehler = Fehler::ZuVieleStellen;
        return ergebnis;
    }
    // Example with two places: "1.234,5" gives "1234" + "50" = "123450" units.
    QString alle = *ziffern + hinten.leftJustified(stellen, QLatin1Char('0'));
    // Leading zeros are dropped first so that a long run of zeros does not count against
    // kHoechstensZiffern.
    while (alle.size() > 1 && alle.startsWith(QLatin1Char('0')))
        alle.remove(0, 1);
    if (alle.size() > kHoechstensZiffern) {
        ergebnis.fehler = Fehler::Ueberlauf;
        return ergebnis;
    }
    Breit wert = 0;
    for (const QChar ziffer : std::as_const(alle))
        wert = wert * 10 + (ziffer.unicode() - '0');
    if (wert >= Grenze) {
        ergebnis.fehler = Fehler::Ueberlauf;
        return ergebnis;
    }
    // There is no negative zero: "-0,00" is 0.
    ergebnis.einheiten = static_cast<qint64>(negativ ? -wert : wert);
    return ergebnis;
}

std::optional<qint64> ganzzahl(const QString& text, qint64 kleinste, qint64 groesste)
{
    // With zero places, "1.234" gives 1234, and "7,0" is accepted because the trailing zero is
    // trimmed away.
    const Ergebnis gelesen = lesen(text, 0);
    if (!gelesen.ok() || gelesen.einheiten < kleinste || gelesen.einheiten > groesste)
        return std::nullopt;
    return gelesen.einheiten;
}

QString text(qint64 einheiten, int stellen, bool tausenderpunkte)
{
    const qint64 skala = festkomma_detail::skala(stellen);
    const bool negativ = einheiten < 0;
    // Negating through quint64 keeps the most negative qint64 from overflowing.
    const quint64 betrag = negativ ? 0 - static_cast<quint64>(einheiten) : static_cast<quint64>(einheiten);
    const QString ganz = QString::number(betrag / static_cast<quint64>(skala));
    QString ergebnis;
    ergebnis.reserve(ganz.size() + ganz.size() / 3 + stellen + 2);
    if (negativ)
        ergebnis += QLatin1Char('-');
    for (int i = 0; i < ganz.size(); ++i) {
        // A point goes before each digit whose count of remaining digits is a multiple of three:
        // "1234567" becomes "1.234.567".
        if (tausenderpunkte && i > 0 && (ganz.size() - i) % 3 == 0)
            ergebnis += QLatin1Char('.');
        ergebnis += ganz.at(i);
    }
    if (stellen > 0) {
        ergebnis += QLatin1Char(',');
        // The fraction is padded on the left, so 5 cents print as "05".
        ergebnis += QString::number(betrag % static_cast<quint64>(skala)).rightJustified(stellen, QLatin1Char('0'));
    }
    return ergebnis;
}

} // namespace Zahleneingabe

Betrag operator*(Betrag betrag, Menge menge)
{
    // Example: 1,50 (150 cents) × 0,330 (330 thousandths) = 49500, which divided by 1000 rounds to
    // 50 cents.
    return Betrag::ausEinheiten(festkomma_detail::gerundet(static_cast<Breit>(betrag.einheiten()) * menge.einheiten(), Menge::skala));
}

Betrag Anteil(Betrag betrag, Prozent satz)
{
    // Example: 250 cents × 1900 = 475000, which divided by 10000 gives 47,5 and rounds to 48
    // cents.
    return Betrag::ausEinheiten(festkomma_detail::gerundet(static_cast<Breit>(betrag.einheiten()) * satz.einheiten(),
                                                           100 * Prozent::skala));
}

Betrag Rabattiert(Betrag betrag, Prozent rabatt)
{
    // rest is 10000 minus the discount's units. Example: a 10 % discount is 1000 units, so rest is
    // 9000, and 999 cents × 9000 / 10000 = 899,1 rounds to 899.
    const Breit rest = 100 * Prozent::skala - rabatt.einheiten();
    return Betrag::ausEinheiten(festkomma_detail::gerundet(static_cast<Breit>(betrag.einheiten()) * rest, 100 * Prozent::skala));
}

Betrag Nettowert(Menge menge, Betrag preis, Prozent rabatt)
{
    const Breit rest = 100 * Prozent::skala - rabatt.einheiten();
    // A single division by 1000 × 10000 rounds the whole product only once, with no rounding of
    // intermediate results.
    return Betrag::ausEinheiten(festkomma_detail::gerundet(static_cast<Breit>(preis.einheiten()) * menge.einheiten() * rest,
                                                           static_cast<Breit>(Menge::skala) * 100 * Prozent::skala));
}
