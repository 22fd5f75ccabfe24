/*
 * Finds keys by text and texts by key in the program's reference tables, and fills the selection
 * lists. Most members run their query inside protokolliert, which turns a DatenFehler into a
 * Logbuch row and returns a default (0, an empty text or an empty list); the others let the error
 * reach the caller. Text lookups compare faltung of the column with faltung of the argument. Each
 * call opens its own Datenbank unless a caller's connection is passed in, and alsZahl narrows the
 * numbers it reads with a range check.
 */
#include "Nachschlagen.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Festkomma.h"
#include "Logbuch.h"
#include "Recordset.h"
#include "Textordnung.h"

#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// Description and procedure name a member writes to Logbuch.
struct Protokoll {
    // UTF-8 literals, converted to QString only when an error is logged.
    const char* beschreibung;
    const char* funktionsname;
};

// Returns the default ergebnis when lesen throws a DatenFehler. The result of logging is ignored,
// and other exceptions pass through.
template <typename Ergebnis, typename Lesen>
Ergebnis protokolliert(const Protokoll& protokoll, Ergebnis ergebnis, Lesen lesen)
{
    try {
        ergebnis = lesen();
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QString::fromUtf8(protokoll.beschreibung), QString::fromUtf8(protokoll.funktionsname));
    }
    return ergebnis;
}

// The value of a column in the first row, nothing when there is no row; read
// on the caller's connection when one is given, else on one of its own.
std::optional<QVariant> ersterWert(const QString& sql, const Werte& werte, const QString& spalte, Datenbank* db = nullptr)
{
    // Declared before satz, so the connection it may hold outlives the recordset.
    std::optional<Datenbank> eigene;
    if (!db)
        db = &eigene.emplace();
    const Recordset satz = Recordset::sql(*db, sql, werte);
    // Tells "no row" apart from a row whose field is NULL.
    if (satz.istLeer())
        return std::nullopt;
    return satz.feld(spalte);
}

// The same without the row test: an empty result fails with "no current row".
QVariant ersterWertOhnePruefung(const QString& sql, const Werte& werte, const QString& spalte)
{
    Datenbank db;
    const Recordset satz = Recordset::sql(db, sql, werte);
    return satz.feld(spalte);
}

// A number read into a narrower type fails with an overflow, as a conversion would.
template <typename Zahl>
Zahl alsZahl(const QVariant& wert)
{
    // A NULL value gives 0 with ok false and passes; a non-numeric text such as "12a" fails with
    // Typfehler.
    bool ok = false;
    const qlonglong zahl = wert.toLongLong(&ok);
    if (!ok && !wert.isNull())
        throw DatenFehler::mitNummer(Fehlernummer::Typfehler);
    // 300 read as quint8, or -1 read as quint8, fails with Ueberlauf.
    if (zahl < std::numeric_limits<Zahl>::min() || zahl > std::numeric_limits<Zahl>::max())
        throw DatenFehler::mitNummer(Fehlernummer::Ueberlauf);
    return static_cast<Zahl>(zahl);
}

qint16 schluesselZuText(const QString& sql, const QString& text, const QString& schluesselspalte)
{
    // No matching row gives key 0, so 0 means "not found" to every caller.
    return alsZahl<qint16>(ersterWert(sql, {text}, schluesselspalte).value_or(0));
}

QString textZuSchluessel(const QString& sql, qint16 schluessel, const QString& textspalte, Datenbank* db)
{
    // No matching row gives an empty text.
    return ersterWert(sql, {schluessel}, textspalte, db).value_or(QVariant()).toString();
}

QStringList spaltenwerte(const QString& sql, const QString& spalte, RecordsetArt art = RecordsetArt::Snapshot)
{
    Datenbank db;
    Recordset satz = Recordset::sql(db, sql, {}, art);
    QStringList texte;
    texte.reserve(satz.anzahl());
    // An empty result returns before any row is visited.
    if (satz.istLeer())
        return texte;
    for (satz.zumAnfang(); !satz.istEof(); satz.geheZuNaechstem())
        texte << satz.text(spalte);
    return texte;
}

