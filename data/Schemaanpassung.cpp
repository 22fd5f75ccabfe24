#include "Schemaanpassung.h"

#include "DatenFehler.h"
#include "Datenbank.h"
#include "Dialekt.h"
#include "Pruefkette.h"
#include "Textordnung.h"
#include "Transaktion.h"
#include "Speicherformat.h"
#include "Steuerbehandlung.h"
#include "Uhr.h"
#include "Zahlweise.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

Schemaanpassung::Sollquelle& sollquelle()
{
    static Schemaanpassung::Sollquelle quelle;
    return quelle;
}

const QString kVorlage = QStringLiteral("vorlage");

// A column as PRAGMA table_info describes it.
struct Spalte {
    QString name;
    QString typ;
};

QList<Spalte> spaltenVon(Datenbank& db, const QString& schema, const QString& tabelle)
{
    QList<Spalte> spalten;
    QSqlQuery abfrage = db.abfragen(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, Bezeichner(tabelle)));
    while (abfrage.next())
        spalten.append({abfrage.value(1).toString(), abfrage.value(2).toString()});
    return spalten;
}

const Spalte* spalteNamens(const QList<Spalte>& spalten, const QString& name)
{
    for (const Spalte& s : spalten)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Tables or indexes of a schema by name, with their CREATE statements.
QList<QPair<QString, QString>> objekte(Datenbank& db, const QString& schema, const QString& art)
{
    QList<QPair<QString, QString>> liste;
    QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = ? AND sql IS NOT NULL "
                                                   "AND name NOT LIKE 'sqlite%' ORDER BY rowid")
                                        .arg(schema),
                                    {art});
    while (abfrage.next())
        liste.append({abfrage.value(0).toString(), abfrage.value(1).toString()});
    return liste;
}

bool hatObjekt(Datenbank& db, const QString& art, const QString& name)
{
    return db.wert(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = ? AND lower(name) = lower(?)"),
                   {art, name})
               .toInt()
           > 0;
}

// The definition of one column inside a CREATE TABLE statement, as written
// ("MwStSatz INTEGER NOT NULL DEFAULT 0"); empty when not found.
QString spaltendefinition(const QString& createTable, const QString& spalte)
{
    static const QRegularExpression kommentar(QStringLiteral("--[^\n]*"));
    QString text = createTable;
    text.remove(kommentar);
    const qsizetype anfang = text.indexOf(QLatin1Char('('));
    const qsizetype ende = text.lastIndexOf(QLatin1Char(')'));
    if (anfang < 0 || ende <= anfang)
        return {};
    QStringList teile;
    QString teil;
    int tiefe = 0;
    bool inText = false;
    for (const QChar z : QStringView(text).mid(anfang + 1, ende - anfang - 1)) {
        if (z == QLatin1Char('\''))
            inText = !inText;
        else if (!inText && z == QLatin1Char('('))
            ++tiefe;
        else if (!inText && z == QLatin1Char(')'))
            --tiefe;
        if (!inText && tiefe == 0 && z == QLatin1Char(',')) {
            teile << teil.simplified();
            teil.clear();
        } else {
            teil += z;
        }
    }
    teile << teil.simplified();
    for (const QString& t : std::as_const(teile)) {
        QString name = t.section(QLatin1Char(' '), 0, 0);
        name.remove(QRegularExpression(QStringLiteral("[\"`\\[\\]]")));
        if (name.compare(spalte, Qt::CaseInsensitive) == 0)
            return t;
    }
    return {};
}

