#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// How an invoice is taxed. Stored in RechnungsKopf.Steuerbehandlung as the
// number of the enumerator; the numbers never change meaning. Only a taxable
// invoice carries VAT; the others are billed at 0 % and say why.
enum class Steuerbehandlung {
    Steuerpflichtig = 0,   // the dated standard rate
    ReverseCharge = 1,     // the customer owes the VAT (EU business customer)
    Ausfuhr = 2,           // tax-free export / service for a customer outside the EU
    NichtSteuerbar = 3,    // not taxable in Germany
    Steuerfrei = 4         // tax-free, with a reason from Befreiungsgruende
};

namespace Steuerbehandlungen {

// The names shown to users, in the order of the stored numbers.
QStringList namen();
QString name(Steuerbehandlung behandlung);

// The treatment for a stored number; anything unknown counts as taxable.
Steuerbehandlung ausZahl(int zahl);

// The treatment and reason of a stored invoice from its columns
// Steuerbehandlung, Befreiungsgrund and MwStJN. The VAT flag decides whether
// VAT is charged: an invoice without VAT whose treatment says taxable (rows
// written before the treatment existed) is tax-free for the general reason;
// one with VAT is taxable whatever its treatment says.
struct GespeicherteSteuer {
    Steuerbehandlung behandlung = Steuerbehandlung::Steuerpflichtig;
    int befreiungsgrund = 0;
};
GespeicherteSteuer ausSpalten(const QVariant& steuerbehandlung, const QVariant& befreiungsgrund, bool mwstJN);

// True only for the taxable treatment: the one that charges VAT.
bool mitMwSt(Steuerbehandlung behandlung);

// The VAT category code of an e-invoice (UNTDID 5305): S, AE, G, O, E.
QString kategorie(Steuerbehandlung behandlung);

// The reasons a tax-free invoice may give, in the order of their stored
// numbers (RechnungsKopf.Befreiungsgrund, 0 = the first).
QStringList befreiungsgruende();
// The reason for a stored number; the general one for anything unknown.
QString befreiungsgrund(int nummer);
// The number of the general reason old invoices without VAT carry.
constexpr int AllgemeinerBefreiungsgrund = 3;

// The wording an invoice prints for the treatment (empty for a taxable
// one); for tax-free invoices the chosen reason.
QString hinweis(Steuerbehandlung behandlung, int befreiungsgrund);

} // namespace Steuerbehandlungen
