#pragma once

#include "Festkomma.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

// Bank statements in camt.053 (versions 001.02, 001.04 and 001.08), as a
// file of their own or packed in a ZIP of them, read with QXmlStreamReader.
namespace Kontoauszug {

enum class Richtung { Gutschrift, Lastschrift };  // CRDT, DBIT

// One transaction of an entry. An entry without details is one transaction
// of the entry's own values; a batch entry has one per collected payment.
struct Umsatz {
    Richtung richtung = Richtung::Gutschrift;
    Betrag betrag;  // as the bank states it, never negative
    QString waehrung;
    QDate buchungsdatum;
    QDate valuta;
    QString name;   // the counterparty: the debtor of a credit, the creditor of a debit, the debtor of a return
    QString iban;
    QString verwendungszweck;  // the unstructured remittance lines joined by blanks
    QString endToEndId;
    QString bankreferenz;      // the bank's reference (AcctSvcrRef) of the transaction, else of the entry
    QString rueckgabegrund;    // RtrInf/Rsn/Cd of a returned payment
};

struct Eintrag {
    Richtung richtung = Richtung::Gutschrift;
    Betrag betrag;
    QString waehrung;
    QDate buchungsdatum;
    QDate valuta;
    QString bankreferenz;
    QString info;  // AddtlNtryInf
    QList<Umsatz> umsaetze;
};

struct Auszug {
    QString datei;    // the file, or "archive.zip/member.xml"
    QString version;  // "001.08"
    QString id;
    QString kontoIban;
    QList<Eintrag> eintraege;
};

class Fehler : public std::exception
{
public:
    explicit Fehler(QString meldung) : m_meldung(std::move(meldung)) {}
    const char* what() const noexcept override { return "Kontoauszug nicht lesbar"; }
    const QString& meldung() const { return m_meldung; }

private:
    QString m_meldung;
};

// The statements of one XML document. Fehler (German) for text that is not
// XML, a document that is no camt.053 or of a version not read, and amounts
// or dates that cannot be read.
QList<Auszug> XmlLesen(const QByteArray& inhalt, const QString& name);

// A file or a ZIP of camt.053 files; a ZIP with anything else inside is
// refused as a whole.
QList<Auszug> DateiLesen(const QString& pfad);

// "952.00" → 952,00; nullopt for anything that is not a plain decimal with
// at most two decimals that count.
std::optional<Betrag> BetragLesen(const QString& text);

} // namespace Kontoauszug
