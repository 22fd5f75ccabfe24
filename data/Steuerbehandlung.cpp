/*
 * Turns stored treatment and reason numbers into enumerators, user names, e-invoice category codes
 * and printed notes, and rebuilds a stored invoice's treatment from its columns; unknown numbers
 * fall back to taxable or to the general reason.
 */
#include "Steuerbehandlung.h"

namespace Steuerbehandlungen {

QStringList namen()
{
    return {QStringLiteral("steuerpflichtig"), QStringLiteral("Steuerschuldnerschaft des Leistungsempfängers"),
            QStringLiteral("steuerfreie Ausfuhr / Drittland"), QStringLiteral("nicht steuerbar"), QStringLiteral("steuerfrei")};
}

QString name(Steuerbehandlung behandlung)
{
    // An enumerator outside the list gives an empty name, as QList::value does for a bad index.
    return namen().value(static_cast<int>(behandlung));
}

Steuerbehandlung ausZahl(int zahl)
{
    // Only 0 to 4 map to themselves; -1 or 7 give Steuerpflichtig.
    return zahl >= 0 && zahl <= static_cast<int>(Steuerbehandlung::Steuerfrei) ? static_cast<Steuerbehandlung>(zahl)
                                                                                : Steuerbehandlung::Steuerpflichtig;
}

GespeicherteSteuer ausSpalten(const QVariant& steuerbehandlung, const QVariant& grund, bool mwstJN)
{
    // With VAT the default result stands: taxable, reason 0. Without it, a taxable or NULL
    // treatment becomes tax-free with reason 3 and the stored reason is dropped: (4, 1, false)
    // stays {Steuerfrei, 1}, (0, 1, false) gives {Steuerfrei, 3}.
    if (mwstJN)
        return {};
    GespeicherteSteuer steuer{ausZahl(steuerbehandlung.toInt()), grund.isNull() ? AllgemeinerBefreiungsgrund : grund.toInt()};
    if (steuer.behandlung == Steuerbehandlung::Steuerpflichtig)
        steuer = {Steuerbehandlung::Steuerfrei, AllgemeinerBefreiungsgrund};
    return steuer;
}

bool mitMwSt(Steuerbehandlung behandlung)
{
    return behandlung == Steuerbehandlung::Steuerpflichtig;
}

QString kategorie(Steuerbehandlung behandlung)
{
    switch (behandlung) {
    case Steuerbehandlung::Steuerpflichtig:
        return QStringLiteral("S");
    case Steuerbehandlung::ReverseCharge:
        return QStringLiteral("AE");
    case Steuerbehandlung::Ausfuhr:
        return QStringLiteral("G");
    case Steuerbehandlung::NichtSteuerbar:
        return QStringLiteral("O");
    case Steuerbehandlung::Steuerfrei:
        break;
    }
    // Steuerfrei and any value not named in the switch reach E.
    return QStringLiteral("E");
}

QStringList befreiungsgruende()
{
    return {QStringLiteral("Steuerfreie grenzüberschreitende Güterbeförderung (§ 4 Nr. 3 UStG)"),
            QStringLiteral("Kein Ausweis von Umsatzsteuer, da Kleinunternehmer (§ 19 UStG)"),
            QStringLiteral("Steuerfreie Vermietung und Verpachtung (§ 4 Nr. 12 UStG)"),
            QStringLiteral("Umsatzsteuerfreie Leistung, keine Umsatzsteuer berechnet")};
}

QString befreiungsgrund(int nummer)
{
    const QStringList gruende = befreiungsgruende();
    // An out-of-range number gives entry 3, the last reason.
    return nummer >= 0 && nummer < gruende.size() ? gruende.at(nummer) : gruende.at(AllgemeinerBefreiungsgrund);
}

QString hinweis(Steuerbehandlung behandlung, int grund)
{
    switch (behandlung) {
    case Steuerbehandlung::Steuerpflichtig:
        return {};
    case Steuerbehandlung::ReverseCharge:
        return QStringLiteral("Steuerschuldnerschaft des Leistungsempfängers");
    case Steuerbehandlung::Ausfuhr:
        return QStringLiteral("Steuerfreie Ausfuhr / Leistung an einen Empfänger im Drittland");
    case Steuerbehandlung::NichtSteuerbar:
        return QStringLiteral("Nicht im Inland steuerbare Leistung");
    case Steuerbehandlung::Steuerfrei:
        break;
    }
    // Tax-free invoices print their stored reason; an unknown number prints the general one.
    return befreiungsgrund(grund);
}

} // namespace Steuerbehandlungen