// The columns a CREATE TABLE statement defines (names only).
QList<Spalte> spaltenAusDefinition(const QString& createTable)
{
    static const QRegularExpression keinName(QStringLiteral("^(PRIMARY|UNIQUE|FOREIGN|CHECK|CONSTRAINT)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QList<Spalte> spalten;
    const qsizetype anfang = createTable.indexOf(QLatin1Char('('));
    const qsizetype ende = createTable.lastIndexOf(QLatin1Char(')'));
    if (anfang < 0 || ende <= anfang)
        return spalten;
    int tiefe = 0;
    QString teil;
    const auto aufnehmen = [&] {
        const QString name = teil.simplified().section(QLatin1Char(' '), 0, 0);
        if (!name.isEmpty() && !keinName.match(name).hasMatch())
            spalten.append({name, teil.simplified().section(QLatin1Char(' '), 1, 1)});
        teil.clear();
    };
    for (const QChar z : QStringView(createTable).mid(anfang + 1, ende - anfang - 1)) {
        if (z == QLatin1Char('('))
            ++tiefe;
        else if (z == QLatin1Char(')'))
            --tiefe;
        if (tiefe == 0 && z == QLatin1Char(','))
            aufnehmen();
        else
            teil += z;
    }
    aufnehmen();
    return spalten;
}

// Adds a missing column with its definition. A column that must be unique
// cannot be added as such: it is added plain, numbered in the order of the
// rows, and a unique index takes over the constraint.
void spalteErgaenzen(Datenbank& db, const QString& tabelle, const QString& definition)
{
    static const QRegularExpression eindeutig(QStringLiteral("\\s+(NOT\\s+NULL|UNIQUE)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString spalte = definition.section(QLatin1Char(' '), 0, 0);
    const bool unique = definition.contains(QRegularExpression(QStringLiteral("\\bUNIQUE\\b"),
                                                               QRegularExpression::CaseInsensitiveOption));
    const bool pflicht = definition.contains(QRegularExpression(QStringLiteral("\\bNOT\\s+NULL\\b"),
                                                                QRegularExpression::CaseInsensitiveOption));
    const bool vorgabe = definition.contains(QRegularExpression(QStringLiteral("\\bDEFAULT\\b"),
                                                                QRegularExpression::CaseInsensitiveOption));
    if (!unique && pflicht && !vorgabe)
        throw DatenFehler(Fehlernummer::UnbekanntesFormat,
                          QStringLiteral("Die Spalte %1.%2 kann einer vorhandenen Datei nicht hinzugefügt werden.")
                              .arg(tabelle, spalte));
    if (!unique) {
        db.ausfuehren(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2").arg(Bezeichner(tabelle), definition));
        return;
    }
    QString schlicht = definition;
    schlicht.remove(eindeutig);
    db.ausfuehren(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2").arg(Bezeichner(tabelle), schlicht));
    db.ausfuehren(QStringLiteral("UPDATE main.%1 SET %2 = rowid").arg(Bezeichner(tabelle), Bezeichner(spalte)));
    db.ausfuehren(QStringLiteral("CREATE UNIQUE INDEX main.%1 ON %2 (%3)")
                      .arg(Bezeichner(tabelle + QLatin1Char('_') + spalte), Bezeichner(tabelle), Bezeichner(spalte)));
}

// The tables, base rows and indexes of a new file, built in a temporary file
// from the schema shipped in the program and attached as "vorlage" while it
// lives (ATTACH and DETACH must happen outside a transaction).
class Vorlage
{
public:
    explicit Vorlage(Datenbank& db)
        : m_db(db)
    {
        const QString pfad = m_ordner.filePath(QStringLiteral("vorlage.db"));
        sqlite3* h = nullptr;
        bool gebaut = m_ordner.isValid() && sqlite3_open(pfad.toUtf8().constData(), &h) == SQLITE_OK && Textordnung::anmelden(h);
        for (const char* datei : {"system.sql", "tabellen.sql", "grunddaten.sql"})
            gebaut = gebaut
                     && sqlite3_exec(h, schemaDatei(QLatin1String(datei)).toUtf8().constData(), nullptr, nullptr, nullptr)
                            == SQLITE_OK;
        sqlite3_close(h);
        if (!gebaut)
            throw DatenFehler(Fehlernummer::AllgemeinerFehler,
                              QStringLiteral("Die Vorlage zum Anpassen der Datei %1 ließ sich nicht anlegen.").arg(db.pfad()));
        m_db.ausfuehren(QStringLiteral("ATTACH DATABASE ? AS %1").arg(kVorlage), {pfad});
    }
    ~Vorlage()
    {
        try {
            m_db.ausfuehren(QStringLiteral("DETACH DATABASE %1").arg(kVorlage));
        } catch (const DatenFehler&) {
            // The connection closes with the Datenbank; the template goes with its folder.
        }
    }
    Vorlage(const Vorlage&) = delete;
    Vorlage& operator=(const Vorlage&) = delete;

private:
    Datenbank& m_db;
    QTemporaryDir m_ordner;
};

bool istServerdatei(Datenbank& db)
{
    if (db.istServer())
        return db.hatTabelle(QStringLiteral("RechnungsKopf"));
    return db.wert(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND lower(name) = 'rechnungskopf'"))
               .toInt()
           > 0;
}

void versionPruefen(Datenbank& db, int version)
{
    if (version > Schemaanpassung::Version)
        throw DatenFehler(Fehlernummer::UnbekanntesFormat,
                          QStringLiteral("Die Datei %1 stammt von einer neueren Programmversion (Schema %2; dieses Programm "
                                         "kennt Schema %3). Bitte öffnen Sie sie mit der neueren Programmversion.")
                              .arg(db.pfad())
                              .arg(version)
                              .arg(Schemaanpassung::Version),
                          db.pfad());
}

// Files from before amounts were exact integers hold euros as REAL; adding
// columns would not make their amounts right, so they are refused.
void nichtZuAlt(Datenbank& db)
{
    const QList<Spalte> spalten = spaltenVon(db, QStringLiteral("main"), QStringLiteral("RechnungsPositionen"));
    const Spalte* lohn = spalteNamens(spalten, QStringLiteral("Stundenlohn"));
    if (lohn && lohn->typ.compare(QLatin1String("REAL"), Qt::CaseInsensitive) == 0)
        throw DatenFehler(Fehlernummer::UnbekanntesFormat,
                          QStringLiteral("Die Datei %1 stammt von einer zu alten Programmversion (Beträge als "
                                         "Gleitkommazahlen) und kann nicht angepasst werden.")
                              .arg(db.pfad()),
                          db.pfad());
}

// Missing tables (with the base rows of a new file) and missing columns;
// the names of the columns added, as "Tabelle.Spalte" in lower case.
QStringList tabellenErgaenzen(Datenbank& db)
{
    QStringList ergaenzt;
    const QList<QPair<QString, QString>> tabellen = objekte(db, kVorlage, QStringLiteral("table"));
    // New tables first, all made before any is filled: a column added to an
    // old table, or a row copied into a new one, may refer to another new one.
    for (const auto& [tabelle, sql] : tabellen) {
        if (hatObjekt(db, QStringLiteral("table"), tabelle))
            continue;
        db.skriptAusfuehren(sql);
        ergaenzt << tabelle.toLower();
    }
    for (const auto& [tabelle, sql] : tabellen)
        if (ergaenzt.contains(tabelle.toLower()))
            db.ausfuehren(QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1").arg(Bezeichner(tabelle), kVorlage));
    for (const auto& [tabelle, sql] : tabellen) {
        if (ergaenzt.contains(tabelle.toLower()))
            continue;
        const QList<Spalte> vorhanden = spaltenVon(db, QStringLiteral("main"), tabelle);
        for (const Spalte& spalte : spaltenVon(db, kVorlage, tabelle)) {
            if (spalteNamens(vorhanden, spalte.name))
                continue;
            spalteErgaenzen(db, tabelle, spaltendefinition(sql, spalte.name));
            ergaenzt << (tabelle + QLatin1Char('.') + spalte.name).toLower();
        }
    }
    return ergaenzt;
}

// Triggers of the template a file lacks (made in the file's main schema).
void triggerErgaenzen(Datenbank& db)
{
    static const QRegularExpression kopf(QStringLiteral("^\\s*CREATE\\s+TRIGGER\\s+"), QRegularExpression::CaseInsensitiveOption);
    for (auto [name, sql] : objekte(db, kVorlage, QStringLiteral("trigger")))
        if (!hatObjekt(db, QStringLiteral("trigger"), name))
            db.skriptAusfuehren(sql.replace(kopf, QStringLiteral("CREATE TRIGGER main.")));
}

void indexeErgaenzen(Datenbank& db)
{
    static const QRegularExpression kopf(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto [name, sql] : objekte(db, kVorlage, QStringLiteral("index")))
        if (!hatObjekt(db, QStringLiteral("index"), name))
            db.ausfuehren(sql.replace(kopf, QStringLiteral("CREATE \\1INDEX main.")));
}

// Values the program derives from older rows.
void altbestandFuellen(Datenbank& db, const QStringList& ergaenzt)
{
    // Each old invoice gets the standard rate of its creation day.
    if (ergaenzt.contains(QLatin1String("rechnungskopf.mwstsatz")))
        db.ausfuehren(QStringLiteral(
            "UPDATE RechnungsKopf SET MwStSatz = COALESCE((SELECT s.Satz FROM MwStSaetze s "
            "WHERE s.GueltigAb <= COALESCE(substr(RechnungsKopf.DatumAnlage, 1, 10), RechnungsKopf.RechnungsJahr || '-12-31') "
            "ORDER BY s.GueltigAb DESC LIMIT 1), 0)"));
    // Old payment types get the kind their text suggests.
    if (ergaenzt.contains(QLatin1String("zahlungsarten.zahlweise"))) {
        QSqlQuery arten = db.abfragen(QStringLiteral("SELECT ZahlungsartID, Zahlungsart FROM Zahlungsarten"));
        QList<QPair<QVariant, int>> geraten;
        while (arten.next())
            geraten.append({arten.value(0), static_cast<int>(Zahlweisen::raten(arten.value(1).toString()))});
        for (const auto& [id, zahlweise] : std::as_const(geraten))
            db.ausfuehren(QStringLiteral("UPDATE Zahlungsarten SET Zahlweise = ? WHERE ZahlungsartID = ?"), {zahlweise, id});
    }
    // Old invoices are taxable where they carry VAT and tax-free for the
    // general reason where they do not; their service date is their date.
    if (ergaenzt.contains(QLatin1String("rechnungskopf.steuerbehandlung")))
        db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Steuerbehandlung = CASE WHEN MwStJN <> 0 THEN ? ELSE ? END, "
                                     "Befreiungsgrund = CASE WHEN MwStJN <> 0 THEN NULL ELSE ? END"),
                      {static_cast<int>(Steuerbehandlung::Steuerpflichtig), static_cast<int>(Steuerbehandlung::Steuerfrei),
                       Steuerbehandlungen::AllgemeinerBefreiungsgrund});
    if (ergaenzt.contains(QLatin1String("rechnungskopf.leistungsbeginn")))
        db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Leistungsbeginn = substr(DatumAnlage, 1, 10) "
                                     "WHERE DatumAnlage IS NOT NULL"));
    // The load volume was kept in cubic metres; it is thousandths now.
    const QList<Spalte> fahrzeug = spaltenVon(db, QStringLiteral("main"), QStringLiteral("Fahrzeug"));
    const Spalte* volumen = spalteNamens(fahrzeug, QStringLiteral("Ladevolumen"));
    if (volumen && volumen->typ.compare(QLatin1String("REAL"), Qt::CaseInsensitive) == 0
        && ergaenzt.contains(QLatin1String("fahrzeug.tuevintervall")))
        db.ausfuehren(QStringLiteral("UPDATE Fahrzeug SET Ladevolumen = CAST(round(Ladevolumen * 1000) AS INTEGER) "
                                     "WHERE Ladevolumen IS NOT NULL"));
}

// The columns of a table definition whose CHECK allows whole numbers only
// ("CHECK (typeof(Betrag) IN ('integer', 'null'))").
QStringList ganzzahlspalten(const QString& createTable)
{
    static const QRegularExpression pruefung(QStringLiteral("CHECK\\s*\\(\\s*typeof\\(\\s*\"?(\\w+)\"?\\s*\\)\\s+IN\\s*\\(\\s*'integer'"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList spalten;
    for (auto it = pruefung.globalMatch(createTable); it.hasNext();)
        spalten << it.next().captured(1);
    return spalten;
}

// A table made before its units columns had their CHECK cannot gain one
// (SQLite has no ALTER for it): two triggers refuse anything but whole
// numbers, on adding a row and on changing one of those columns. On an
// INTEGER column that is what the CHECK refuses.
void ganzzahlwaechterErgaenzen(Datenbank& db)
{
    for (const auto& [tabelle, sql] : objekte(db, kVorlage, QStringLiteral("table"))) {
        const QString vorhanden = db.wert(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                                          {tabelle})
                                      .toString();
        const QStringList geprueft = ganzzahlspalten(vorhanden);
        QStringList spalten;
        for (const QString& spalte : ganzzahlspalten(sql))
            if (!geprueft.contains(spalte, Qt::CaseInsensitive))
                spalten << spalte;
        if (spalten.isEmpty())
            continue;
        QStringList bedingungen;
        QStringList namen;
        for (const QString& spalte : std::as_const(spalten)) {
            // A column an older file declared REAL keeps whole units as REAL.
            bedingungen << QStringLiteral("(NEW.%1 IS NOT NULL AND (typeof(NEW.%1) NOT IN ('integer', 'real') "
                                          "OR NEW.%1 <> CAST(NEW.%1 AS INTEGER)))")
                               .arg(Bezeichner(spalte));
            namen << Bezeichner(spalte);
        }
        const QString wenn = bedingungen.join(QStringLiteral(" OR "));
        const QString rumpf = QStringLiteral(" WHEN %1 BEGIN SELECT RAISE(ABORT, 'CHECK constraint failed: %2 nur ganze Einheiten'); END")
                                  .arg(wenn, tabelle);
        // Made anew, so that columns checked by a later schema join them.
        const QString neu = Bezeichner(tabelle + QStringLiteral("_Einheiten_neu"));
        const QString geaendert = Bezeichner(tabelle + QStringLiteral("_Einheiten_geaendert"));
        for (const QString& name : {neu, geaendert})
            db.ausfuehren(QStringLiteral("DROP TRIGGER IF EXISTS main.%1").arg(name));
        db.ausfuehren(QStringLiteral("CREATE TRIGGER main.%1 BEFORE INSERT ON %2").arg(neu, Bezeichner(tabelle)) + rumpf);
        db.ausfuehren(QStringLiteral("CREATE TRIGGER main.%1 BEFORE UPDATE OF %2 ON %3")
                          .arg(geaendert, namen.join(QStringLiteral(", ")), Bezeichner(tabelle))
                      + rumpf);
    }
}

// The saved queries are the program's: those of the file are replaced.
void abfragenErneuern(Datenbank& db)
{
    for (const QString& ansicht : db.ersteSpalte(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'view'")))
        db.ausfuehren(QStringLiteral("DROP VIEW main.%1").arg(Bezeichner(ansicht)));
    db.ausfuehren(QStringLiteral("DELETE FROM main.MSysAbfragen"));
    db.skriptAusfuehren(schemaDatei(QStringLiteral("abfragen.sql")));
}

// A whole copy of the file as it is, made before anything changes and outside
// the adaptation's transaction. Without it the file is not adapted.
void vorherSichern(Datenbank& db, int version)
{
    const QString kopie = Schemaanpassung::Sicherungsname(db.pfad(), version, Uhr::jetzt());
    try {
        if (QFileInfo::exists(kopie))
            throw DatenFehler(Fehlernummer::DateiExistiert, QStringLiteral("Die Datei %1 ist schon vorhanden.").arg(kopie), kopie);
        db.ausfuehren(QStringLiteral("VACUUM main INTO ?"), {kopie});
    } catch (const DatenFehler& fehler) {
        throw DatenFehler(fehler.nummer(),
                          QStringLiteral("Die Datei %1 muss an diese Programmversion angepasst werden. Vorher ließ sich keine "
                                         "Sicherungskopie %2 anlegen (%3). Die Datei bleibt unverändert; bitte sorgen Sie "
                                         "für Schreibrecht und Platz in ihrem Verzeichnis.")
                              .arg(db.pfad(), kopie, fehler.beschreibung()),
                          db.pfad());
    }
}

// A server database of an earlier schema gets the tables, columns and
// indexes it lacks, its saved queries renewed, in one transaction (the
// server's changes of the schema are transactional; its own backups keep
// the state before).
void serverAnpassen(Datenbank& db)
{
    static const QRegularExpression tabelle(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression zeilen(QStringLiteral("^INSERT\\s+INTO\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    Transaktion transaktion(db);
    const int version = Schemaanpassung::versionLesen(db, QStringLiteral("main"));
    versionPruefen(db, version);
    if (version == Schemaanpassung::Version)
        return;
    QStringList neu;
    for (const char* datei : {"system.sql", "tabellen.sql"}) {
        const QString text = schemaDatei(QLatin1String(datei));
        for (const QString& anweisung : Serverdialekt::schemaUebersetzen(text)) {
            if (const QRegularExpressionMatch t = tabelle.match(anweisung); t.hasMatch()) {
                if (!db.hatTabelle(t.captured(1))) {
                    db.skriptAusfuehren(anweisung);
                    neu << t.captured(1).toLower();
                    continue;
                }
                const QStringList vorhanden = db.tabellenaufbau(t.captured(1)).spalten;
                for (const Spalte& spalte : spaltenAusDefinition(anweisung))
                    if (!vorhanden.contains(spalte.name, Qt::CaseInsensitive))
                        spalteErgaenzen(db, t.captured(1), spaltendefinition(anweisung, spalte.name));
            } else if (const QRegularExpressionMatch i = index.match(anweisung); i.hasMatch()) {
                static const QRegularExpression kopf(QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+"),
                                                     QRegularExpression::CaseInsensitiveOption);
                db.skriptAusfuehren(QString(anweisung).replace(kopf, QStringLiteral("CREATE \\1INDEX IF NOT EXISTS ")));
            } else {
                db.skriptAusfuehren(anweisung);
            }
        }
    }
    // Base rows of the tables made now.
    for (const QString& anweisung : Serverdialekt::schemaUebersetzen(schemaDatei(QStringLiteral("grunddaten.sql")))) {
        const QRegularExpressionMatch z = zeilen.match(anweisung);
        if (z.hasMatch() && neu.contains(z.captured(1).toLower()))
            db.skriptAusfuehren(anweisung);
    }
    for (const QString& ansicht : db.ersteSpalte(QStringLiteral(
             "SELECT viewname FROM pg_views WHERE schemaname = current_schema()")))
        db.ausfuehren(QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(Bezeichner(ansicht)));
    db.ausfuehren(QStringLiteral("DELETE FROM MSysAbfragen"));
    db.skriptAusfuehren(schemaDatei(QStringLiteral("abfragen.sql")));
    Schemaanpassung::versionFestschreiben(db);
    transaktion.bestaetigen();
}

} // namespace

namespace Schemaanpassung {

QString Sicherungsname(const QString& datei, int version, const QDateTime& zeitpunkt)
{
    const QFileInfo info(datei);
    return info.dir().filePath(QStringLiteral("%1.Schema%2-%3.%4")
                                   .arg(info.completeBaseName())
                                   .arg(version)
                                   .arg(zeitpunkt.toString(QStringLiteral("yyyy-MM-dd-HHmmss")), info.suffix()));
}

int versionLesen(Datenbank& db, const QString& schema)
{
    if (db.istServer())
        return Serverdialekt::versionLesen(db);
    return db.wert(QStringLiteral("PRAGMA %1.user_version").arg(schema)).toInt();
}

bool aktuell(Datenbank& db)
{
    const int version = versionLesen(db, QStringLiteral("main"));
    versionPruefen(db, version);
    return version == Version || !istServerdatei(db);
}

void anpassen(Datenbank& db)
{
    if (aktuell(db))
        return;
    if (db.istServer()) {
        serverAnpassen(db);
        return;
    }
    nichtZuAlt(db);
    vorherSichern(db, versionLesen(db, QStringLiteral("main")));
    const Vorlage vorlage(db);
    Transaktion transaktion(db);
    // Another program may have adapted the file meanwhile.
    const int version = versionLesen(db, QStringLiteral("main"));
    versionPruefen(db, version);
    if (version == Version)
        return;
    const bool ohnePruefkette = !hatObjekt(db, QStringLiteral("table"), QStringLiteral("Pruefkette"));
    const QStringList ergaenzt = tabellenErgaenzen(db);
    indexeErgaenzen(db);
    triggerErgaenzen(db);
    altbestandFuellen(db, ergaenzt);
    ganzzahlwaechterErgaenzen(db);
    abfragenErneuern(db);
    // The invoices printed so far are fixed as they stand now, derived values
    // and the program's queries in place, so the check covers them too.
    if (ohnePruefkette)
        Pruefkette::UebernahmeSchreiben(db);
    if (ergaenzt.contains(QLatin1String("zahlungen")))
        ZahlungenUebernehmen(db);
    versionFestschreiben(db);
    transaktion.bestaetigen();
}

void SollquelleSetzen(Sollquelle quelle)
{
    sollquelle() = std::move(quelle);
}

void ZahlungenUebernehmen(Datenbank& db)
{
    QList<QPair<qint32, qint32>> gebucht;
    QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM RechnungsKopf "
                                                   "WHERE (GebuchtJN <> 0 OR Verarbeitungsstatus = 50) AND Verarbeitungsstatus <> 200 "
                                                   "AND NOT EXISTS (SELECT 1 FROM Zahlungen z "
                                                   "WHERE z.RechnungsNr = RechnungsKopf.RechnungsNr "
                                                   "AND z.RechnungsJahr = RechnungsKopf.RechnungsJahr)"));
    while (abfrage.next())
        gebucht.append({abfrage.value(0).toInt(), abfrage.value(1).toInt()});
    if (gebucht.isEmpty())
        return;
    const Sollquelle& soll = sollquelle();
    if (!soll)
        throw DatenFehler(Fehlernummer::AllgemeinerFehler,
                          QStringLiteral("Die Zahlungen der gebuchten Rechnungen lassen sich hier nicht übernehmen."));
    for (const auto& [nummer, jahr] : std::as_const(gebucht))
        db.ausfuehren(QStringLiteral("INSERT INTO Zahlungen (RechnungsNr, RechnungsJahr, Datum, Betrag, Herkunft, Referenz, "
                                     "DatumAnlage, Anwender) SELECT RechnungsNr, RechnungsJahr, "
                                     "COALESCE(substr(Buchungsdatum, 1, 10), substr(DatumAnlage, 1, 10), RechnungsJahr || '-12-31'), "
                                     "?, 0, 'Übernahme', ?, 'Übernahme' FROM RechnungsKopf "
                                     "WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                      {QVariant::fromValue(soll(db, nummer, jahr)), Speicherformat::zeitpunktText(Uhr::jetzt()), nummer, jahr});
}

void versionFestschreiben(Datenbank& db)
{
    if (db.istServer()) {
        Serverdialekt::versionSchreiben(db, Version);
        return;
    }
    db.ausfuehren(QStringLiteral("PRAGMA main.user_version = %1").arg(Version));
}

} // namespace Schemaanpassung