// The entries of a selection list; logged and empty after a data error.
QStringList protokollierteWerte(const Protokoll& protokoll, const QString& sql, const QString& spalte)
{
    return protokolliert<QStringList>(protokoll, {}, [&] { return spaltenwerte(sql, spalte); });
}

// Each place once whatever its letter case and diacritics, as
// MIN(Ort COLLATE DEUTSCH) ... GROUP BY faltung(Ort) ORDER BY faltung(Ort)
// gives it: grouped and sorted here, where each spelling is folded once,
// rather than row by row through the SQL function.
QStringList einmalJeFaltung(const QStringList& schreibweisen)
{
    // Each spelling is folded into UTF-8 bytes exactly once.
    std::vector<std::string> gefaltet(static_cast<size_t>(schreibweisen.size()));
    for (qsizetype i = 0; i < schreibweisen.size(); ++i)
        Textordnung::gefaltetUtf8(schreibweisen.at(i), gefaltet[static_cast<size_t>(i)]);

    // Sorted as small records whose first eight bytes, read as a number,
    // decide most comparisons; equal ones fall back to all the bytes.
    struct Ort {
        // The first eight folded bytes, high byte first, padded with zeros; "ab" gives
        // 0x6162000000000000.
        quint64 anfang;
        const std::string* gefaltet;
        qsizetype stelle;
    };
    std::vector<Ort> orte;
    orte.reserve(gefaltet.size());
    for (size_t i = 0; i < gefaltet.size(); ++i) {
        quint64 anfang = 0;
        for (size_t j = 0; j < 8; ++j)
            anfang = (anfang << 8) | (j < gefaltet[i].size() ? static_cast<unsigned char>(gefaltet[i][j]) : 0U);
        orte.push_back({anfang, &gefaltet[i], static_cast<qsizetype>(i)});
    }
    std::sort(orte.begin(), orte.end(), [](const Ort& a, const Ort& b) {
        return a.anfang != b.anfang ? a.anfang < b.anfang : *a.gefaltet < *b.gefaltet;
    });

    QStringList ergebnis;
    ergebnis.reserve(schreibweisen.size());
    for (auto gruppe = orte.cbegin(); gruppe != orte.cend();) {
        // After the sort, equal folded texts lie next to each other, so a group runs up to the
        // first differing one.
        const auto ende = std::find_if(gruppe + 1, orte.cend(), [&](const Ort& ort) { return *ort.gefaltet != *gruppe->gefaltet; });
        qsizetype erste = gruppe->stelle;
        // Of several spellings, the one that sorts lowest by Textordnung::vergleichen is kept; on
        // a tie the earlier one stays, because only a result below 0 replaces it. A group with one
        // member skips the UTF-8 conversion.
        if (ende - gruppe > 1) {
            QByteArray ersteUtf8 = schreibweisen.at(erste).toUtf8();
            for (auto ort = gruppe + 1; ort != ende; ++ort) {
                QByteArray utf8 = schreibweisen.at(ort->stelle).toUtf8();
                if (Textordnung::vergleichen({utf8.constData(), static_cast<size_t>(utf8.size())},
                                             {ersteUtf8.constData(), static_cast<size_t>(ersteUtf8.size())})
                    < 0) {
                    erste = ort->stelle;
                    ersteUtf8 = std::move(utf8);
                }
            }
        }
        // One spelling per group, in the order of the folded text.
        ergebnis << schreibweisen.at(erste);
        gruppe = ende;
    }
    return ergebnis;
}

} // namespace

// Finders by text.

qint16 FindeAnredeID(const QString& anrede)
{
    // Returns 0 when there is no match or on a data error.
    return protokolliert<qint16>({"Fehler beim ermitteln der AnredeID.", "FindeAnredeID"}, 0, [&] {
        return schluesselZuText(QStringLiteral("SELECT * FROM Anreden WHERE faltung(Anrede) = faltung(?)"), anrede,
                                QStringLiteral("AnredeID"));
    });
}

