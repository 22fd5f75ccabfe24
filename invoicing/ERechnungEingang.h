#pragma once

#include "Festkomma.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>

// Received e-invoices (EN 16931): UBL 2.1 Invoice and CreditNote, UN/CEFACT
// CII, and ZUGFeRD / Factur-X PDFs carrying either as an embedded file, read
// into one model. Amounts are exact (Betrag); quantities and unit prices,
// which may carry more decimals than money, are kept as written.
namespace ERechnungEingang {

// The largest file taken; a bigger one is refused before it is parsed.
constexpr qsizetype Hoechstgroesse = 50LL * 1024 * 1024;

// A refused file: the German text says why; nothing was stored.
class Abgelehnt : public std::exception
{
public:
    explicit Abgelehnt(QString meldung) : m_meldung(std::move(meldung)), m_what(m_meldung.toUtf8()) {}
    const QString& meldung() const noexcept { return m_meldung; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_meldung;
    QByteArray m_what;
};

enum class Syntax { Ubl, Cii };

struct Anschrift {
    QString zeile1, zeile2, zeile3, plz, ort, land;
};

struct Partei {
    QString name;         // BT-27 / BT-44
    QString handelsname;  // BT-28 / BT-45
    QString ustIdNr;      // BT-31 / BT-48
    QString steuernummer; // BT-32
    Anschrift anschrift;
    QString kontakt, telefon, email;
};

struct Position {
    QString nummer;       // BT-126
    QString bezeichnung;  // BT-153
    QString menge;        // BT-129, as written ("1.5")
    QString einheit;      // BT-130 (UN/ECE code)
    QString nettopreis;   // BT-146, as written
    Betrag nettobetrag;   // BT-131
    QString kategorie;    // BT-151
    Prozent satz;         // BT-152
};

// A document-level allowance (Abschlag) or charge (Zuschlag).
struct Zuschlag {
    bool istZuschlag = false;
    Betrag betrag;
    QString grund;
    QString kategorie;
    Prozent satz;
};

// One line of the VAT breakdown (BG-23).
struct Steuer {
    QString kategorie;  // BT-118
    Prozent satz;       // BT-119
    Betrag basis;       // BT-116
    Betrag betrag;      // BT-117
    QString befreiungsgrund;
};

struct Zahlung {
    QString code;          // BT-81
    QString iban;          // BT-84
    QString kontoinhaber;  // BT-85
    QString bic;           // BT-86
    QString verwendungszweck;  // BT-83
};

struct Rechnung {
    Syntax syntax = Syntax::Cii;
    bool ausPdf = false;
    QString profil;       // BT-24
    bool gutschrift = false;
    QString typcode;      // BT-3
    QString nummer;       // BT-1
    QDate datum;          // BT-2
    QDate faellig;        // BT-9
    QDate lieferdatum;    // BT-72
    QDate leistungVon, leistungBis;  // BG-14
    QString waehrung;     // BT-5
    QString kaeuferreferenz;  // BT-10
    QString bezugRechnung;    // BT-25
    QDate bezugDatum;         // BT-26
    Partei verkaeufer, kaeufer;
    QList<Position> positionen;
    QList<Zuschlag> zuschlaege;
    QList<Steuer> steuern;
    // BT-106 … BT-115; those the file leaves out are zero.
    Betrag summePositionen, summeAbschlaege, summeZuschlaege, netto, steuerbetrag, brutto, vorausbezahlt, rundung,
        zahlbetrag;
    QList<Zahlung> zahlungen;
    QString zahlungsbedingungen;  // BT-20
    QStringList bemerkungen;      // BT-22
    QStringList fehlendePflichtfelder;  // required amounts the file leaves out (Lesen)
};

// Reads an XML or PDF file's bytes. Throws Abgelehnt for anything that is
// not an e-invoice this reader knows: not XML, broken XML, a document type
// definition (entities are never expanded), another root element, a PDF
// without an embedded invoice, more than Hoechstgroesse bytes, an amount
// that is not a number of at most two decimals.
Rechnung Lesen(const QByteArray& inhalt);

// Reads a file, refusing one larger than Hoechstgroesse before reading it.
Rechnung DateiLesen(const QString& pfad, QByteArray* inhalt = nullptr);

// The program's own checks before an invoice is taken in: the required
// fields, currency EUR and the sums (lines → BT-106, allowances and charges,
// BT-109, breakdown → BT-110, BT-112 = BT-109 + BT-110, BT-115, the VAT of
// each rate). The messages, one per line, name the rule; empty when it passes.
QStringList Pruefen(const Rechnung& rechnung);

// The XML namespace of a UBL 2.1 document or component kind ("Invoice",
// "CreditNote", "CommonBasicComponents", ...), the one place it is written.
QString UblNamensraum(const QString& art);

// "1.234,50 EUR" style text of an amount as shown in messages.
QString BetragText(Betrag betrag);

} // namespace ERechnungEingang
