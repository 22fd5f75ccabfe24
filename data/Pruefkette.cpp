/*
 * Builds and reads the hash chain of invoice events in table Pruefkette. Anhaengen reads the last
 * row's sequence number and hash, fills a new Eintrag with time, user, workstation and the given
 * content, hashes it with Hash and inserts it. Lesen replays the rows in sequence order through a
 * callback. A single static content source, set through InhaltsquelleSetzen, lets
 * UebernahmeSchreiben fix the content of invoices already printed without knowing the invoice
 * rules. The functions that touch the database work on the caller's Datenbank and open no
 * transaction of their own.
 */
#include "Pruefkette.h"

#include "DatenFehler.h"
#include "Datenbank.h"
#include "Laufzeit.h"
#include "Sitzung.h"
#include "Speicherformat.h"
#include "Uhr.h"

#include <QSqlQuery>

#include <sodium.h>

namespace {

// Empty std::function until InhaltsquelleSetzen is called; InhaltLesen tests for that.
Pruefkette::Inhaltsquelle& inhaltsquelle()
{
    static Pruefkette::Inhaltsquelle quelle;
    return quelle;
}

// One column order serves both the INSERT in Anhaengen and the SELECT in Lesen. Lesen reads values
// by position, so any change to this order must be matched in its value indices.
const QString kSpalten = QStringLiteral(
    "Folgenummer, Zeitpunkt, Anwender, Arbeitsplatz, Ereignis, RechnungsNr, RechnungsJahr, Brutto, Inhalt, VorherHash, Hash");

// Stored as an empty text, never as NULL.
QString text(const QString& wert)
{
    // A null QString, e.g. when no user is known, is turned into "" so the column holds the same
    // empty text that was hashed.
    return wert.isNull() ? QStringLiteral("") : wert;
}

} // namespace