qint16 FindeKfzTypID(const QString& typ)
{
    return protokolliert<qint16>({"Fehler beim Ermitteln der KfzTypID.", "FindeKfzTypID"}, 0, [&] {
        return schluesselZuText(QStringLiteral("SELECT * FROM Kfztypen WHERE faltung(Typ) = faltung(?)"), typ,
                                QStringLiteral("KfzTypID"));
    });
}

qint16 FindeKfzHerstellerID(const QString& hersteller)
{
    return protokolliert<qint16>({"Fehler beim Ermitteln der KfzHerstellerID.", "FindeKfzHerstellerID"}, 0, [&] {
        return schluesselZuText(QStringLiteral("SELECT * FROM KfzHersteller WHERE faltung(Hersteller) = faltung(?)"),
                                hersteller, QStringLiteral("KfzHerstellerID"));
    });
}

qint16 FindeWartungsID(const QString& wartung)
{
    // Wraps WartungsIDLesen so that its errors are logged and give 0.
    return protokolliert<qint16>({"Fehler beim Ermitteln der WartungsID.", "FindeWartungsID"}, 0,
                                 [&] { return WartungsIDLesen(wartung); });
}

qint16 WartungsIDLesen(const QString& wartung)
{
    // Not wrapped, so a data error reaches the caller; no match gives 0.
    return schluesselZuText(QStringLiteral("SELECT * FROM Wartung WHERE faltung(Wartung) = faltung(?)"), wartung,
                            QStringLiteral("WartungsID"));
}

qint16 FindeZahlungsArtID(const QString& zahlungsart)
{
    return protokolliert<qint16>({"Keine Zahlungsarttext konnte Übergeben werden", "FindeZahlungsArtID"}, 0, [&] {
        // An empty text is refused as an invalid call, which is logged, and 0 is returned.
        if (zahlungsart.isEmpty())
            throw DatenFehler::mitNummer(Fehlernummer::UngueltigerAufruf);
        return schluesselZuText(QStringLiteral("SELECT * FROM Zahlungsarten WHERE faltung(Zahlungsart) = faltung(?)"),
                                zahlungsart, QStringLiteral("ZahlungsartID"));
    });
}

qint16 FindeZahlungsbedingungID(const QString& zahlungsbedingung)
{
    // Not wrapped, so a data error reaches the caller; no match gives 0.
    return schluesselZuText(QStringLiteral("SELECT * FROM Zahlungsbedingungen WHERE faltung(Zahlungsbedingung) = faltung(?)"),
                            zahlungsbedingung, QStringLiteral("ZahlungsbedingungID"));
}

quint8 FindeBranchenID(const QString& bezeichnung)
{
    // No matching row throws to the caller, and a key above 255 fails with Ueberlauf.
    return alsZahl<quint8>(ersterWertOhnePruefung(QStringLiteral("SELECT * FROM Branchen WHERE faltung(Bezeichnung) = faltung(?)"),
                                                  {bezeichnung}, QStringLiteral("BranchenID")));
}

qint16 FindeErloeskontoID(qint32 erloeskonto)
{
    // No matching row throws to the caller.
    return alsZahl<qint16>(ersterWertOhnePruefung(QStringLiteral("SELECT * FROM ErloesKonten WHERE Erloeskonto = ?"),
                                                  {erloeskonto}, QStringLiteral("ErloeskontoID")));
}

QString FindePLZ(const QString& ort)
{
    return protokolliert<QString>({"Fehler beim Ermitteln der PLZ.", "FindePLZ"}, {}, [&] {
        // A place with several postal codes gives the code of the first row the query returns.
        return ersterWert(QStringLiteral("SELECT * FROM qryPLZOrt WHERE faltung(Ort) = faltung(?)"), {ort}, QStringLiteral("PLZ"))
            .value_or(QVariant())
            .toString();
    });
}

