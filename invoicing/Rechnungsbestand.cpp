/*
 * Stores and changes invoice headers, positions, travel costs and texts in RechnungsKopf,
 * RechnungsPositionen and Fahrkosten. Each public write opens its own Datenbank and Transaktion
 * and checks first, either with VeraenderbarPruefen or, for a new header, with the service-period,
 * reference and tax checks. It then writes, adds a Rechnungsprotokoll entry and only then calls
 * bestaetigen, so an exception on the way leaves the transaction unconfirmed. The helpers in the
 * anonymous namespace take the caller's Datenbank and run inside its transaction. kopfWerte and
 * kopfSpalten are paired by position in both the insert and the update, so their orders must stay
 * identical.
 */
#include "Rechnungsbestand.h"

#include "Datenbank.h"
#include "Logbuch.h"
#include "Nummernkreise.h"
#include "Rechnungsprotokoll.h"
#include "Rechnungssummen.h"
#include "Recordset.h"
#include "Speicherformat.h"
#include "Steuerregeln.h"
#include "Transaktion.h"

#include <QSqlQuery>

namespace {

// The number range kopfEinfuegen draws every new invoice number from.
const QString kNummernkreis = QStringLiteral("ReAus");

// The two bind values for "RechnungsNr = ? AND RechnungsJahr = ?", in that order.
Werte schluesselWerte(const Rechnungsschluessel& rechnung)
{
    return {rechnung.nummer, rechnung.jahr};
}

// Binds the raw unit count of a fixed-point value as a 64-bit integer, so the column stores that
// count and not a scaled decimal.
QVariant einheiten(qint64 wert)
{
    return QVariant::fromValue(wert);
}

// Used for Kopftext and Fusstext: an empty or null text becomes a single blank.
QVariant leerAlsBlank(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// A null QString is bound as "" rather than NULL; any other text is kept as it is.
QVariant speichertext(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Upsert of one position: the UPDATE by key and position number runs first, and only when it
// changes zero rows is the same value list inserted. That works because both statements name the
// columns in the same order, with key and position last. An empty currency is stored as "€".
void positionSchreiben(Datenbank& db, const Rechnungsschluessel& rechnung, const Rechnungsposition& p)
{
    const Werte werte{einheiten(p.menge.einheiten()), einheiten(p.preis.einheiten()),
                      einheiten(p.tagespauschale.einheiten()), einheiten(p.rabatt.einheiten()),
                      p.waehrung.isEmpty() ? QStringLiteral("€") : p.waehrung, speichertext(p.taetigkeit),
                      rechnung.nummer, rechnung.jahr, p.position};
    const int geaendert = db.ausfuehren(
        QStringLiteral("UPDATE RechnungsPositionen SET AnzahlStunden = ?, Stundenlohn = ?, Tagespauschale = ?, "
                       "Rabatt = ?, Waehrung = ?, Taetigkeit = ? "
                       "WHERE RechnungsNr = ? AND RechnungsJahr = ? AND Position = ?"),
        werte);
    if (geaendert == 0)
        db.ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (AnzahlStunden, Stundenlohn, Tagespauschale, "
                                     "Rabatt, Waehrung, Taetigkeit, RechnungsNr, RechnungsJahr, Position) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      werte);
}

// A valid date binds its ISO text such as "2026-11-03"; an invalid one binds a NULL of string
// type.
QVariant datumswert(const QDate& tag)
{
    return tag.isValid() ? QVariant(tag.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
}

// The header as it is stored: the begin filled in when none is given, an end
// on the begin dropped (a single date); an end before the begin is refused.
Rechnungskopf leistungszeitGeprueft(const Rechnungskopf& kopf, const QDate& beginnOhneAngabe)
{
    Rechnungskopf geprueft = kopf;
    if (!geprueft.leistungsbeginn.isValid())
        geprueft.leistungsbeginn = beginnOhneAngabe;
    // An end equal to the begin, whether given or filled in, is cleared, so 3.11 to 3.11 is stored
    // as the single date 3.11.
    if (geprueft.leistungsende == geprueft.leistungsbeginn)
        geprueft.leistungsende = QDate();
    // This runs after the clearing, so only an end strictly before the begin throws, e.g. begin
    // 10.11 with end 5.11.
    if (geprueft.leistungsende.isValid() && geprueft.leistungsende < geprueft.leistungsbeginn)
        throw RechnungskopfUngueltig(QStringLiteral("Das Ende des Leistungszeitraums liegt vor seinem Beginn."));
    return geprueft;
}

// Only a credit note names an invoice.
bool bezugDes(const Rechnungskopf& k)
{
    return k.gutschrift && k.bezug.has_value();
}

// Throws BezugUnzulaessig unless the credit note of that customer may name
// its invoice; inside the caller's transaction.
void bezugPruefen(Datenbank& db, const Rechnungskopf& kopf, qint32 kundenNr)
{
    // A header that is no credit note, or a credit note without a reference, needs no check.
    if (!bezugDes(kopf))
        return;
    const Rechnungsschluessel& bezug = *kopf.bezug;
    const Recordset rechnung = Recordset::sql(
        db,
        QStringLiteral("SELECT KundenNr, Verarbeitungsstatus, GutschriftJN FROM RechnungsKopf "
                       "WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        schluesselWerte(bezug));
    QString grund;
    // The reasons are tested in this order and the first match wins: missing, itself a credit
    // note, status at or above Storniert, still changeable, another customer. Only a row that
    // passes all five returns without throwing.
    if (rechnung.istLeer())
        grund = QStringLiteral("gibt es nicht");
    else if (rechnung.jn(QStringLiteral("GutschriftJN")))
        grund = QStringLiteral("ist selbst eine Gutschrift");
    else if (rechnung.zahl(QStringLiteral("Verarbeitungsstatus")) >= Verarbeitungsstatus::Storniert)
        grund = QStringLiteral("ist storniert");
    else if (Verarbeitungsstatus::Veraenderbar(rechnung.zahl(QStringLiteral("Verarbeitungsstatus"))))
        grund = QStringLiteral("ist noch nicht gedruckt");
    else if (rechnung.zahl(QStringLiteral("KundenNr")) != kundenNr)
        grund = QStringLiteral("gehört zu einem anderen Kunden");
    else
        return;
    // The message joins the referenced key's text() and the reason, e.g. "… ist storniert; eine
    // Gutschrift kann sich nicht auf sie beziehen."
    throw BezugUnzulaessig(QStringLiteral("Die Rechnung %1 %2; eine Gutschrift kann sich nicht auf sie beziehen.")
                               .arg(bezug.text(), grund));
}

// The columns kopfSpalten names, in its order.
Werte kopfWerte(const Rechnungskopf& k)
{
    // MwStJN is derived from the treatment through Steuerbehandlungen::mitMwSt. Befreiungsgrund is
    // bound only for Steuerfrei and otherwise as an int NULL, and both reference columns only when
    // bezugDes holds. Leistungsende goes through datumswert, so a single date stores NULL.
    const bool befreit = k.steuer == Steuerbehandlung::Steuerfrei;
    return {k.adressenID, k.zahlungsbedingungID, k.zahlungsartID, speichertext(k.bemerkung),
            int(k.fahrtkosten), int(k.tagespauschale), int(Steuerbehandlungen::mitMwSt(k.steuer)), int(k.gutschrift),
            static_cast<int>(k.steuer), befreit ? QVariant(k.befreiungsgrund) : QVariant(QMetaType::fromType<int>()),
            datumswert(k.leistungsende),
            bezugDes(k) ? QVariant(k.bezug->nummer) : QVariant(QMetaType::fromType<int>()),
            bezugDes(k) ? QVariant(k.bezug->jahr) : QVariant(QMetaType::fromType<int>())};
}

const QStringList& kopfSpalten()
{
    // Built once on first call as a function-local static. These 13 names are what both the insert
    // and the update set, matched value for value against kopfWerte.
    static const QStringList spalten{QStringLiteral("AdressenID"), QStringLiteral("ZahlungsbedingungID"),
                                     QStringLiteral("ZahlungsartID"), QStringLiteral("Bemerkung"),
                                     QStringLiteral("FahrtkostenJN"), QStringLiteral("TagespauschaleJN"),
                                     QStringLiteral("MwStJN"), QStringLiteral("GutschriftJN"),
                                     QStringLiteral("Steuerbehandlung"), QStringLiteral("Befreiungsgrund"),
                                     QStringLiteral("Leistungsende"), QStringLiteral("BezugRechnungsNr"),
                                     QStringLiteral("BezugRechnungsJahr")};
    return spalten;
}

// Refuses a treatment the customer or Mandant lacks the data for; inside the
// caller's transaction, before anything is written.
void steuerPruefen(Datenbank& db, const Rechnungskopf& kopf, qint32 kundenNr)
{
    // A non-empty text from Steuerregeln::Pruefen is the refusal and becomes the exception's
    // message; an empty one means accepted.
    if (const QString fehler = Steuerregeln::Pruefen(db, kopf.steuer, kundenNr, kopf.adressenID); !fehler.isEmpty())
        throw SteuerbehandlungAbgelehnt(fehler);
}

// Draws the next invoice number and stores the header with status 10 and the
// VAT rate in force at `jetzt`; inside the caller's transaction.
Rechnungsschluessel kopfEinfuegen(Datenbank& db, const Rechnungskopf& eingabe, const QDateTime& jetzt,
                                  const QString& anwender)
{
    // All checks run before NaechsteNummer, so a refused header throws before any number is drawn.
    // A header without a begin gets the date of jetzt as its service begin.
    const Rechnungskopf kopf = leistungszeitGeprueft(eingabe, jetzt.date());
    bezugPruefen(db, kopf, kopf.kundenNr);
    steuerPruefen(db, kopf, kopf.kundenNr);
    // The key's year is the year of jetzt, and its number is drawn from kNummernkreis inside this
    // transaction.
    const Rechnungsschluessel rechnung{NaechsteNummer(db, kNummernkreis, 1), static_cast<qint16>(jetzt.date().year())};
    Werte werte = kopfWerte(kopf);
    // Appends the values for the nine extra columns listed below, in the same order. These are the
    // key, the customer, the month of jetzt, the VAT rate valid on that date as raw units, status
    // Erfasst, the creation date as ISO text, the user and the service begin.
    werte << rechnung.nummer << rechnung.jahr << kopf.kundenNr << jetzt.date().month()
          << einheiten(MwStSatzAm(db, jetzt.date()).einheiten()) << Verarbeitungsstatus::Erfasst
          << jetzt.date().toString(Qt::ISODate) << anwender
          << datumswert(kopf.leistungsbeginn);
    const QStringList spalten = kopfSpalten()
                                + QStringList{QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr"),
                                              QStringLiteral("KundenNr"), QStringLiteral("Monat"), QStringLiteral("MwStSatz"),
                                              QStringLiteral("Verarbeitungsstatus"), QStringLiteral("DatumAnlage"),
                                              QStringLiteral("Anwender"), QStringLiteral("Leistungsbeginn")};
    // One "?" per column, 22 in all, so the placeholder count always follows the column list.
    QStringList platzhalter;
    for (qsizetype i = 0; i < spalten.size(); ++i)
        platzhalter << QStringLiteral("?");
    db.ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (%1) VALUES (%2)")
                      .arg(spalten.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", "))),
                  werte);
    return rechnung;
}

// Inserts the positions after the highest stored number; inside the caller's transaction.
Batchergebnis positionenAnfuegen(Datenbank& db, const Rechnungsschluessel& rechnung,
                                 const QList<Rechnungsposition>& positionen)
{
    // MAX is NULL while the invoice has no positions, so numbering then starts at 1; with
    // positions 1 to 3 stored it starts at 4.
    const QVariant hoechste = db.wert(
        QStringLiteral("SELECT MAX(Position) FROM RechnungsPositionen WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        schluesselWerte(rechnung));
    Batchergebnis ergebnis{rechnung, (hoechste.isNull() ? 0 : hoechste.toInt()) + 1};
    // Each position is copied by value so its number can be overwritten, which means the numbers
    // passed in are ignored. For example, a start of 4 and two positions gives them 4 and 5, and
    // the result holds 6.
    for (Rechnungsposition position : positionen) {
        position.position = ergebnis.naechstePosition++;
        positionSchreiben(db, rechnung, position);
    }
    return ergebnis;
}

} // namespace

// The text for the user; what() returns only a short fixed string.
QString RechnungNichtVeraenderbar::meldung()
{
    return QStringLiteral("Sie dürfen die Rechnung nicht verändern, da sie bereits gedruckt wurde!");
}

namespace Rechnungsbestand {

// Lists the customer's non-credit-note invoices with a status from Gedruckt up to but excluding
// Storniert, newest creation date first, with year and number breaking ties. For each row it also
// reads the gross sum through RechnungssummenLesen on the same connection.
QList<Bezugsrechnung> GutschriftBezuegeLesen(qint32 kundenNr)
{
    Datenbank db;
    Recordset satz = Recordset::sql(
        db,
        QStringLiteral("SELECT RechnungsNr, RechnungsJahr, DatumAnlage FROM RechnungsKopf "
                       "WHERE KundenNr = ? AND GutschriftJN = 0 AND Verarbeitungsstatus >= ? AND Verarbeitungsstatus < ? "
                       "ORDER BY DatumAnlage DESC, RechnungsJahr DESC, RechnungsNr DESC"),
        {kundenNr, Verarbeitungsstatus::Gedruckt, Verarbeitungsstatus::Storniert});
    QList<Bezugsrechnung> rechnungen;
    for (; !satz.istEof(); satz.geheZuNaechstem()) {
        const Rechnungsschluessel rechnung{satz.zahl(QStringLiteral("RechnungsNr")),
                                           static_cast<qint16>(satz.zahl(QStringLiteral("RechnungsJahr")))};
        rechnungen << Bezugsrechnung{rechnung, satz.datum(QStringLiteral("DatumAnlage")),
                                     RechnungssummenLesen(db, rechnung, Fahrtkosten::WiePapier).brutto};
    }
    return rechnungen;
}

// Joins the credit note's header to the header its reference columns point at. No row, and so
// nullopt, comes back when the key is no credit note, when its reference columns are NULL or when
// the referenced header is missing. The gross amount is left default-constructed.
std::optional<Bezugsrechnung> BezugLesen(Datenbank& db, const Rechnungsschluessel& gutschrift)
{
    const Recordset satz = Recordset::sql(
        db,
        QStringLiteral("SELECT b.RechnungsNr, b.RechnungsJahr, b.DatumAnlage FROM RechnungsKopf g "
                       "JOIN RechnungsKopf b ON b.RechnungsNr = g.BezugRechnungsNr AND b.RechnungsJahr = g.BezugRechnungsJahr "
                       "WHERE g.RechnungsNr = ? AND g.RechnungsJahr = ? AND g.GutschriftJN <> 0"),
        schluesselWerte(gutschrift));
    if (satz.istLeer())
        return std::nullopt;
    return Bezugsrechnung{{satz.zahl(QStringLiteral("RechnungsNr")),
                           static_cast<qint16>(satz.zahl(QStringLiteral("RechnungsJahr")))},
                          satz.datum(QStringLiteral("DatumAnlage")),
                          {}};
}

// The date is written as day.month.year with two-digit day and month.
QString Bezugstext(const Bezugsrechnung& bezug)
{
    return QStringLiteral("Gutschrift zu Rechnung %1 vom %2")
        .arg(bezug.rechnung.text(), bezug.datum.toString(QStringLiteral("dd.MM.yyyy")));
}

std::optional<int> StatusLesen(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    // A null value from db.wert gives nullopt; any other value is converted with toInt.
    const QVariant status = db.wert(
        QStringLiteral("SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        schluesselWerte(rechnung));
    if (status.isNull())
        return std::nullopt;
    return status.toInt();
}

Zahlweise ZahlweiseLesen(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    // The join yields nothing when the header's payment type has no row, and that null falls back
    // to Ueberweisung; otherwise the stored number goes through Zahlweisen::ausZahl.
    const QVariant zahlweise = db.wert(QStringLiteral("SELECT z.Zahlweise FROM RechnungsKopf k JOIN Zahlungsarten z "
                                                      "ON z.ZahlungsartID = k.ZahlungsartID WHERE k.RechnungsNr = ? AND k.RechnungsJahr = ?"),
                                       schluesselWerte(rechnung));
    return zahlweise.isNull() ? Zahlweise::Ueberweisung : Zahlweisen::ausZahl(zahlweise.toInt());
}

void VeraenderbarPruefen(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    // A missing header throws DatenFehler KeinAktuellerDatensatz, not RechnungNichtVeraenderbar. A
    // change is allowed only when Veraenderbar accepts the status and GebuchtJN is unset.
    const Recordset kopf = Recordset::sql(
        db,
        QStringLiteral("SELECT Verarbeitungsstatus, GebuchtJN FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        schluesselWerte(rechnung));
    if (kopf.istLeer())
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz, QStringLiteral("RechnungsKopf"));
    if (!Verarbeitungsstatus::Veraenderbar(kopf.zahl(QStringLiteral("Verarbeitungsstatus")))
        || kopf.jn(QStringLiteral("GebuchtJN")))
        throw RechnungNichtVeraenderbar();
}

Rechnungsschluessel RechnungAnlegen(const Rechnungskopf& kopf, const Rechnungsposition& erstePosition,
                                    const QDateTime& jetzt, const QString& anwender)
{
    // The header and the first position share one transaction. The first position keeps the number
    // it carries, unlike in the batch paths, and goes through positionSchreiben.
    Datenbank db;
    Transaktion transaktion(db);
    const Rechnungsschluessel rechnung = kopfEinfuegen(db, kopf, jetzt, anwender);
    positionSchreiben(db, rechnung, erstePosition);
    // The log entry is written in the same transaction, so it is confirmed together with the rows.
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::NummerGezogen, rechnung);
    transaktion.bestaetigen();
    return rechnung;
}

Batchergebnis PositionenAnlegen(const Rechnungsschluessel& rechnung, const QList<Rechnungsposition>& positionen)
{
    Datenbank db;
    Transaktion transaktion(db);
    // Checks changeability first, so a printed or booked invoice throws before MAX(Position) is
    // read.
    VeraenderbarPruefen(db, rechnung);
    const Batchergebnis ergebnis = positionenAnfuegen(db, rechnung, positionen);
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::EntwurfGeaendert, rechnung);
    transaktion.bestaetigen();
    return ergebnis;
}

Batchergebnis RechnungMitPositionenAnlegen(const Rechnungskopf& kopf, const QList<Rechnungsposition>& positionen,
                                           const QDateTime& jetzt, const QString& anwender)
{
    Datenbank db;
    Transaktion transaktion(db);
    // kopfEinfuegen runs first as the argument, so the positions of the new invoice start at 1.
    const Batchergebnis ergebnis = positionenAnfuegen(db, kopfEinfuegen(db, kopf, jetzt, anwender), positionen);
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::NummerGezogen, ergebnis.rechnung);
    transaktion.bestaetigen();
    return ergebnis;
}

void RechnungAendern(const Rechnungsschluessel& rechnung, const Rechnungskopf& eingabe, const QDate& heute,
                     const QString& anwender)
{
    Datenbank db;
    Transaktion transaktion(db);
    VeraenderbarPruefen(db, rechnung);
    // The stored begin is the fallback when the input gives none, and leistungszeitGeprueft then
    // compares the end against it.
    const QDate gespeicherterBeginn = Speicherformat::zuDatum(db.wert(
        QStringLiteral("SELECT Leistungsbeginn FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        schluesselWerte(rechnung)));
    const Rechnungskopf kopf = leistungszeitGeprueft(eingabe, gespeicherterBeginn);
    // The stored customer counts: KundenNr never changes here.
    const qint32 kundenNr =
        db.wert(QStringLiteral("SELECT KundenNr FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                schluesselWerte(rechnung))
            .toInt();
    // A reference stored before is kept even when its invoice was cancelled
    // since; only a new one must be creditable.
    const std::optional<Bezugsrechnung> bisher = BezugLesen(db, rechnung);
    // The check runs when no reference was stored or the input names a different one. When the
    // input names none, bezugPruefen returns at once.
    if (!bisher || kopf.bezug != std::optional(bisher->rechnung))
        bezugPruefen(db, kopf, kundenNr);
    steuerPruefen(db, kopf, kundenNr);
    Werte werte = kopfWerte(kopf);
    // These five values fill the placeholders after the kopfSpalten assignments: begin, change
    // date, user, then the key for WHERE.
    werte << datumswert(kopf.leistungsbeginn) << heute.toString(Qt::ISODate) << anwender << rechnung.nummer << rechnung.jahr;
    QStringList zuweisungen;
    for (const QString& spalte : kopfSpalten())
        zuweisungen << spalte + QStringLiteral(" = ?");
    // COALESCE keeps the stored begin when the bound begin is NULL. After leistungszeitGeprueft,
    // that happens only when both the input begin and the stored begin were invalid.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET %1, Leistungsbeginn = COALESCE(?, Leistungsbeginn), "
                                 "DatumAenderung = ?, Anwender = ? WHERE RechnungsNr = ? AND RechnungsJahr = ?")
                      .arg(zuweisungen.join(QStringLiteral(", "))),
                  werte);
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::EntwurfGeaendert, rechnung);
    transaktion.bestaetigen();
}

std::optional<Leistungszeit> LeistungszeitLesen(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    // Reads both dates in one query; no row gives nullopt.
    const Recordset kopf = Recordset::sql(
        db, QStringLiteral("SELECT Leistungsbeginn, Leistungsende FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        schluesselWerte(rechnung));
    if (kopf.istLeer())
        return std::nullopt;
    return Leistungszeit{kopf.datum(QStringLiteral("Leistungsbeginn")), kopf.datum(QStringLiteral("Leistungsende"))};
}

void RechnungspositionSpeichern(const Rechnungsschluessel& rechnung, const Rechnungsposition& position)
{
    Datenbank db;
    Transaktion transaktion(db);
    VeraenderbarPruefen(db, rechnung);
    // Upserts by the position's own number: an existing number is overwritten and a new one is
    // added, without renumbering.
    positionSchreiben(db, rechnung, position);
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::EntwurfGeaendert, rechnung);
    transaktion.bestaetigen();
}

bool RechnungspositionLoeschen(const Rechnungsschluessel& rechnung, qint32 position)
{
    Datenbank db;
    Transaktion transaktion(db);
    VeraenderbarPruefen(db, rechnung);
    const int geloescht = db.ausfuehren(
        QStringLiteral("DELETE FROM RechnungsPositionen WHERE RechnungsNr = ? AND RechnungsJahr = ? AND Position = ?"),
        {rechnung.nummer, rechnung.jahr, position});
    // Deleting nothing returns false before the log entry and without bestaetigen, so the
    // transaction is left unconfirmed.
    if (geloescht == 0)
        return false;
    // Closes the gap, e.g. deleting 2 of 1, 2, 3 leaves 1 and 3, which become 1 and 2.
    RechnungspositionenNummerieren(db, rechnung);
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::EntwurfGeaendert, rechnung);
    transaktion.bestaetigen();
    return true;
}

bool RechnungspositionenNummerieren(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    // The numbers come back as strings from ersteSpalte and are converted with toInt when bound.
    const QList<QString> nummern = db.ersteSpalte(
        QStringLiteral("SELECT Position FROM RechnungsPositionen WHERE RechnungsNr = ? AND RechnungsJahr = ? "
                       "ORDER BY Position"),
        schluesselWerte(rechnung));
    if (nummern.isEmpty())
        return false;
    // Negative numbers first, so that no step meets a number still in use.
    const QString setzen = QStringLiteral(
        "UPDATE RechnungsPositionen SET Position = ? WHERE RechnungsNr = ? AND RechnungsJahr = ? AND Position = ?");
    // For stored numbers 1, 3, 7 this pass gives -1, -2, -3 and the next gives 1, 2, 3.
    for (int i = 0; i < nummern.size(); ++i)
        db.ausfuehren(setzen, {-(i + 1), rechnung.nummer, rechnung.jahr, nummern.at(i).toInt()});
    for (int i = 0; i < nummern.size(); ++i)
        db.ausfuehren(setzen, {i + 1, rechnung.nummer, rechnung.jahr, -(i + 1)});
    return true;
}

void FahrkostenSpeichern(const Rechnungsschluessel& rechnung, const Fahrkostenangaben& f)
{
    Datenbank db;
    Transaktion transaktion(db);
    VeraenderbarPruefen(db, rechnung);
    // Null texts are stored as "". The single Fahrkosten row is keyed by the invoice alone and is
    // updated first, then inserted only when no row changed.
    const Werte werte{f.anzahlFahrten, einheiten(f.kilometerbetrag.einheiten()), einheiten(f.kilometer.einheiten()),
                      speichertext(f.positionstext), speichertext(f.tag), speichertext(f.monat),
                      rechnung.nummer, rechnung.jahr};
    const int geaendert = db.ausfuehren(
        QStringLiteral("UPDATE Fahrkosten SET AnzahlFahrten = ?, Kilometerbetrag = ?, GefahreneKilometer = ?, "
                       "Positionstext = ?, Tag = ?, Monat = ? WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        werte);
    if (geaendert == 0)
        db.ausfuehren(QStringLiteral("INSERT INTO Fahrkosten (AnzahlFahrten, Kilometerbetrag, GefahreneKilometer, "
                                     "Positionstext, Tag, Monat, RechnungsNr, RechnungsJahr) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      werte);
    // Set even when the row already existed, so the flag follows every save.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET FahrtkostenJN = 1 WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                  schluesselWerte(rechnung));
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::EntwurfGeaendert, rechnung);
    transaktion.bestaetigen();
}

void KopfFusstextSpeichern(const Rechnungsschluessel& rechnung, const QString& kopftext, const QString& fusstext)
{
    Datenbank db;
    Transaktion transaktion(db);
    VeraenderbarPruefen(db, rechnung);
    // Both texts are written together, so saving one always overwrites the other as well.
    db.ausfuehren(
        QStringLiteral("UPDATE RechnungsKopf SET Kopftext = ?, Fusstext = ? WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        {leerAlsBlank(kopftext), leerAlsBlank(fusstext), rechnung.nummer, rechnung.jahr});
    Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::EntwurfGeaendert, rechnung);
    transaktion.bestaetigen();
}

bool AlsGedrucktMarkieren(const Rechnungsschluessel& rechnung)
{
    Datenbank db;
    Transaktion transaktion(db);
    // There is no separate changeability check: the "status below Gedruckt" condition in the
    // UPDATE decides. A repeated call, or an invoice already at or past Gedruckt, changes nothing,
    // writes no log entry and returns false, while the transaction is confirmed either way.
    const int geaendert = db.ausfuehren(
        QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = ?, GedrucktJN = 1, Bemerkung = '' "
                       "WHERE RechnungsNr = ? AND RechnungsJahr = ? AND Verarbeitungsstatus < ?"),
        {Verarbeitungsstatus::Gedruckt, rechnung.nummer, rechnung.jahr, Verarbeitungsstatus::Gedruckt});
    if (geaendert > 0)
        Rechnungsprotokoll::Eintragen(db, Pruefkette::Ereignis::Gedruckt, rechnung);
    transaktion.bestaetigen();
    return geaendert > 0;
}

} // namespace Rechnungsbestand