namespace Pruefkette {

QString Ereignisname(Ereignis ereignis)
{
    // These texts are what the rows store and hash. A value outside the listed enumerators falls
    // through to an empty text.
    switch (ereignis) {
    case Ereignis::NummerGezogen: return QStringLiteral("Nummer gezogen");
    case Ereignis::EntwurfGeaendert: return QStringLiteral("Entwurf geändert");
    case Ereignis::Gedruckt: return QStringLiteral("Gedruckt");
    case Ereignis::Gebucht: return QStringLiteral("Gebucht");
    case Ereignis::Storniert: return QStringLiteral("Storniert");
    case Ereignis::MahnungErstellt: return QStringLiteral("Mahnung erstellt");
    case Ereignis::MahnungGedruckt: return QStringLiteral("Mahnung gedruckt");
    case Ereignis::ERechnungExportiert: return QStringLiteral("E-Rechnung exportiert");
    case Ereignis::DatevExportiert: return QStringLiteral("DATEV exportiert");
    case Ereignis::Uebernahme: return QStringLiteral("Übernahme");
    case Ereignis::ZahlungErfasst: return QStringLiteral("Zahlung erfasst");
    case Ereignis::Wiedereroeffnet: return QStringLiteral("Wieder geöffnet");
    }
    return {};
}

QString Anfangshash()
{
    // 64 characters, the length of a hex SHA-256, so the first row's VorherHash has the same form
    // as every later one.
    return QString(64, QLatin1Char('0'));
}

QString Hash(const Eintrag& e)
{
    // libsodium rather than QCryptographicHash: the check hashes every row.
    crypto_hash_sha256_state zustand;
    crypto_hash_sha256_init(&zustand);
    // The separator keeps field boundaries in the digest, so "ab"+"c" and "a"+"bc" hash
    // differently. The last field gets none, giving nine separators over ten fields.
    const unsigned char trenner = 0x1f;
    const auto feld = [&](const QString& text, bool letztes = false) {
        const QByteArray utf8 = text.toUtf8();
        crypto_hash_sha256_update(&zustand, reinterpret_cast<const unsigned char*>(utf8.constData()),
                                  static_cast<unsigned long long>(utf8.size()));
        if (!letztes)
            crypto_hash_sha256_update(&zustand, &trenner, 1);
    };
    feld(e.vorherHash);
    // Numbers enter as their decimal text; a gross amount of 119.00 in cents is hashed as "11900".
    feld(QString::number(e.folgenummer));
    feld(e.zeitpunkt);
    feld(e.anwender);
    feld(e.arbeitsplatz);
    feld(e.ereignis);
    feld(QString::number(e.rechnungsNr));
    feld(QString::number(e.rechnungsJahr));
    feld(QString::number(e.brutto));
    feld(e.inhalt, true);
    unsigned char ergebnis[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&zustand, ergebnis);
    // 32 digest bytes become 64 lower-case hex digits.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(ergebnis), sizeof ergebnis).toHex());
}

Eintrag Anhaengen(Datenbank& db, Ereignis ereignis, qint32 rechnungsNr, qint32 rechnungsJahr,
                  const Festschreibung& festschreibung)
{
    Eintrag e;
    // The highest sequence number is the predecessor. An empty table gives sequence number 1 and
    // Anfangshash as VorherHash.
    QSqlQuery letzter = db.abfragen(
        QStringLiteral("SELECT Folgenummer, Hash FROM Pruefkette ORDER BY Folgenummer DESC LIMIT 1"));
    if (letzter.next()) {
        e.folgenummer = letzter.value(0).toLongLong() + 1;
        e.vorherHash = letzter.value(1).toString();
    } else {
        e.folgenummer = 1;
        e.vorherHash = Anfangshash();
    }
    // The time of writing the row, taken from Uhr, not a time passed in by the caller.
    e.zeitpunkt = Speicherformat::zeitpunktText(Uhr::jetzt());
    e.anwender = text(Laufzeit::AktuellerAnwender);
    e.arbeitsplatz = text(Sitzung::arbeitsplatz());
    e.ereignis = Ereignisname(ereignis);
    e.rechnungsNr = rechnungsNr;
    e.rechnungsJahr = rechnungsJahr;
    e.brutto = festschreibung.brutto;
    e.inhalt = text(festschreibung.inhalt);
    // Computed after every other field is set, including the sequence number and the previous
    // hash; the hash field itself is not part of it.
    e.hash = Hash(e);
    // Values bound in the order of kSpalten.
    db.ausfuehren(QStringLiteral("INSERT INTO Pruefkette (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kSpalten),
                  {e.folgenummer, e.zeitpunkt, e.anwender, e.arbeitsplatz, e.ereignis, e.rechnungsNr, e.rechnungsJahr,
                   QVariant::fromValue(e.brutto), e.inhalt, e.vorherHash, e.hash});
    return e;
}

void Lesen(Datenbank& db, const std::function<void(const Eintrag&)>& zeile)
{
    QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT %1 FROM Pruefkette ORDER BY Folgenummer").arg(kSpalten));
    // One Eintrag is reused and every field is assigned anew for each row. The callback's
    // reference is overwritten by the next row, so the callback must copy it to keep it.
    Eintrag e;
    while (abfrage.next()) {
        e.folgenummer = abfrage.value(0).toLongLong();
        e.zeitpunkt = abfrage.value(1).toString();
        e.anwender = abfrage.value(2).toString();
        e.arbeitsplatz = abfrage.value(3).toString();
        e.ereignis = abfrage.value(4).toString();
        e.rechnungsNr = abfrage.value(5).toInt();
        e.rechnungsJahr = abfrage.value(6).toInt();
        e.brutto = abfrage.value(7).toLongLong();
        e.inhalt = abfrage.value(8).toString();
        e.vorherHash = abfrage.value(9).toString();
        e.hash = abfrage.value(10).toString();
        zeile(e);
    }
}

void InhaltsquelleSetzen(Inhaltsquelle quelle)
{
    // Replaces any earlier source; passing an empty function makes InhaltLesen fail again.
    inhaltsquelle() = std::move(quelle);
}

// An invoice's content through the source; DatenFehler when none is set.
static Festschreibung InhaltLesen(Datenbank& db, qint32 rechnungsNr, qint32 rechnungsJahr)
{
    const Inhaltsquelle& quelle = inhaltsquelle();
    if (!quelle)
        throw DatenFehler(Fehlernummer::AllgemeinerFehler,
                          QStringLiteral("Der Inhalt der gedruckten Rechnungen lässt sich hier nicht festschreiben."));
    return quelle(db, rechnungsNr, rechnungsJahr);
}

void UebernahmeSchreiben(Datenbank& db)
{
    QList<QPair<qint32, qint32>> rechnungen;
    // All pairs are collected before the first append, so the reading query is done before any
    // INSERT. Ordering by year, then number, puts the chain rows in invoice order.
    QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM RechnungsKopf "
                                                   "WHERE Verarbeitungsstatus >= 20 ORDER BY RechnungsJahr, RechnungsNr"));
    while (abfrage.next())
        rechnungen.append({abfrage.value(0).toInt(), abfrage.value(1).toInt()});
    // With no printed invoice the function returns before InhaltLesen, so a missing source only
    // throws when there is content to fix.
    if (rechnungen.isEmpty())
        return;
    // Content is read through the source on the same connection, then one "Übernahme" row is
    // appended for each invoice.
    for (const auto& [nummer, jahr] : std::as_const(rechnungen))
        Anhaengen(db, Ereignis::Uebernahme, nummer, jahr, InhaltLesen(db, nummer, jahr));
}

} // namespace Pruefkette