QString FindeOrt(const QString& plz)
{
    return protokolliert<QString>({"Fehler beim Ermitteln der PLZ.", "FindeOrt"}, {}, [&] {
        return ersterWert(QStringLiteral("SELECT * FROM qryPLZOrt WHERE faltung(PLZ) = faltung(?)"), {plz}, QStringLiteral("Ort"))
            .value_or(QVariant())
            .toString();
    });
}

QString FindeVorwahl(const QString& plz)
{
    return protokolliert<QString>({"Fehler beim Ermitteln der Vorwahl.", "FindeVorwahl"}, {}, [&] {
        const QString vorwahl = ersterWert(QStringLiteral("SELECT * FROM qryPLZOrt WHERE faltung(PLZ) = faltung(?)"), {plz},
                                           QStringLiteral("Vorwahl"))
                                    .value_or(QVariant())
                                    .toString();
        // "030" becomes "030/"; an empty dialling code stays empty, with no slash.
        return vorwahl.isEmpty() ? QString() : vorwahl + QLatin1Char('/');
    });
}

// Finders by key.

QString FindeAnredeText(qint16 anredeID, Datenbank* db)
{
    // Passing db reuses the caller's connection; nullptr opens a new one.
    return protokolliert<QString>({"Fehler beim ermitteln der AnredeID.", "FindeAnredeID"}, {}, [&] {
        return textZuSchluessel(QStringLiteral("SELECT * FROM Anreden WHERE AnredeID = ?"), anredeID, QStringLiteral("Anrede"), db);
    });
}

QString FindeKfzTypText(qint16 kfzTypID)
{
    return protokolliert<QString>({"Fehler beim Ermitteln des KfzTyp Textes.", "FindeKfzTypText"}, {}, [&] {
        return textZuSchluessel(QStringLiteral("SELECT * FROM Kfztypen WHERE KfzTypID = ?"), kfzTypID, QStringLiteral("Typ"), nullptr);
    });
}

QString FindeKfzHerstellerText(qint16 kfzHerstellerID)
{
    return protokolliert<QString>({"Fehler beim Ermitteln des KfzHersteller Textes.", "FindeKfzHerstellerText"}, {}, [&] {
        return textZuSchluessel(QStringLiteral("SELECT * FROM KfzHersteller WHERE KfzHerstellerID = ?"), kfzHerstellerID,
                                QStringLiteral("Hersteller"), nullptr);
    });
}

QString FindeWartungsText(qint16 wartungsID)
{
    return protokolliert<QString>({"Fehler beim Ermitteln des Wartungstextes.", "FindeWartungsText"}, {}, [&] {
        return textZuSchluessel(QStringLiteral("SELECT * FROM Wartung WHERE WartungsID = ?"), wartungsID,
                                QStringLiteral("Wartung"), nullptr);
    });
}

QString FindeZahlungsartText(qint16 zahlungsartID, Datenbank* db)
{
    return protokolliert<QString>({"Keine ZahlungsartID konnte Übergeben werden", "FindeZahlungsartID"}, {}, [&] {
        // Key 0 is refused as an invalid call, logged, and an empty text is returned.
        if (zahlungsartID == 0)
            throw DatenFehler::mitNummer(Fehlernummer::UngueltigerAufruf);
        return textZuSchluessel(QStringLiteral("SELECT * FROM Zahlungsarten WHERE ZahlungsartID = ?"), zahlungsartID,
                                QStringLiteral("Zahlungsart"), db);
    });
}

QString FindeZahlungsbedingungText(qint16 zahlungsbedingungID, Datenbank* db)
{
    return protokolliert<QString>({"Keine ZahlungsbedingungID konnte Übergeben werden", "FindeZahlungsbedingungID"}, {}, [&] {
        if (zahlungsbedingungID == 0)
            throw DatenFehler::mitNummer(Fehlernummer::UngueltigerAufruf);
        return textZuSchluessel(QStringLiteral("SELECT * FROM Zahlungsbedingungen WHERE ZahlungsbedingungID = ?"),
                                zahlungsbedingungID, QStringLiteral("Zahlungsbedingung"), db);
    });
}

