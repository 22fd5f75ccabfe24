#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <optional>

// Exact decimal numbers for money, quantities and percentages. A value is a
// whole number of 1/10^Stellen units; nothing between the typed text and the
// printed figure passes through binary floating point. Results that leave the
// range throw DatenFehler 6 ("Überlauf") instead of wrapping.
//
//   Betrag   amounts in euros, kept in cents          1.234,50
//   Menge    quantities (hours, kilometres, pieces)  1,5 (three decimals)
//   Prozent  rates and discounts in percent           12,5 (two decimals)
//
// In the file each is an INTEGER column holding the units (cents, thousandths,
// hundredths of a percent), so sums in SQL stay exact.

namespace Zahleneingabe {

enum class Fehler { Keiner, Leer, KeineZahl, ZuVieleStellen, Ueberlauf };

// A German number as typed: "12,5", "1.234,50", " 7 ", "-5", "3 €". A point is
// only a thousands separator between groups of three digits, so "12.5" is refused
// (never read as 125). More decimals than allowed are refused, not rounded.
struct Ergebnis {
    qint64 einheiten = 0;  // value × 10^stellen
    Fehler fehler = Fehler::Keiner;
    int stellen = 0;
    bool ok() const { return fehler == Fehler::Keiner; }
    // German message for a refused text ("" when ok).
    QString meldung() const;
};

// Largest magnitude of any value, in units: up to thirteen digits.
constexpr qint64 Grenze = 10'000'000'000'000LL;

Ergebnis lesen(const QString& text, int stellen);

// Whole number within [kleinste, groesste]; nullopt for anything else.
std::optional<qint64> ganzzahl(const QString& text, qint64 kleinste, qint64 groesste);

// German text of units with a fixed number of decimals and thousands points.
QString text(qint64 einheiten, int stellen, bool tausenderpunkte = true);

} // namespace Zahleneingabe

[[noreturn]] void FestkommaUeberlauf();

namespace festkomma_detail {
// Wide enough for the product of two values within the range.
__extension__ typedef __int128 Breit;

constexpr qint64 skala(int stellen)
{
    qint64 s = 1;
    for (int i = 0; i < stellen; ++i)
        s *= 10;
    return s;
}
qint64 geprueft(Breit einheiten);
// zaehler / nenner, rounded half away from zero; nenner > 0.
qint64 gerundet(Breit zaehler, Breit nenner);
} // namespace festkomma_detail

template <int Stellen, class Art>
class Festkomma
{
public:
    static constexpr int stellen = Stellen;
    static constexpr qint64 skala = festkomma_detail::skala(Stellen);

    constexpr Festkomma() = default;

    static Festkomma ausEinheiten(qint64 einheiten) { return Festkomma(festkomma_detail::geprueft(einheiten)); }
    static Festkomma ganz(qint64 zahl) { return Festkomma(festkomma_detail::geprueft(static_cast<festkomma_detail::Breit>(zahl) * skala)); }
    // Reads a German text; empty or malformed text gives nullopt and, if asked, the reason.
    static std::optional<Festkomma> ausText(const QString& text, Zahleneingabe::Ergebnis* ergebnis = nullptr)
    {
        const Zahleneingabe::Ergebnis gelesen = Zahleneingabe::lesen(text, Stellen);
        if (ergebnis)
            *ergebnis = gelesen;
        if (!gelesen.ok())
            return std::nullopt;
        return Festkomma(gelesen.einheiten);
    }

    constexpr qint64 einheiten() const { return m_einheiten; }
    constexpr bool istNull() const { return m_einheiten == 0; }
    constexpr bool istNegativ() const { return m_einheiten < 0; }

    constexpr auto operator<=>(const Festkomma&) const = default;

    Festkomma operator+(Festkomma b) const { return Festkomma(festkomma_detail::geprueft(static_cast<festkomma_detail::Breit>(m_einheiten) + b.m_einheiten)); }
    Festkomma operator-(Festkomma b) const { return Festkomma(festkomma_detail::geprueft(static_cast<festkomma_detail::Breit>(m_einheiten) - b.m_einheiten)); }
    Festkomma operator-() const { return Festkomma(-m_einheiten); }
    Festkomma& operator+=(Festkomma b) { return *this = *this + b; }
    Festkomma& operator-=(Festkomma b) { return *this = *this - b; }
    Festkomma operator*(qint64 faktor) const { return Festkomma(festkomma_detail::geprueft(static_cast<festkomma_detail::Breit>(m_einheiten) * faktor)); }

    // "1.234,50" with all decimals of the scale.
    QString text() const { return Zahleneingabe::text(m_einheiten, Stellen); }
    // Without trailing zeros of the fraction: "1,5", "16".
    QString textKurz() const
    {
        QString t = text();
        if (Stellen > 0) {
            while (t.endsWith(QLatin1Char('0')))
                t.chop(1);
            if (t.endsWith(QLatin1Char(',')))
                t.chop(1);
        }
        return t;
    }

private:
    constexpr explicit Festkomma(qint64 einheiten) : m_einheiten(einheiten) {}
    qint64 m_einheiten = 0;
};

struct BetragArt;
struct MengeArt;
struct ProzentArt;
using Betrag = Festkomma<2, BetragArt>;
using Menge = Festkomma<3, MengeArt>;
using Prozent = Festkomma<2, ProzentArt>;

// Amount × quantity, rounded half away from zero to the cent (1,5 × 0,33 = 0,50).
Betrag operator*(Betrag betrag, Menge menge);
inline Betrag operator*(Menge menge, Betrag betrag) { return betrag * menge; }
// The given percentage of an amount, rounded to the cent (19 % of 2,50 = 0,48).
Betrag Anteil(Betrag betrag, Prozent satz);
// Amount less a discount in percent, rounded once: price / 100 × (100 − discount).
Betrag Rabattiert(Betrag betrag, Prozent rabatt);
// Quantity × price less discount, rounded once at the end.
Betrag Nettowert(Menge menge, Betrag preis, Prozent rabatt);

Q_DECLARE_METATYPE(Betrag)
Q_DECLARE_METATYPE(Menge)
Q_DECLARE_METATYPE(Prozent)
