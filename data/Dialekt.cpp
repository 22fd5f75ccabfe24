/*
 * Implements how the program talks to its two engines: an SQLite file, whose statements pass
 * unchanged, and a PostgreSQL server named by a prefixed libpq connect text. Dialekt::fuer picks
 * the class by that prefix. The server class turns the connect text into QSqlDatabase settings,
 * rewrites statements and schema scripts from SQLite's words, takes one database-wide advisory
 * lock in every write transaction and maps SQLSTATE codes to the program's error numbers.
 * Serverdialekt prepares a fresh server database, reads its schema version, tables and keys, and
 * finds through a per-database catalogue cache, shared under one mutex, which table column each
 * result column came from.
 */
#include "Dialekt.h"

#include "Datenbank.h"
#include "Textordnung.h"

#include <QCoreApplication>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// Keyword/value pairs of a libpq connect text, in order.
QList<QPair<QString, QString>> zerlegen(const QString& conninfo)
{
    // Example: "host=db port = 5432 password='a b\'c'" gives (host, db), (port, 5432), (password,
    // a b'c); blanks around "=" are allowed.
    QList<QPair<QString, QString>> paare;
    qsizetype i = 0;
    const qsizetype n = conninfo.size();
    while (i < n) {
        while (i < n && conninfo.at(i).isSpace())
            ++i;
        const qsizetype anfang = i;
        while (i < n && conninfo.at(i) != QLatin1Char('=') && !conninfo.at(i).isSpace())
            ++i;
        const QString schluessel = conninfo.mid(anfang, i - anfang);
        while (i < n && conninfo.at(i).isSpace())
            ++i;
        // A key with no "=" after it ends the parse, and everything from there on is dropped.
        if (i >= n || conninfo.at(i) != QLatin1Char('='))
            break;
        ++i;
        while (i < n && conninfo.at(i).isSpace())
            ++i;
        QString wert;
        // A quoted value runs to the next unescaped quote and may hold blanks; a backslash takes
        // the following character literally, in quoted and unquoted values alike.
        if (i < n && conninfo.at(i) == QLatin1Char('\'')) {
            for (++i; i < n && conninfo.at(i) != QLatin1Char('\''); ++i) {
                if (conninfo.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                wert += conninfo.at(i);
            }
            // Steps over the closing quote; when the text ended without one, i only passes n and
            // the outer loop stops.
            ++i;
        } else {
            for (; i < n && !conninfo.at(i).isSpace(); ++i) {
                if (conninfo.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                wert += conninfo.at(i);
            }
        }
        // A pair with an empty key, as in "=x", is read past but not kept.
        if (!schluessel.isEmpty())
            paare.append({schluessel, wert});
    }
    return paare;
}

// Builds a connect text from pairs, the reverse of zerlegen: backslashes and quotes are escaped
// with a backslash.
QString zusammensetzen(const QList<QPair<QString, QString>>& paare)
{
    QStringList teile;
    for (const auto& [schluessel, wert] : paare) {
        QString text = wert;
        text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        // A value is quoted when it is empty, holds a blank or needed escaping; "a'b" is written
        // as 'a\'b', an empty value as ''.
        const bool quoten = text.isEmpty() || text.contains(QLatin1Char(' ')) || text != wert;
        teile << schluessel + QLatin1Char('=') + (quoten ? QLatin1Char('\'') + text + QLatin1Char('\'') : text);
    }
    return teile.join(QLatin1Char(' '));
}

// The callback set by Datenbankziel::setzeKennwortquelle; empty until then, and
// PostgresDialekt::verbinden asks it only when the connect text holds no password.
std::function<QString(const QString&)>& kennwortquelle()
{
    static std::function<QString(const QString&)> quelle;
    return quelle;
}

// PostgreSQL folds names written without quotes to lower case (ASCII only);
// the program's names are all written so.
QString gefaltet(const QString& name)
{
    // Only ASCII letters are lowered: "KundenNr" becomes "kundennr", while "Ä" stays as it is.
    QString text = name;
    for (QChar& z : text)
        if (z.unicode() < 0x80)
            z = z.toLower();
    return text;
}

// Applies a change to the parts of a statement outside its string literals
// and quoted names; quoted names are folded as PostgreSQL folds unquoted ones.
QString ausserhalbVonTexten(const QString& sql, const std::function<QString(const QString&)>& aendern)
{
    // Text outside quotes gathers in stueck and goes through aendern whenever a quote starts and
    // once at the end, so aendern never sees a literal.
    QString ergebnis;
    QString stueck;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar z = sql.at(i);
        if (z == QLatin1Char('\'') || z == QLatin1Char('"')) {
            ergebnis += aendern(stueck);
            stueck.clear();
            qsizetype ende = i + 1;
            while (ende < n) {
                if (sql.at(ende) == z) {
                    // A doubled quote inside a quoted part is an escaped quote, so 'it''s' stays
                    // one literal.
                    if (ende + 1 < n && sql.at(ende + 1) == z) {
                        ende += 2;
                        continue;
                    }
                    break;
                }
                ++ende;
            }
            // An unterminated quote leaves ende at n, so the rest of the statement is copied
            // unchanged and the loop ends.
            const QString teil = sql.mid(i, ende - i + 1);
            ergebnis += z == QLatin1Char('"') ? gefaltet(teil) : teil;
            i = ende + 1;
            continue;
        }
        stueck += z;
        ++i;
    }
    return ergebnis + aendern(stueck);
}

// Statements of a script, comments dropped; a trigger's body ends with END.
QStringList anweisungenTrennen(const QString& skript)
{
    // Splits on semicolons outside quotes; a line comment is skipped up to its newline, and the
    // newline itself is kept.
    QStringList anweisungen;
    QString aktuell;
    qsizetype i = 0;
    const qsizetype n = skript.size();
    static const QRegularExpression ausloeser(QStringLiteral("^\\s*CREATE\\s+TRIGGER\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression endeWort(QStringLiteral("\\bEND\\s*$"), QRegularExpression::CaseInsensitiveOption);
    while (i < n) {
        const QChar z = skript.at(i);
        if (z == QLatin1Char('-') && i + 1 < n && skript.at(i + 1) == QLatin1Char('-')) {
            while (i < n && skript.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        // Quoted parts are copied whole, so a ";" or "--" inside a string or quoted name neither
        // splits nor cuts the statement.
        if (z == QLatin1Char('\'') || z == QLatin1Char('"')) {
            qsizetype ende = i + 1;
            while (ende < n && !(skript.at(ende) == z && (ende + 1 >= n || skript.at(ende + 1) != z))) {
                ende += skript.at(ende) == z ? 2 : 1;
            }
            aktuell += skript.mid(i, ende - i + 1);
            i = ende + 1;
            continue;
        }
        // Inside a CREATE TRIGGER the semicolons of its body are kept as text until the collected
        // text ends with END; the semicolon after END then closes it.
        if (z == QLatin1Char(';') && (!ausloeser.match(aktuell).hasMatch() || endeWort.match(aktuell).hasMatch())) {
            if (!aktuell.trimmed().isEmpty())
                anweisungen << aktuell.trimmed();
            aktuell.clear();
            ++i;
            continue;
        }
        aktuell += z;
        ++i;
    }
    // A last statement without a closing semicolon is kept too.
    if (!aktuell.trimmed().isEmpty())
        anweisungen << aktuell.trimmed();
    return anweisungen;
}

// SQLite's "BEFORE … WHEN … BEGIN SELECT RAISE(ABORT, '…'); END" as a
// PL/pgSQL function and its trigger. A refusal worded as a broken foreign key
// raises the engine's foreign-key error, any other a failed check, as the
// SQLite engine reports them.
QStringList triggerUebersetzen(const QString& anweisung)
{
    // Only a body made of exactly one RAISE(ABORT, '…') is accepted. Captures: 1 name, 2 BEFORE or
    // AFTER, 3 event, 4 the optional "OF columns" with its leading blank, 5 table, 6 WHEN
    // condition, 7 message with its quotes still doubled.
    static const QRegularExpression muster(
        QStringLiteral("^CREATE\\s+TRIGGER\\s+(\\w+)\\s+(BEFORE|AFTER)\\s+(INSERT|UPDATE|DELETE)((?:\\s+OF\\s+[\\w\\s,]+?)?)\\s+ON\\s+(\\w+)"
                       "\\s+(?:FOR\\s+EACH\\s+ROW\\s+)?(?:WHEN\\s+(.*?)\\s+)?BEGIN\\s+SELECT\\s+RAISE\\s*\\(\\s*ABORT\\s*,\\s*'((?:[^']|'')*)'\\s*\\)\\s*;\\s*END$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch t = muster.match(anweisung);
    // Any other trigger form stops the schema with a general error instead of producing a
    // different trigger.
    if (!t.hasMatch())
        throw DatenFehler(Fehlernummer::AllgemeinerFehler,
                          QStringLiteral("Der Auslöser lässt sich für den Datenbankserver nicht übersetzen: %1").arg(anweisung));
    const QString name = t.captured(1);
    const bool loeschen = t.captured(3).compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0;
    // Without WHEN the function raises on every row.
    const QString bedingung = t.captured(6).isEmpty() ? QStringLiteral("TRUE") : t.captured(6);
    const QString meldung = t.captured(7);
    // SQLSTATE 23503 is PostgreSQL's foreign key violation and 23514 its check violation, so
    // fehlernummerAusSqlstate reports them as the SQLite engine would.
    const QString code = meldung.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive) ? QStringLiteral("23503")
                                                                                               : QStringLiteral("23514");
    // The function is named after the trigger with "_pruefen". A DELETE trigger must return OLD
    // because NEW is null there, and a null return from a BEFORE trigger would silently skip the
    // row. The message keeps its doubled quotes, so it stays a valid literal inside the function
    // body.
    return {QStringLiteral("CREATE FUNCTION %1_pruefen() RETURNS trigger LANGUAGE plpgsql AS $rumpf$ BEGIN IF (%2) THEN "
                           "RAISE EXCEPTION USING ERRCODE = '%3', MESSAGE = '%4'; END IF; RETURN %5; END $rumpf$")
                .arg(name, bedingung, code, meldung, loeschen ? QStringLiteral("OLD") : QStringLiteral("NEW")),
            QStringLiteral("CREATE TRIGGER %1 %2 %3%4 ON %5 FOR EACH ROW EXECUTE FUNCTION %1_pruefen()")
                .arg(name, t.captured(2), t.captured(3), t.captured(4), t.captured(5))};
}

// One CREATE TABLE: SQLite's types to PostgreSQL's, its rowid keys to
// identity columns, its type checks dropped (the column type does that
// here), a uniqueness that ignores letter case to an index on lower().
QStringList tabelleUebersetzen(QString anweisung)
{
    static const QRegularExpression typpruefung(
        QStringLiteral("\\s*CHECK\\s*\\(\\s*typeof\\s*\\([^)]*\\)\\s*IN\\s*\\([^)]*\\)\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nameMuster(QStringLiteral("^CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ohneFall(QStringLiteral(",\\s*UNIQUE\\s*\\(([^()]*COLLATE\\s+NOCASE[^()]*)\\)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nocase(QStringLiteral("\\s+COLLATE\\s+NOCASE\\b"), QRegularExpression::CaseInsensitiveOption);
    // Drops every CHECK(typeof(...) IN (...)) together with the blanks before it.
    anweisung.remove(typpruefung);
    const QString tabelle = nameMuster.match(anweisung).captured(1);
    QStringList danach;
    // Each table-level UNIQUE(...) with COLLATE NOCASE is cut from the statement, leading comma
    // included, and the search starts again on the shortened text. Example: ", UNIQUE (Name
    // COLLATE NOCASE, Ort)" in table Kunde becomes "CREATE UNIQUE INDEX Kunde_Name_Ort_eindeutig
    // ON Kunde (lower(Name), Ort)".
    for (QRegularExpressionMatch m = ohneFall.match(anweisung); m.hasMatch(); m = ohneFall.match(anweisung)) {
        QStringList spalten;
        QStringList namen;
        for (QString spalte : m.captured(1).split(QLatin1Char(','))) {
            spalte = spalte.trimmed();
            const bool ohne = nocase.match(spalte).hasMatch();
            spalte.remove(nocase);
            namen << spalte;
            spalten << (ohne ? QStringLiteral("lower(%1)").arg(spalte) : spalte);
        }
        danach << QStringLiteral("CREATE UNIQUE INDEX %1_%2_eindeutig ON %1 (%3)")
                      .arg(tabelle, namen.join(QLatin1Char('_')), spalten.join(QStringLiteral(", ")));
        anweisung.remove(m.capturedStart(0), m.capturedLength(0));
    }
    // The rowid key is replaced before plain INTEGER, or "INTEGER PRIMARY KEY" would already read
    // "BIGINT PRIMARY KEY" and stay an ordinary column without an identity.
    anweisung = ausserhalbVonTexten(anweisung, [](QString teil) {
        static const QRegularExpression rowid(QStringLiteral("\\bINTEGER\\s+(?:NOT\\s+NULL\\s+)?PRIMARY\\s+KEY(\\s+AUTOINCREMENT)?\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression ganzzahl(QStringLiteral("\\bINTEGER\\b"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression blob(QStringLiteral("\\bBLOB\\b"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression real(QStringLiteral("\\bREAL\\b"), QRegularExpression::CaseInsensitiveOption);
        teil.replace(rowid, QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
        teil.replace(ganzzahl, QStringLiteral("BIGINT"));
        teil.replace(blob, QStringLiteral("BYTEA"));
        teil.replace(real, QStringLiteral("DOUBLE PRECISION"));
        // A move puts the rows in table by table and has their links checked at the end.
        static const QRegularExpression verweis(
            QStringLiteral("(\\bREFERENCES\\s+\\w+\\s*\\([^)]*\\)(?:\\s+ON\\s+(?:DELETE|UPDATE)\\s+(?:CASCADE|RESTRICT|SET\\s+NULL|SET\\s+DEFAULT|NO\\s+ACTION))*)"),
            QRegularExpression::CaseInsensitiveOption);
        // DEFERRABLE goes after the REFERENCES clause and any ON DELETE or ON UPDATE actions that
        // follow it.
        teil.replace(verweis, QStringLiteral("\\1 DEFERRABLE"));
        return teil.remove(nocase);
    });
    // The table comes first because its unique indexes need it to exist.
    return QStringList{anweisung} + danach;
}

// PostgreSQL's own statements for what the program writes in SQLite's words.
QString anweisungUebersetzen(const QString& sql)
{
    // "main.Kunde" becomes "Kunde"; "main." is removed only when a name or a quote follows it.
    // Quoted names are folded by ausserhalbVonTexten.
    return ausserhalbVonTexten(sql, [](QString teil) {
        static const QRegularExpression hauptschema(QStringLiteral("\\bmain\\.(?=\\w|\")"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression nocase(QStringLiteral("\\s+COLLATE\\s+NOCASE\\b"), QRegularExpression::CaseInsensitiveOption);
        return teil.remove(hauptschema).remove(nocase);
    });
}

// Spellings of the names in the schema files, by their folded form.
const QHash<QString, QString>& schreibweisen()
{
    // Built once per process from the four schema files. A word that is neither all lower case nor
    // all upper case, and so not a keyword like SELECT, is stored under its folded form:
    // "Anwender" under "anwender". When two spellings fold alike, the later one wins.
    static const QHash<QString, QString> namen = [] {
        QHash<QString, QString> h;
        static const QRegularExpression wort(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
        for (const char* datei : {"grundlage.sql", "system.sql", "tabellen.sql", "abfragen.sql"}) {
            const QString text = schemaDatei(QLatin1String(datei));
            for (auto it = wort.globalMatch(text); it.hasNext();) {
                const QString name = it.next().captured(0);
                if (name != gefaltet(name) && name != name.toUpper())
                    h.insert(gefaltet(name), name);
            }
        }
        return h;
    }();
    return namen;
}

// What the server's catalogue says about the tables and views of one
// database, read once per process and database and read again when a
// statement names a table the copy does not know.
struct Katalog {
    QHash<quint32, QString> relationen;                  // oid -> name
    QHash<QPair<quint32, int>, QString> spalten;         // (oid, attnum) -> column
    QHash<QPair<quint32, int>, QPair<quint32, int>> ansichtsquellen;  // view column -> table column
    // Oids of views; a column found in one of these yields no origin.
    QSet<quint32> ansichten;
};

// Guards kataloge; spaltenherkunft holds it while it reads or rebuilds a catalogue.
QMutex& katalogSperre()
{
    static QMutex sperre;
    return sperre;
}

// One catalogue per database, keyed by Datenbank::pfad().
QHash<QString, Katalog>& kataloge()
{
    static QHash<QString, Katalog> k;
    return k;
}

// Limits each catalogue query to the first schema on the search path, which verbinden sets to
// public.
const QString kNamensraum = QStringLiteral("(SELECT oid FROM pg_namespace WHERE nspname = current_schema())");

Katalog katalogLesen(Datenbank& db)
{
    Katalog katalog;
    // relkind r is a table, v a view and p a partitioned table; attnum > 0 skips system columns.
    QSqlQuery spalten = db.abfragen(
        QStringLiteral("SELECT c.oid, c.relname, a.attnum, a.attname, c.relkind FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                       "WHERE c.relnamespace = %1 AND c.relkind IN ('r', 'v', 'p') AND a.attnum > 0 AND NOT a.attisdropped")
            .arg(kNamensraum));
    while (spalten.next()) {
        const quint32 oid = spalten.value(0).toUInt();
        if (spalten.value(4).toString() == QLatin1String("v"))
            katalog.ansichten.insert(oid);
        // The server stores the folded names, so they are mapped back to the program's spelling.
        katalog.relationen.insert(oid, Serverdialekt::schreibweise(spalten.value(1).toString()));
        katalog.spalten.insert({oid, spalten.value(2).toInt()}, Serverdialekt::schreibweise(spalten.value(3).toString()));
    }
    // A view's stored query names, for each of its columns that is a plain
    // column of a table, that table and column.
    QSqlQuery ansichten = db.abfragen(
        QStringLiteral("SELECT r.ev_class, CAST(r.ev_action AS text) FROM pg_rewrite r JOIN pg_class c ON c.oid = r.ev_class "
                       "WHERE c.relnamespace = %1 AND c.relkind = 'v'")
            .arg(kNamensraum));
    // Reads the text form of the view's stored rewrite tree: each TARGETENTRY gives the view
    // column number (resno) and its source table and column (resorigtbl, resorigcol).
    static const QRegularExpression eintrag(
        QStringLiteral("\\{TARGETENTRY .*?:resno (\\d+) :resname \\S+ :ressortgroupref \\d+ :resorigtbl (\\d+) :resorigcol (\\d+)"));
    while (ansichten.next()) {
        const quint32 ansicht = ansichten.value(0).toUInt();
        const QString baum = ansichten.value(1).toString();
        for (auto it = eintrag.globalMatch(baum); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const quint32 tabelle = m.captured(2).toUInt();
            // resorigtbl 0 marks a computed column, which gets no source.
            if (tabelle != 0)
                katalog.ansichtsquellen.insert({ansicht, m.captured(1).toInt()}, {tabelle, m.captured(3).toInt()});
        }
    }
    return katalog;
}

// Statements and scripts pass unchanged; the wait time for a write transaction is not used.
class SqliteDialekt final : public Dialekt
{
public:
    void verbinden(QSqlDatabase& verbindung, const QString& ziel) const override
    {
        verbindung.setDatabaseName(ziel);
        if (!verbindung.open())
            throw DatenFehler::mitNummer(Fehlernummer::KannNichtOeffnen, ziel);
    }
    // BEGIN IMMEDIATE takes SQLite's write lock at the start, so a writer waits before its first
    // read.
    QStringList schreibtransaktion(int) const override { return {QStringLiteral("BEGIN IMMEDIATE")}; }
    QString anweisung(const QString& sql) const override { return sql; }
    QStringList schema(const QString& skript) const override { return {skript}; }
    int fehlernummer(const QSqlError& fehler, Vorgang vorgang) const override
    {
        return fehlernummerAusSqlite(fehler.nativeErrorCode().toInt(), fehler.databaseText(), vorgang);
    }
};

// Every write transaction takes one lock of the database first: writers run
// one after the other as on the file (number ranges, the invoice log and the
// record locks read and then write), readers never wait.
constexpr qint64 kSchreibsperre = 2004;

// Talks to a PostgreSQL server through Qt's driver, with SQLite's statements rewritten on the way.
class PostgresDialekt final : public Dialekt
{
public:
    void verbinden(QSqlDatabase& verbindung, const QString& ziel) const override
    {
        // host, port, dbname and user go to the QSqlDatabase setters, the password is held back,
        // and every other pair is passed on as a connect option; options are joined with ";".
        QStringList optionen;
        bool zeitgrenze = false;
        QString kennwort;
        const QString conninfo = Datenbankziel::conninfo(ziel);
        for (const auto& [schluessel, wert] : zerlegen(conninfo)) {
            if (schluessel == QLatin1String("host"))
                verbindung.setHostName(wert);
            else if (schluessel == QLatin1String("port"))
                verbindung.setPort(wert.toInt());
            else if (schluessel == QLatin1String("dbname"))
                verbindung.setDatabaseName(wert);
            else if (schluessel == QLatin1String("user"))
                verbindung.setUserName(wert);
            else if (schluessel == QLatin1String("password"))
                kennwort = wert;
            else
                optionen << schluessel + QLatin1Char('=') + wert;
            // Notes whether the connect text chose its own timeout, so the default below is added
            // only when it did not.
            zeitgrenze = zeitgrenze || schluessel == QLatin1String("connect_timeout");
        }
        // An unreachable server answers within five seconds.
        if (!zeitgrenze)
            optionen << QStringLiteral("connect_timeout=5");
        // The password source receives the whole connect text and is asked only when that text
        // holds no password.
        if (kennwort.isEmpty() && kennwortquelle())
            kennwort = kennwortquelle()(conninfo);
        verbindung.setPassword(kennwort);
        verbindung.setConnectOptions(optionen.join(QLatin1Char(';')));
        // A numeric result (a sum) comes as SQLite's REAL does: whole units
        // below 2^53 are exact, and a fraction is seen and refused.
        verbindung.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!verbindung.open()) {
            const QString text = verbindung.lastError().text();
            // A wrong password is recognised by the words "password" or "authentication" in the
            // driver's message; the error names the host from the connect text.
            const bool kennwortFalsch = text.contains(QLatin1String("password"), Qt::CaseInsensitive)
                || text.contains(QLatin1String("authentication"), Qt::CaseInsensitive);
            throw DatenFehler(kennwortFalsch ? Fehlernummer::UngueltigesKennwort : Fehlernummer::VerbindungFehlgeschlagen,
                              fehlertext(kennwortFalsch ? Fehlernummer::UngueltigesKennwort : Fehlernummer::VerbindungFehlgeschlagen)
                                  + QStringLiteral(" (") + text.trimmed() + QLatin1Char(')'),
                              Datenbankziel::verbindungswert(conninfo, QStringLiteral("host")));
        }
        QSqlQuery einstellung(verbindung);
        // Keeps notices from the server out of the program's messages.
        einstellung.exec(QStringLiteral("SET client_min_messages = warning"));
        // The database's own functions come before the built-in ones (sum, see vorbereiten).
        einstellung.exec(QStringLiteral("SET search_path = public, pg_catalog"));
    }
    QStringList schreibtransaktion(int wartezeitMs) const override
    {
        // PostgreSQL reads a lock_timeout of 0 as no limit, so 0 ms is raised to 1. The advisory
        // lock is a transaction lock and is released at commit or rollback.
        return {QStringLiteral("BEGIN"), QStringLiteral("SET LOCAL lock_timeout = %1").arg(std::max(wartezeitMs, 1)),
                QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchreibsperre)};
    }
    QString anweisung(const QString& sql) const override { return anweisungUebersetzen(sql); }
    QStringList schema(const QString& skript) const override { return Serverdialekt::schemaUebersetzen(skript); }
    int fehlernummer(const QSqlError& fehler, Vorgang vorgang) const override
    {
        const QString code = fehler.nativeErrorCode();
        // An error without SQLSTATE came from outside the server's statement processing and is
        // reported as a failed connection.
        if (code.isEmpty())
            return Fehlernummer::VerbindungFehlgeschlagen;
        return fehlernummerAusSqlstate(code, vorgang);
    }
};

} // namespace

namespace Datenbankziel {

bool istServer(const QString& ziel)
{
    return ziel.startsWith(QLatin1String(kServerPraefix));
}

QString server(const QString& conninfo)
{
    return QLatin1String(kServerPraefix) + conninfo.trimmed();
}

QString conninfo(const QString& ziel)
{
    // A file target gives an empty connect text.
    return istServer(ziel) ? ziel.mid(qsizetype(sizeof kServerPraefix) - 1) : QString();
}

// The first pair with that key wins; a missing key gives an empty string.
QString verbindungswert(const QString& conninfo, const QString& schluessel)
{
    for (const auto& [name, wert] : zerlegen(conninfo))
        if (name == schluessel)
            return wert;
    return {};
}

// Every pair with that key is changed, or one is appended. Example: ("host=a", "password", "x y")
// gives "host=a password='x y'".
QString mitVerbindungswert(const QString& conninfo, const QString& schluessel, const QString& wert)
{
    QList<QPair<QString, QString>> paare = zerlegen(conninfo);
    bool gesetzt = false;
    for (auto& paar : paare) {
        if (paar.first == schluessel) {
            paar.second = wert;
            gesetzt = true;
        }
    }
    if (!gesetzt)
        paare.append({schluessel, wert});
    return zusammensetzen(paare);
}

void setzeKennwortquelle(std::function<QString(const QString&)> quelle)
{
    kennwortquelle() = std::move(quelle);
}

} // namespace Datenbankziel

// The SQLite dialect is the default for any target without the server prefix.
std::unique_ptr<Dialekt> Dialekt::fuer(const QString& ziel)
{
    if (Datenbankziel::istServer(ziel))
        return std::make_unique<PostgresDialekt>();
    return std::make_unique<SqliteDialekt>();
}

namespace Serverdialekt {

QString schreibweise(const QString& name)
{
    // A name that is not in the schema files comes back unchanged.
    return schreibweisen().value(name, name);
}

QStringList schemaUebersetzen(const QString& skript)
{
    static const QRegularExpression tabelle(QStringLiteral("^CREATE\\s+TABLE\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ausloeser(QStringLiteral("^CREATE\\s+TRIGGER\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList ergebnis;
    // A CREATE TABLE may become several statements (its unique indexes) and a trigger becomes two
    // (function and trigger).
    for (const QString& anweisung : anweisungenTrennen(skript)) {
        if (tabelle.match(anweisung).hasMatch())
            ergebnis << tabelleUebersetzen(anweisung);
        else if (ausloeser.match(anweisung).hasMatch())
            ergebnis << triggerUebersetzen(anweisung);
        else
            ergebnis << anweisungUebersetzen(anweisung);
    }
    return ergebnis;
}

// DEUTSCH is ICU's German collation when the server has ICU (Debian's
// server has), else the operating system's de_DE.UTF-8; a server with
// neither refuses to make the database rather than sort names wrongly.
// faltung() folds as Textordnung::falten does: its table of letters is
// made from that function, so both engines find the same rows.
void vorbereiten(Datenbank& db)
{
    // faltung() works on characters, so a server database in any other encoding is refused before
    // anything is made.
    const QString kodierung = db.wert(QStringLiteral("SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = current_database()")).toString();
    if (kodierung != QLatin1String("UTF8"))
        throw DatenFehler(Fehlernummer::UnbekanntesFormat,
                          QStringLiteral("Die Datenbank auf dem Server muss in UTF8 kodiert sein (sie ist %1).").arg(kodierung));
    // ICU is tried first and libc second; the first one that passes the test query stays.
    const QStringList kollationen = {
        QStringLiteral("CREATE COLLATION deutsch (provider = icu, locale = 'de-DE')"),
        QStringLiteral("CREATE COLLATION deutsch (provider = libc, locale = 'de_DE.utf8')"),
    };
    bool angelegt = false;
    for (const QString& kollation : kollationen) {
        try {
            db.ausfuehren(kollation);
            // A libc collation the operating system lacks is made but fails on use.
            db.wert(QStringLiteral("SELECT 'a' < 'b' COLLATE deutsch"));
            angelegt = true;
            break;
        } catch (const DatenFehler&) {
            // The collation is dropped after a failure so the next attempt's CREATE does not clash
            // with a made but unusable one.
            try {
                db.ausfuehren(QStringLiteral("DROP COLLATION IF EXISTS deutsch"));
            } catch (const DatenFehler&) {
                // Nothing was made.
            }
        }
    }
    if (!angelegt)
        throw DatenFehler(Fehlernummer::UnbekanntesFormat,
                          QStringLiteral("Der Datenbankserver kennt keine deutsche Sortierung (weder ICU noch de_DE.UTF-8)."));

    // The fold of each character decides its place: one character goes into translate's from and
    // to lists, an empty fold goes after the from list without a partner (translate deletes such
    // characters), and a longer fold becomes one more replace() around t. For instance, a
    // character folding to two letters wraps t as replace(t, 'x', 'yz').
    QString von;
    QString nach;
    QString loeschen;
    QString ersetzt = QStringLiteral("t");
    const auto aufnehmen = [&](char32_t zeichen) {
        const QString eines = QString::fromUcs4(&zeichen, 1);
        const QString f = Textordnung::falten(eines);
        if (f == eines)
            return;
        if (f.isEmpty())
            loeschen += eines;
        else if (f.size() == 1) {
            von += eines;
            nach += f;
        } else {
            ersetzt = QStringLiteral("replace(%1, '%2', '%3')").arg(ersetzt, eines, f);
        }
    };
    // Basic Latin from the blank to Latin Extended-B, the combining diacritical marks, and Latin
    // Extended Additional.
    for (char32_t z = 0x20; z < 0x250; ++z)
        aufnehmen(z);
    for (char32_t z = 0x300; z < 0x370; ++z)
        aufnehmen(z);
    for (char32_t z = 0x1E00; z < 0x1F00; ++z)
        aufnehmen(z);
    // Quotes are doubled because both lists end up inside SQL string literals.
    von.replace(QLatin1Char('\''), QLatin1String("''"));
    nach.replace(QLatin1Char('\''), QLatin1String("''"));
    QSqlQuery anlegen(db.verbindung());
    const QString funktion =
        QStringLiteral("CREATE FUNCTION faltung(t text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE "
                       "AS $f$ SELECT lower(translate(%1, '%2', '%3')) $f$")
            .arg(ersetzt, von + loeschen, nach);
    // The CREATE runs through a plain QSqlQuery, and its failure is turned into the program's
    // error through db.fehler.
    if (!anlegen.exec(funktion))
        throw db.fehler(anlegen.lastError(), QStringLiteral("faltung"), Vorgang::Schreiben);
    // Keys typed as numbers are compared the same way.
    db.ausfuehren(QStringLiteral("CREATE FUNCTION faltung(t bigint) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE "
                                 "AS $f$ SELECT CAST(t AS text) $f$"));
    // SQLite sums whole numbers to a whole number, and the saved queries
    // divide such sums as whole numbers (rounding VAT once); the server's
    // own sum of bigint gives numeric, whose division keeps the fraction.
    db.ausfuehren(QStringLiteral("CREATE AGGREGATE sum(bigint) (SFUNC = int8pl, STYPE = bigint)"));
    // The version table starts at 0, the same value versionLesen gives before the table exists.
    db.ausfuehren(QStringLiteral("CREATE TABLE MSysSchema (Version BIGINT NOT NULL)"));
    db.ausfuehren(QStringLiteral("INSERT INTO MSysSchema (Version) VALUES (0)"));
}

int versionLesen(Datenbank& db)
{
    // A database without MSysSchema counts as version 0.
    if (!hatTabelle(db, QStringLiteral("MSysSchema")))
        return 0;
    return db.wert(QStringLiteral("SELECT Version FROM MSysSchema")).toInt();
}

void versionSchreiben(Datenbank& db, int version)
{
    db.ausfuehren(QStringLiteral("UPDATE MSysSchema SET Version = ?"), {version});
}

QStringList tabellen(Datenbank& db)
{
    // Sorted by the server's folded names and returned in the program's spelling.
    QStringList namen;
    for (const QString& name : db.ersteSpalte(
             QStringLiteral("SELECT relname FROM pg_class WHERE relnamespace = %1 AND relkind IN ('r', 'p') ORDER BY relname").arg(kNamensraum)))
        namen << schreibweise(name);
    return namen;
}

bool hatTabelle(Datenbank& db, const QString& name)
{
    // The name is folded because the server stores unquoted names in lower case.
    return db.wert(QStringLiteral("SELECT count(*) FROM pg_class WHERE relnamespace = %1 AND relkind IN ('r', 'p') AND relname = ?")
                       .arg(kNamensraum),
                   {gefaltet(name)})
               .toInt()
        > 0;
}

Aufbau tabellenaufbau(Datenbank& db, const QString& tabelle)
{
    // The subquery gives each column's 1-based place in the primary key index, or 0 when the
    // column is not part of the key.
    QSqlQuery abfrage = db.abfragen(
        QStringLiteral("SELECT a.attname, COALESCE((SELECT k.ord FROM pg_index i, unnest(CAST(i.indkey AS int2[])) WITH ORDINALITY AS k(att, ord) "
                       "WHERE i.indrelid = c.oid AND i.indisprimary AND k.att = a.attnum), 0) "
                       "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                       "WHERE c.relnamespace = %1 AND c.relname = ? AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum")
            .arg(kNamensraum),
        {gefaltet(tabelle)});
    Aufbau aufbau;
    QList<QPair<int, QString>> schluessel;
    while (abfrage.next()) {
        const QString spalte = schreibweise(abfrage.value(0).toString());
        aufbau.spalten << spalte;
        if (const int position = abfrage.value(1).toInt(); position > 0)
            schluessel.append({position, spalte});
    }
    // Keys are sorted by their place in the key, not by column order: a key (Jahr, Nummer) on
    // columns Nummer, Jahr gives Jahr, Nummer.
    std::sort(schluessel.begin(), schluessel.end());
    for (const auto& [position, spalte] : std::as_const(schluessel))
        aufbau.schluessel << spalte;
    return aufbau;
}

QList<QPair<QString, QString>> spaltenherkunft(Datenbank& db, const QSqlQuery& abfrage)
{
    QList<QPair<quint32, int>> herkunft;
    // Only a result of Qt's PostgreSQL driver carries a libpq result handle; any other result
    // gives an empty list.
    const QVariant zeiger = abfrage.result() ? abfrage.result()->handle() : QVariant();
    if (!zeiger.isValid() || qstrcmp(zeiger.typeName(), "pg_result*") != 0)
        return {};
    const PGresult* ergebnis = *static_cast<PGresult* const*>(zeiger.constData());
    if (!ergebnis)
        return {};
    const int anzahl = PQnfields(ergebnis);
    bool unbekannt = false;
    const QString schluessel = db.pfad();
    QMutexLocker sperre(&katalogSperre());
    // operator[] creates an empty catalogue on first use, which the check below then fills.
    const Katalog& katalog = kataloge()[schluessel];
    for (int i = 0; i < anzahl; ++i) {
        const quint32 oid = PQftable(ergebnis, i);
        herkunft.append({oid, PQftablecol(ergebnis, i)});
        // An oid the cached catalogue lacks means a table made after the last read, so the
        // catalogue is read again once, under the lock.
        unbekannt = unbekannt || (oid != InvalidOid && !katalog.relationen.contains(oid));
    }
    if (unbekannt || katalog.relationen.isEmpty())
        kataloge()[schluessel] = katalogLesen(db);
    const Katalog& aktuell = kataloge()[schluessel];
    QList<QPair<QString, QString>> namen;
    for (QPair<quint32, int> spalte : std::as_const(herkunft)) {
        // Follows a view column to the column it shows, through at most 8 nested views.
        for (int tiefe = 0; tiefe < 8 && aktuell.ansichtsquellen.contains(spalte); ++tiefe)
            spalte = aktuell.ansichtsquellen.value(spalte);
        // A column that is computed, unknown, or still a view column after 8 steps gets an empty
        // pair, keeping one entry per result column.
        if (spalte.first == InvalidOid || aktuell.ansichtsquellen.contains(spalte) || !aktuell.spalten.contains(spalte)) {
            namen.append(QPair<QString, QString>());
            continue;
        }
        // A view column that is no plain table column has no origin.
        if (aktuell.ansichten.contains(spalte.first))
            namen.append(QPair<QString, QString>());
        else
            namen.append({aktuell.relationen.value(spalte.first), aktuell.spalten.value(spalte)});
    }
    return namen;
}

void zaehlerNachziehen(Datenbank& db)
{
    // Lists the identity columns, that is the former rowid keys.
    QSqlQuery abfrage = db.abfragen(
        QStringLiteral("SELECT c.relname, a.attname FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                       "WHERE c.relnamespace = %1 AND a.attidentity <> '' AND a.attnum > 0")
            .arg(kNamensraum));
    QList<QPair<QString, QString>> spalten;
    while (abfrage.next())
        spalten.append({abfrage.value(0).toString(), abfrage.value(1).toString()});
    // is_called false makes the next value exactly the one given: after rows up to key 41 the next
    // is 42, and an empty table starts at 1. Rows inserted with explicit keys do not advance the
    // sequence.
    for (const auto& [tabelle, spalte] : std::as_const(spalten))
        db.wert(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), COALESCE((SELECT max(%2) FROM %1), 0) + 1, false)")
                    .arg(tabelle, spalte));
}

} // namespace Serverdialekt
