#include "GiroCode.h"

#include "Datenbank.h"
#include "Iban.h"
#include "Rechnungsbestand.h"
#include "Recordset.h"
#include "Rechnungssummen.h"

#include <QStringList>

namespace GiroCode {

namespace {

constexpr qsizetype NameHoechstens = 70;
constexpr qsizetype ZweckHoechstens = 140;
constexpr qsizetype BytesHoechstens = 331;
const Betrag HoechsterBetrag = Betrag::ausEinheiten(99999999999);

// One line of the code: line breaks and runs of blanks become one blank.
QString zeile(const QString& text) { return text.simplified(); }

// The first `hoechstens` characters, never half of a surrogate pair.
QString gekuerzt(const QString& text, qsizetype hoechstens)
{
    if (text.size() <= hoechstens)
        return text;
    QString kurz = text.left(hoechstens);
    if (kurz.back().isHighSurrogate())
        kurz.chop(1);
    return kurz;
}

// A BIC has 8 or 11 letters and digits; anything else stays out, as the code
// may go without one inside the SEPA area.
QString bic(const QString& eingabe)
{
    const QString b = Iban::normalisiert(eingabe);
    if (b.size() != 8 && b.size() != 11)
        return {};
    for (const QChar z : b)
        if (!(z >= QLatin1Char('A') && z <= QLatin1Char('Z')) && !(z >= QLatin1Char('0') && z <= QLatin1Char('9')))
            return {};
    return b;
}

// "EUR1234.50": the code takes a point and no thousands separators.
QString betrag(Betrag wert)
{
    return QStringLiteral("EUR") + Zahleneingabe::text(wert.einheiten(), 2, false).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString zusammensetzen(const QString& bic, const QString& name, const QString& iban, Betrag wert, const QString& zweck)
{
    return QStringList{QStringLiteral("BCD"), QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("SCT"), bic, name, iban,
                       betrag(wert), QString(), QString(), zweck}
        .join(QLatin1Char('\n'));
}

} // namespace

std::optional<QString> Nutzlast(const Ueberweisung& u)
{
    QString name = gekuerzt(zeile(u.name), NameHoechstens);
    const QString iban = Iban::normalisiert(u.iban);
    if (name.isEmpty() || !Iban::gueltig(iban) || u.betrag < Betrag::ausEinheiten(1) || u.betrag > HoechsterBetrag)
        return std::nullopt;
    const QString zweck = gekuerzt(zeile(u.verwendungszweck), ZweckHoechstens);
    const QString b = bic(u.bic);
    QString text = zusammensetzen(b, name, iban, u.betrag, zweck);
    // Only names of many multi-byte characters reach the byte limit.
    while (text.toUtf8().size() > BytesHoechstens && !name.isEmpty()) {
        name = gekuerzt(name, name.size() - 1);
        text = zusammensetzen(b, name, iban, u.betrag, zweck);
    }
    return text;
}

std::optional<QString> RechnungsNutzlast(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    const Recordset kopf = Recordset::sql(
        db,
        QStringLiteral("SELECT k.GutschriftJN, k.Verarbeitungsstatus, a.Name, a.IBAN, a.BIC FROM RechnungsKopf k "
                       "LEFT JOIN Adressen a ON a.AdressenID = k.AdressenID WHERE k.RechnungsNr = ? AND k.RechnungsJahr = ?"),
        {rechnung.nummer, rechnung.jahr});
    if (kopf.istLeer() || kopf.jn(QStringLiteral("GutschriftJN"))
        || kopf.zahl(QStringLiteral("Verarbeitungsstatus")) == Verarbeitungsstatus::Storniert
        || kopf.text(QStringLiteral("IBAN")).trimmed().isEmpty()
        || Rechnungsbestand::ZahlweiseLesen(db, rechnung) != Zahlweise::Ueberweisung)
        return std::nullopt;
    const Rechnungssummen summen = RechnungssummenLesen(db, rechnung, Fahrtkosten::WiePapier);
    return Nutzlast({kopf.text(QStringLiteral("Name")), kopf.text(QStringLiteral("IBAN")), kopf.text(QStringLiteral("BIC")),
                     summen.brutto, QStringLiteral("Rechnung ") + rechnung.text()});
}

} // namespace GiroCode