qint32 FindeErloeskonto(qint16 erloeskontoID)
{
    return protokolliert<qint32>(
        {"Fehler beim ermitteln der ErloeskontenID. Übergabe der KundenNr und Klasse", "FindeSchulKlassenText"}, 0, [&] {
            // An unknown key throws inside the wrapper, so it is logged and the result is 0.
            return alsZahl<qint32>(ersterWertOhnePruefung(QStringLiteral("SELECT * FROM ErloesKonten WHERE ErloeskontoID = ?"),
                                                          {erloeskontoID}, QStringLiteral("Erloeskonto")));
        });
}

std::optional<QString> FindeMandantName(qint16 adressenID)
{
    // Not wrapped. nullopt means no address exists; a NULL name gives an empty text instead.
    const std::optional<QVariant> name =
        ersterWert(QStringLiteral("SELECT Name, AdressenID FROM Adressen WHERE AdressenID = ?"), {adressenID}, QStringLiteral("Name"));
    if (!name)
        return std::nullopt;
    return name->toString();
}

qint16 FindeMandantID(const QString& name)
{
    return protokolliert<qint16>({"Fehler beim ermitteln der MandantID.", "FindeMandantID"}, 0, [&] {
        // Compares Name exactly, without faltung, so the letter case must match.
        return schluesselZuText(QStringLiteral("SELECT AdressenID FROM Adressen WHERE Name = ?"), name,
                                QStringLiteral("AdressenID"));
    });
}

// Entries of the selection lists.

QStringList AnredenListe()
{
    // The entries come in whatever order the query returns them.
    return protokollierteWerte({"Fehler beim ermitteln der Anredetexte.", "AnredenAnzeigen"},
                               QStringLiteral("SELECT * FROM Anreden"), QStringLiteral("Anrede"));
}

QStringList KfzHerstellerListe()
{
    return protokollierteWerte({"Fehler beim Ermitteln der KfzHersteller.", "KfzHerstellerAnzeigen"},
                               QStringLiteral("SELECT * FROM KfzHersteller"), QStringLiteral("Hersteller"));
}

QStringList KfzTypenListe()
{
    return protokollierteWerte({"Fehler beim Ermitteln der Kfztypen.", "KfzTypenAnzeigen"},
                               QStringLiteral("SELECT * FROM Kfztypen"), QStringLiteral("Typ"));
}

QStringList ZahlungsartenListe()
{
    // The entries are sorted in German order by the COLLATE DEUTSCH clause.
    return spaltenwerte(QStringLiteral("SELECT * FROM Zahlungsarten ORDER BY Zahlungsart COLLATE DEUTSCH"),
                        QStringLiteral("Zahlungsart"));
}

QStringList ZahlungsbedingungenListe()
{
    // Not wrapped, so data errors reach the caller.
    return spaltenwerte(QStringLiteral("SELECT * FROM Zahlungsbedingungen"), QStringLiteral("Zahlungsbedingung"));
}

QStringList WartungenListe()
{
    return spaltenwerte(QStringLiteral("SELECT * FROM Wartung"), QStringLiteral("Wartung"));
}

QStringList MandantenListe()
{
    // The keys are returned as text.
    return spaltenwerte(QStringLiteral("SELECT AdressenID FROM Adressen"), QStringLiteral("AdressenID"));
}

QList<Mandantenname> MandantenNamenListe()
{
    Datenbank db;
    // Not wrapped; a key outside the qint16 range fails with Ueberlauf.
    Recordset satz = Recordset::sql(db, QStringLiteral("SELECT Name, AdressenID FROM Adressen"));
    QList<Mandantenname> mandanten;
    if (satz.istLeer())
        return mandanten;
    for (satz.zumAnfang(); !satz.istEof(); satz.geheZuNaechstem())
        mandanten << Mandantenname{alsZahl<qint16>(satz.feld(QStringLiteral("AdressenID"))),
                                   satz.text(QStringLiteral("Name"))};
    return mandanten;
}

QStringList KundenListe()
{
    return spaltenwerte(QStringLiteral("SELECT * FROM qryKundenAnzeigen"), QStringLiteral("KundenNr"));
}

QStringList AnwenderListe()
{
    const QStringList namen =
        spaltenwerte(QStringLiteral("SELECT Anwender FROM Anwender ORDER BY Anwender COLLATE DEUTSCH"), QStringLiteral("Anwender"));
    // An empty user table is reported as an error to the caller instead of as an empty list.
    if (namen.isEmpty())
        throw DatenFehler::mitNummer(Fehlernummer::UngueltigerAufruf);
    return namen;
}

QStringList LaenderListe()
{
    return spaltenwerte(QStringLiteral("SELECT * FROM Laender"), QStringLiteral("Laendercode"), RecordsetArt::Dynaset);
}

QStringList ErloeskontenListe()
{
    return spaltenwerte(QStringLiteral("SELECT * FROM Erloeskonten"), QStringLiteral("Erloeskonto"));
}

QStringList MwStListe()
{
    // Rates are kept in hundredths of a percent and shown as "16" or "19,5".
    Datenbank db;
    Recordset satz = Recordset::sql(db, QStringLiteral("SELECT MwSt FROM MwSt"));
    QStringList saetze;
    for (satz.zumAnfang(); !satz.istEof(); satz.geheZuNaechstem())
        saetze << satz.prozent(QStringLiteral("MwSt")).textKurz();
    return saetze;
}

QStringList BLZListe()
{
    // GROUP BY lists each bank code once, in ascending order.
    return protokollierteWerte({"Fehler beim BLZ Anzeigen", "modFunktion.BLZAnzeigen"},
                               QStringLiteral("SELECT BLZ FROM BLZ GROUP BY BLZ ORDER BY BLZ"), QStringLiteral("BLZ"));
}

QStringList PLZListe()
{
    return protokollierteWerte({"Fehler beim Anzeigen der Postleitzahlenliste.", "modFunktionen.PLZAnzeigen"},
                               QStringLiteral("SELECT PLZ FROM PLZ GROUP BY PLZ ORDER BY PLZ"), QStringLiteral("PLZ"));
}

QString FindeBankname(const QString& blz)
{
    return protokolliert<QString>({"Fehler beim BLZ Anzeigen", "modFunktion.BLZAnzeigen"}, {}, [&] {
        // A code is a number; any other text names no bank.
        bool zahl = false;
        // "12030000 " converts because the blanks are trimmed, but "1203 0000" does not, so no
        // query runs.
        const qlonglong code = blz.trimmed().toLongLong(&zahl);
        const std::optional<QVariant> name =
            zahl ? ersterWert(QStringLiteral("SELECT * FROM BLZ WHERE BLZ = ? ORDER BY BLZID"), {code}, QStringLiteral("Name"))
                 : std::nullopt;
        // Throwing here gets the missing bank logged, and the caller then receives an empty text.
        if (!name)
            throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz);
        return name->toString();
    });
}

PostleitzahlenUndOrte PLZOrteListe()
{
    // One connection serves both queries. This function is not wrapped, so data errors reach the
    // caller.
    Datenbank db;
    PostleitzahlenUndOrte listen;
    listen.postleitzahlen = db.ersteSpalte(QStringLiteral("SELECT PLZ FROM PLZ GROUP BY PLZ ORDER BY PLZ"));
    // Each place once whatever its letter case, in German order.
    listen.orte = einmalJeFaltung(db.ersteSpalte(QStringLiteral("SELECT DISTINCT Ort FROM PLZ")));
    return listen;
}
