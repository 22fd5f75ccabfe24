#include "Datenbank.h"

#include "Dialekt.h"

#include "Programmordner.h"
#include "Einstellungen.h"
#include "Speicherformat.h"
#include "Schemaanpassung.h"
#include "Textordnung.h"
#include "VorBestaetigung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlDriver>
#include <QSqlResult>

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace {

// The one bounded wait for another program's lock, shared by every connection
// of this program.
struct Wartefrist {
    int ms = 5000;
    std::atomic<bool> erschoepft{false};
    std::function<void(bool)> anzeige;
};

Wartefrist& wartefrist()
{
    static Wartefrist frist;
    return frist;
}

// A wait has run out: the rest of this action does not wait again. The next
// turn of the event loop (the message shown, the user's next action) lifts
// that; a program without an event loop lets every statement wait on its own.
void fristErschoepfen()
{
    QCoreApplication* anwendung = QCoreApplication::instance();
    Wartefrist& frist = wartefrist();
    if (!anwendung || frist.erschoepft.exchange(true))
        return;
    QMetaObject::invokeMethod(anwendung, [] { wartefrist().erschoepft = false; }, Qt::QueuedConnection);
}

std::function<void(int)>& vorBestaetigung()
{
    static std::function<void(int)> aufruf;
    return aufruf;
}

// SQLite's commit hook: 0 lets the commit go on.
int beiBestaetigung(void* verbindung)
{
    vorBestaetigung()(sqlite3_total_changes(static_cast<sqlite3*>(verbindung)));
    return 0;
}

const QByteArray kKennung("SQLite format 3\0", 16);

QString neuerVerbindungsname()
{
    static std::atomic<quint64> zaehler{0};
    return QStringLiteral("torvanis_%1").arg(++zaehler);
}

void sodiumBereit()
{
    static const bool bereit = sodium_init() >= 0;
    if (!bereit)
        throw DatenFehler(Fehlernummer::AllgemeinerFehler, QStringLiteral("Die Kryptobibliothek konnte nicht gestartet werden."));
}

QByteArray pruefwert(const QByteArray& salz, const QString& kennwort)
{
    sodiumBereit();
    const QByteArray klartext = kennwort.toUtf8();
    QByteArray ergebnis(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(ergebnis.data()), static_cast<size_t>(ergebnis.size()),
                       reinterpret_cast<const unsigned char*>(klartext.constData()), static_cast<unsigned long long>(klartext.size()),
                       reinterpret_cast<const unsigned char*>(salz.constData()), static_cast<size_t>(salz.size()));
    return ergebnis;
}

// The program's number for an engine failure, with its German text and the engine's.
DatenFehler motorfehler(int code, const QString& text, const QString& quelle, Vorgang vorgang)
{
    const int nummer = fehlernummerAusSqlite(code, text, vorgang);
    const QString standard = fehlertext(nummer);
    return DatenFehler(nummer, standard.isEmpty() ? text : standard + QLatin1String(" (") + text + QLatin1Char(')'), quelle);
}

// Rollback journal: safe on shared folders, unlike WAL.
QString dateiPragmas(const QString& schema)
{
    return QStringLiteral("PRAGMA %1.journal_mode = DELETE; PRAGMA %1.synchronous = FULL;").arg(schema);
}

void binden(QSqlQuery& abfrage, const Werte& werte)
{
    for (const QVariant& wert : werte)
        abfrage.addBindValue(Speicherformat::zuSpeicherwert(wert));
}

// Binds by the placeholders as the statement writes them; callers may spell a
// parameter name in another letter case.
void binden(QSqlQuery& abfrage, const QString& sql, const Parameter& parameter)
{
    static const QRegularExpression platzhalter(QStringLiteral(":(prm[A-Za-z0-9_]*)"), QRegularExpression::CaseInsensitiveOption);
    QStringList gebunden;
    for (auto it = platzhalter.globalMatch(sql); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (gebunden.contains(name))
            continue;
        auto wert = parameter.cbegin();
        while (wert != parameter.cend() && wert.key().compare(name, Qt::CaseInsensitive) != 0)
            ++wert;
        if (wert == parameter.cend())
            throw DatenFehler(Fehlernummer::ZuWenigeParameter,
                              QStringLiteral("Zu wenige Parameter: %1 fehlt.").arg(name), sql);
        abfrage.bindValue(QLatin1Char(':') + name, Speicherformat::zuSpeicherwert(wert.value()));
        gebunden << name;
    }
}

// What a statement does, for the error number of a broken foreign key.
Vorgang vorgangVon(const QString& sql)
{
    return sql.trimmed().left(6).toUpper() == QLatin1String("DELETE") ? Vorgang::Loeschen : Vorgang::Schreiben;
}

} // namespace

void VorBestaetigungSetzen(std::function<void(int geaenderteZeilen)> aufruf)
{
    vorBestaetigung() = std::move(aufruf);
}

// When the current statement of a connection began to wait, and whether the
// hourglass shows for it.
struct Datenbank::Wartezustand {
    QElapsedTimer uhr;
    bool angezeigt = false;
    bool nie = false;
};

// Spans one statement: its waits share one clock, and the hourglass goes
// when the statement is done, however it ends.
class Datenbank::Wartebeobachtung
{
public:
    explicit Wartebeobachtung(Wartezustand& zustand)
        : m_zustand(zustand)
    {
        m_zustand.uhr.invalidate();
    }
    ~Wartebeobachtung()
    {
        m_zustand.uhr.invalidate();
        if (!m_zustand.angezeigt)
            return;
        m_zustand.angezeigt = false;
        if (wartefrist().anzeige)
            wartefrist().anzeige(false);
    }
    Wartebeobachtung(const Wartebeobachtung&) = delete;
    Wartebeobachtung& operator=(const Wartebeobachtung&) = delete;

private:
    Wartezustand& m_zustand;
};

// SQLite's busy handler: 1 waits a little and tries again, 0 gives up (busy).
int Datenbank::beiBelegung(void* zustand, int /*aufruf*/)
{
    auto& warten = *static_cast<Wartezustand*>(zustand);
    Wartefrist& frist = wartefrist();
    if (warten.nie || frist.erschoepft)
        return 0;
    if (!warten.uhr.isValid()) {
        warten.uhr.start();
        if (frist.anzeige && !warten.angezeigt) {
            warten.angezeigt = true;
            frist.anzeige(true);
        }
    }
    const qint64 rest = frist.ms - warten.uhr.elapsed();
    if (rest <= 0) {
        fristErschoepfen();
        return 0;
    }
    sqlite3_sleep(static_cast<int>(std::min<qint64>(rest, 10)));
    return 1;
}

QString schemaDatei(const QString& name)
{
    QFile datei(QStringLiteral(":/schema/") + name);
    if (!datei.open(QIODevice::ReadOnly))
        throw DatenFehler(Fehlernummer::DateiNichtGefunden, QStringLiteral("Schemadatei %1 fehlt.").arg(name), name);
    return QString::fromUtf8(datei.readAll());
}

bool HatDatenbankKennung(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    return datei.read(kKennung.size()) == kKennung;
}

QString LikeMuster(const QString& text)
{
    QString muster;
    muster.reserve(text.size() + 2);
    muster += QLatin1Char('%');
    for (const QChar zeichen : text) {
        if (zeichen == QLatin1Char('\\') || zeichen == QLatin1Char('%') || zeichen == QLatin1Char('_'))
            muster += QLatin1Char('\\');
        muster += zeichen;
    }
    muster += QLatin1Char('%');
    return muster;
}

QString Bezeichner(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z_ÄÖÜäöüß][A-Za-z0-9_ÄÖÜäöüß]*$"));
    if (!muster.match(name).hasMatch())
        throw DatenFehler(Fehlernummer::TabelleNichtGefunden,
                          QStringLiteral("Ungültiger Tabellen- oder Abfragename '%1'.").arg(name));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString Verbindungstext(const QString& serverdatei)
{
    return QStringLiteral("SQLite;DATABASE=") + serverdatei;
}

QString DateiAusVerbindung(const QString& verbindung)
{
    static const QRegularExpression muster(QStringLiteral("(?:^|;)DATABASE=([^;]*)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch treffer = muster.match(verbindung);
    return treffer.hasMatch() ? treffer.captured(1) : QString();
}

void Datenbank::setzeWartezeit(int millisekunden)
{
    wartefrist().ms = millisekunden;
    wartefrist().erschoepft = false;
}

void Datenbank::setzeWarteanzeige(std::function<void(bool wartet)> anzeige)
{
    wartefrist().anzeige = std::move(anzeige);
}

Datenbank::Datenbank()
    : Datenbank(Datenbankpfad())
{
}

Datenbank::Datenbank(const QString& pfad)
    : Datenbank(pfad, Datenbankkennwort())
{
}

Datenbank::Datenbank(Warten warten)
    : Datenbank(Datenbankpfad(), Datenbankkennwort(), Modus::Oeffnen, warten)
{
}

Datenbank::Datenbank(const QString& pfad, const QString& kennwort, Modus modus, Warten warten)
    : m_name(neuerVerbindungsname())
    , m_pfad(pfad)
    , m_dialekt(Dialekt::fuer(pfad))
    , m_warten(std::make_unique<Wartezustand>())
{
    m_warten->nie = warten == Warten::Nie;
    try {
        oeffnen(kennwort, modus);
    } catch (...) {
        schliessen();
        throw;
    }
}

Datenbank::~Datenbank()
{
    schliessen();
}

QString Datenbank::spaltenname(const QString& name) const
{
    return istServer() ? Serverdialekt::schreibweise(name) : name;
}

bool Datenbank::istServer() const
{
    return Datenbankziel::istServer(m_pfad);
}

void Datenbank::schreibenBeginnen()
{
    if (m_transaktion)
        return;
    for (const QString& anweisung : m_dialekt->schreibtransaktion(wartefrist().ms))
        ausfuehren(anweisung);
    m_transaktion = true;
}

void Datenbank::bestaetigen()
{
    m_transaktion = false;
    try {
        ausfuehren(QStringLiteral("COMMIT"));
    } catch (...) {
        m_transaktion = true;
        throw;
    }
}

void Datenbank::zuruecknehmen() noexcept
{
    // Never throws; a failed rollback leaves the engine to roll back on close.
    m_transaktion = false;
    QSqlQuery zurueck(verbindung());
    zurueck.exec(QStringLiteral("ROLLBACK"));
}

// A server database is named by its connect text. A new one must be empty;
// it is built inside one transaction that the creating Transaktion joins, so
// that a failure leaves it empty again.
void Datenbank::serverOeffnen(const QString& kennwort, Modus modus)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    m_dialekt->verbinden(db, m_pfad);
    if (modus == Modus::Anlegen) {
        const QVariant objekte = wert(QStringLiteral(
            "SELECT count(*) FROM pg_class WHERE relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"));
        if (objekte.toInt() > 0)
            throw DatenFehler(Fehlernummer::DateiExistiert,
                              QStringLiteral("Die Datenbank auf dem Server ist nicht leer."), m_pfad);
        schreibenBeginnen();
        Serverdialekt::vorbereiten(*this);
        skriptAusfuehren(schemaDatei(QStringLiteral("grundlage.sql")));
        kennwortSetzen(kennwort);
        return;
    }
    kennwortPruefen(QStringLiteral("main"), kennwort);
    Schemaanpassung::anpassen(*this);
}

void Datenbank::schliessen()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    if (m_transaktion)
        zuruecknehmen();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Datenbank::verbindung() const
{
    return QSqlDatabase::database(m_name, false);
}

sqlite3* Datenbank::handle() const
{
    const QVariant h = verbindung().driver()->handle();
    return *static_cast<sqlite3* const*>(h.data());
}

void Datenbank::oeffnen(const QString& kennwort, Modus modus)
{
    if (istServer()) {
        serverOeffnen(kennwort, modus);
        return;
    }
    if (modus == Modus::Anlegen) {
        if (QFileInfo::exists(m_pfad))
            throw DatenFehler(Fehlernummer::DateiExistiert, QStringLiteral("Die Datei %1 existiert bereits.").arg(m_pfad), m_pfad);
    } else if (!HatDatenbankKennung(m_pfad)) {
        // Only a file without the signature is looked at more closely.
        const QFileInfo info(m_pfad);
        if (!info.exists())
            throw DatenFehler(Fehlernummer::DateiNichtGefunden, QStringLiteral("Die Datenbankdatei %1 wurde nicht gefunden.").arg(m_pfad), m_pfad);
        throw DatenFehler(info.isReadable() ? Fehlernummer::UnbekanntesFormat : Fehlernummer::KannNichtOeffnen,
                          QStringLiteral("Die Datei %1 ist keine lesbare Datenbank.").arg(m_pfad), m_pfad);
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(m_pfad);
    if (!db.open())
        throw DatenFehler::mitNummer(Fehlernummer::KannNichtOeffnen, m_pfad);
    sqlite3_extended_result_codes(handle(), 1);
    // Replaces the driver's own busy timeout (and must not be followed by PRAGMA busy_timeout).
    sqlite3_busy_handler(handle(), &Datenbank::beiBelegung, m_warten.get());
    if (vorBestaetigung())
        sqlite3_commit_hook(handle(), &beiBestaetigung, handle());
    if (!Textordnung::anmelden(handle()))
        throw DatenFehler::mitNummer(Fehlernummer::KannNichtOeffnen, m_pfad);

    // The connection's and its file's pragmas in one call.
    skriptAusfuehren(QStringLiteral("PRAGMA foreign_keys = ON; ") + dateiPragmas(QStringLiteral("main")));

    if (modus == Modus::Anlegen) {
        skriptAusfuehren(schemaDatei(QStringLiteral("grundlage.sql")));
        kennwortSetzen(kennwort);
        return;
    }
    kennwortPruefen(QStringLiteral("main"), kennwort);
    Schemaanpassung::anpassen(*this);
    if (modus == Modus::Oeffnen)
        verknuepfungenAnhaengen(kennwort);
}

void Datenbank::pragmasSetzen(const QString& schema)
{
    skriptAusfuehren(dateiPragmas(schema));
}

void Datenbank::kennwortSetzen(const QString& kennwort)
{
    sodiumBereit();
    QByteArray salz(crypto_generichash_KEYBYTES, '\0');
    randombytes_buf(salz.data(), static_cast<size_t>(salz.size()));
    ausfuehren(QStringLiteral("DELETE FROM main.MSysKennwort"));
    ausfuehren(QStringLiteral("INSERT INTO main.MSysKennwort (Salz, Pruefwert) VALUES (?, ?)"), {salz, pruefwert(salz, kennwort)});
}

void Datenbank::kennwortPruefen(const QString& schema, const QString& kennwort)
{
    const Wartebeobachtung beobachtung(*m_warten);
    QSqlQuery abfrage(verbindung());
    const bool gelesen = abfrage.exec(m_dialekt->anweisung(QStringLiteral("SELECT Salz, Pruefwert FROM %1.MSysKennwort").arg(schema)));
    if (!gelesen) {
        // A file held by another program is in use, not foreign.
        DatenFehler lesefehler = fehler(abfrage.lastError(), m_pfad, Vorgang::Lesen);
        if (lesefehler.nummer() == Fehlernummer::DateiInBenutzung)
            throw lesefehler;
    }
    if (!gelesen || !abfrage.next())
        throw DatenFehler(Fehlernummer::UnbekanntesFormat,
                          QStringLiteral("Die Datei %1 ist keine Datenbank dieses Programms.").arg(m_pfad), m_pfad);
    const QByteArray salz = abfrage.value(0).toByteArray();
    const QByteArray erwartet = abfrage.value(1).toByteArray();
    const QByteArray berechnet = pruefwert(salz, kennwort);
    if (erwartet.size() != berechnet.size()
        || sodium_memcmp(erwartet.constData(), berechnet.constData(), static_cast<size_t>(berechnet.size())) != 0)
        throw DatenFehler::mitNummer(Fehlernummer::UngueltigesKennwort, m_pfad);
}

void Datenbank::verknuepfungenAnhaengen(const QString& kennwort)
{
    if (!hatTabelle(QStringLiteral("MSysVerknuepfungen")))
        return;
    // The file of the user table comes first: system tables and saved queries are read from it.
    QList<QPair<QString, QString>> verknuepfungen;
    QStringList dateien;
    {
        QSqlQuery abfrage = abfragen(QStringLiteral(
            "SELECT Tabelle, Verbindung FROM main.MSysVerknuepfungen ORDER BY upper(Tabelle) <> 'ANWENDER', rowid"));
        while (abfrage.next()) {
            const QString datei = DateiAusVerbindung(abfrage.value(1).toString());
            verknuepfungen.append({abfrage.value(0).toString(), datei});
            if (!dateien.contains(datei))
                dateien << datei;
        }
    }

    int nummer = 0;
    for (const QString& datei : std::as_const(dateien)) {
        if (datei.isEmpty() || !QFileInfo::exists(datei))
            throw DatenFehler(Fehlernummer::DateiNichtGefunden,
                              QStringLiteral("Die verknüpfte Datenbank %1 wurde nicht gefunden.").arg(datei), datei);
        if (!HatDatenbankKennung(datei))
            throw DatenFehler(Fehlernummer::UnbekanntesFormat,
                              QStringLiteral("Die verknüpfte Datei %1 ist keine lesbare Datenbank.").arg(datei), datei);
        const QString schema = QStringLiteral("server%1").arg(++nummer);
        ausfuehren(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema), {datei});
        pragmasSetzen(schema);
        kennwortPruefen(schema, kennwort);
        // A server file of an earlier version is adapted through a connection of its own.
        if (Schemaanpassung::versionLesen(*this, schema) != Schemaanpassung::Version) {
            const Datenbank server(datei, kennwort);
        }
    }
    if (dateien.size() > 1)
        verknuepfungenUmleiten(verknuepfungen, dateien);
}

// Links to several files (a client re-linked in part): an unqualified name
// finds the table in the first attached file that has it, whatever its link
// says. A TEMP view named like the table stands in for each table linked to
// another file (temp is searched first); a view cannot be written, so
// statements that write such a table get its file's schema in front
// (zielQualifizieren). The first file's views read only that file's tables,
// so they are made again as TEMP views that read through the stand-ins. One
// server file, the usual case, needs none of this.
void Datenbank::verknuepfungenUmleiten(const QList<QPair<QString, QString>>& verknuepfungen, const QStringList& dateien)
{
    for (const auto& [tabelle, datei] : verknuepfungen) {
        if (datei == dateien.first() || tabelle.startsWith(QLatin1String("MSYS"), Qt::CaseInsensitive))
            continue;
        const QString schema = QStringLiteral("server%1").arg(dateien.indexOf(datei) + 1);
        ausfuehren(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%1").arg(Bezeichner(tabelle), schema));
        m_umleitungen.insert(tabelle.toLower(), schema);
    }
    if (m_umleitungen.isEmpty())
        return;
    static const QRegularExpression kopf(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+"), QRegularExpression::CaseInsensitiveOption);
    const QStringList ansichten =
        ersteSpalte(QStringLiteral("SELECT sql FROM server1.sqlite_master WHERE type = 'view' ORDER BY rowid"));
    for (QString ansicht : ansichten)
        ausfuehren(ansicht.replace(kopf, QStringLiteral("CREATE TEMP VIEW ")));
}

QString Datenbank::schemaVon(const QString& tabelle) const
{
    return m_umleitungen.value(tabelle.toLower());
}

QString Datenbank::tabellenbezug(const QString& tabelle) const
{
    const QString schema = schemaVon(tabelle);
    return schema.isEmpty() ? Bezeichner(tabelle) : schema + QLatin1Char('.') + Bezeichner(tabelle);
}

// The table an INSERT, UPDATE or DELETE writes, qualified with its file's
// schema when a link sends it to another file than the first.
QString Datenbank::zielQualifizieren(const QString& sql) const
{
    if (m_umleitungen.isEmpty())
        return sql;
    static const QRegularExpression ziel(
        QStringLiteral("^(\\s*(?:INSERT(?:\\s+OR\\s+\\w+)?\\s+INTO|REPLACE\\s+INTO|UPDATE(?:\\s+OR\\s+\\w+)?|DELETE\\s+FROM)\\s+)"
                       "(\"?)([A-Za-z_][A-Za-z0-9_]*)\\2(?![\\w.\"])"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch treffer = ziel.match(sql);
    if (!treffer.hasMatch())
        return sql;
    const QString schema = schemaVon(treffer.captured(3));
    if (schema.isEmpty())
        return sql;
    return sql.left(treffer.capturedEnd(1)) + schema + QLatin1Char('.') + Bezeichner(treffer.captured(3))
        + sql.mid(treffer.capturedEnd(0));
}

QList<Datenbank::Spaltenherkunft> Datenbank::spaltenherkunft(const QSqlQuery& abfrage)
{
    QList<Spaltenherkunft> herkunft;
    if (istServer()) {
        for (const auto& [tabelle, spalte] : Serverdialekt::spaltenherkunft(*this, abfrage))
            herkunft.append({tabelle, spalte});
        return herkunft;
    }
    const QVariant zeiger = abfrage.result() ? abfrage.result()->handle() : QVariant();
    if (!zeiger.isValid() || qstrcmp(zeiger.typeName(), "sqlite3_stmt*") != 0)
        return herkunft;
    sqlite3_stmt* anweisung = *static_cast<sqlite3_stmt* const*>(zeiger.constData());
    if (!anweisung)
        return herkunft;
    const int anzahl = sqlite3_column_count(anweisung);
    for (int i = 0; i < anzahl; ++i)
        herkunft.append({QString::fromUtf8(sqlite3_column_table_name(anweisung, i)),
                         QString::fromUtf8(sqlite3_column_origin_name(anweisung, i))});
    return herkunft;
}

DatenFehler Datenbank::fehler(const QSqlError& sqlFehler, const QString& quelle, Vorgang vorgang) const
{
    if (istServer()) {
        const int nummer = m_dialekt->fehlernummer(sqlFehler, vorgang);
        const QString standard = fehlertext(nummer);
        const QString text = sqlFehler.databaseText().isEmpty() ? sqlFehler.text() : sqlFehler.databaseText();
        return DatenFehler(nummer, standard.isEmpty() ? text : standard + QLatin1String(" (") + text.trimmed() + QLatin1Char(')'), quelle);
    }
    bool ok = false;
    int code = sqlFehler.nativeErrorCode().toInt(&ok);
    if (!ok)
        code = sqlite3_extended_errcode(handle());
    return motorfehler(code, sqlFehler.databaseText(), quelle, vorgang);
}

// A failed statement inside a server transaction would void the rest of
// it; a savepoint around it keeps the transaction going as SQLite's does,
// for callers that catch the error and go on.
QSqlQuery Datenbank::ausfuehrenMitSicherung(QSqlQuery& abfrage, const QString& sql, Vorgang vorgang)
{
    const bool sichern = m_transaktion && istServer();
    QSqlQuery sicherung(verbindung());
    if (sichern && !sicherung.exec(QStringLiteral("SAVEPOINT anweisung")))
        throw fehler(sicherung.lastError(), sql, vorgang);
    // The server prepares only queries and changes of rows; a statement
    // without values (BEGIN, SET, DDL) runs as it is.
    const bool ausgefuehrt = istServer() && abfrage.lastQuery().isEmpty()
        ? abfrage.exec(m_dialekt->anweisung(zielQualifizieren(sql)))
        : abfrage.exec();
    if (!ausgefuehrt) {
        const DatenFehler gescheitert = fehler(abfrage.lastError(), sql, vorgang);
        if (sichern)
            sicherung.exec(QStringLiteral("ROLLBACK TO SAVEPOINT anweisung"));
        throw gescheitert;
    }
    if (sichern)
        sicherung.exec(QStringLiteral("RELEASE SAVEPOINT anweisung"));
    return std::move(abfrage);
}

QSqlQuery Datenbank::abfragen(const QString& sql, const Werte& werte, Vorgang vorgang)
{
    const Wartebeobachtung beobachtung(*m_warten);
    QSqlQuery abfrage(verbindung());
    // The server's driver reads a forward-only result row by row and drops
    // the rest when the next statement runs; the whole result is taken there.
    abfrage.setForwardOnly(!istServer());
    if ((!istServer() || !werte.isEmpty()) && !abfrage.prepare(m_dialekt->anweisung(zielQualifizieren(sql))))
        throw fehler(abfrage.lastError(), sql, vorgang);
    binden(abfrage, werte);
    return ausfuehrenMitSicherung(abfrage, sql, vorgang);
}

QSqlQuery Datenbank::abfragen(const QString& sql, const Parameter& parameter)
{
    const Wartebeobachtung beobachtung(*m_warten);
    QSqlQuery abfrage(verbindung());
    abfrage.setForwardOnly(!istServer());
    if (!abfrage.prepare(m_dialekt->anweisung(zielQualifizieren(sql))))
        throw fehler(abfrage.lastError(), sql, Vorgang::Lesen);
    binden(abfrage, sql, parameter);
    return ausfuehrenMitSicherung(abfrage, sql, Vorgang::Lesen);
}

int Datenbank::ausfuehren(const QString& sql, const Werte& werte)
{
    const QSqlQuery abfrage = abfragen(sql, werte, vorgangVon(sql));
    return abfrage.numRowsAffected();
}

Anweisung::Anweisung(Datenbank& db, const QString& sql)
    : m_db(db)
    , m_sql(sql)
    , m_abfrage(db.verbindung())
{
    if (!m_abfrage.prepare(db.m_dialekt->anweisung(sql)))
        throw m_db.fehler(m_abfrage.lastError(), sql, vorgangVon(sql));
}

int Anweisung::ausfuehren(const Werte& werte)
{
    for (qsizetype i = 0; i < werte.size(); ++i)
        m_abfrage.bindValue(static_cast<int>(i), Speicherformat::zuSpeicherwert(werte.at(i)));
    if (!m_abfrage.exec())
        throw m_db.fehler(m_abfrage.lastError(), m_sql, vorgangVon(m_sql));
    return m_abfrage.numRowsAffected();
}

QVariant Datenbank::wert(const QString& sql, const Werte& werte)
{
    QSqlQuery abfrage = abfragen(sql, werte);
    return abfrage.next() ? Speicherformat::gelesen(abfrage.value(0)) : QVariant();
}

QStringList Datenbank::ersteSpalte(const QString& sql, const Werte& werte)
{
    QSqlQuery abfrage = abfragen(sql, werte);
    QStringList texte;
    while (abfrage.next())
        texte << abfrage.value(0).toString();
    return texte;
}

void Datenbank::skriptAusfuehren(const QString& skript)
{
    const Wartebeobachtung beobachtung(*m_warten);
    if (istServer()) {
        for (const QString& anweisung : m_dialekt->schema(skript)) {
            QSqlQuery abfrage(verbindung());
            if (!abfrage.exec(anweisung))
                throw fehler(abfrage.lastError(), anweisung, Vorgang::Schreiben);
        }
        return;
    }
    char* meldung = nullptr;
    const int ergebnis = sqlite3_exec(handle(), skript.toUtf8().constData(), nullptr, nullptr, &meldung);
    if (ergebnis == SQLITE_OK)
        return;
    const QString text = QString::fromUtf8(meldung ? meldung : sqlite3_errmsg(handle()));
    sqlite3_free(meldung);
    throw motorfehler(sqlite3_extended_errcode(handle()), text, QStringLiteral("Skript"), Vorgang::Schreiben);
}

Datenbank::GespeicherteAbfrage Datenbank::gespeicherteAbfrage(const QString& name)
{
    if (hatTabelle(QStringLiteral("MSysAbfragen"))) {
        QSqlQuery abfrage = abfragen(QStringLiteral("SELECT Sql, Basistabelle FROM MSysAbfragen WHERE faltung(Name) = faltung(?)"), {name});
        if (abfrage.next())
            return {abfrage.value(0).toString(), abfrage.value(1).toString()};
    }
    // Saved queries without parameters are views.
    return {QStringLiteral("SELECT * FROM ") + Bezeichner(name), QString()};
}

Datenbank::Tabellenaufbau Datenbank::tabellenaufbau(const QString& tabelle)
{
    if (istServer()) {
        const Serverdialekt::Aufbau server = Serverdialekt::tabellenaufbau(*this, tabelle);
        if (server.spalten.isEmpty())
            throw DatenFehler(Fehlernummer::TabelleNichtGefunden,
                              QStringLiteral("Die Tabelle '%1' wurde nicht gefunden.").arg(tabelle), tabelle);
        return {server.spalten, server.schluessel};
    }
    // A stand-in view has no key: ask the table itself.
    const QString schema = schemaVon(tabelle);
    QSqlQuery abfrage = abfragen(QStringLiteral("PRAGMA %1table_info(%2)")
                                     .arg(schema.isEmpty() ? QString() : schema + QLatin1Char('.'), Bezeichner(tabelle)));
    Tabellenaufbau aufbau;
    QList<QPair<int, QString>> schluessel;
    while (abfrage.next()) {
        const QString spalte = abfrage.value(QStringLiteral("name")).toString();
        aufbau.spalten << spalte;
        const int position = abfrage.value(QStringLiteral("pk")).toInt();
        if (position > 0)
            schluessel.append({position, spalte});
    }
    if (aufbau.spalten.isEmpty())
        throw DatenFehler(Fehlernummer::TabelleNichtGefunden,
                          QStringLiteral("Die Tabelle '%1' wurde nicht gefunden.").arg(tabelle), tabelle);
    std::sort(schluessel.begin(), schluessel.end());
    for (const auto& [position, spalte] : std::as_const(schluessel))
        aufbau.schluessel << spalte;
    return aufbau;
}

// Looked up in the schema the connection has read, without a statement.
bool Datenbank::hatTabelle(const QString& name)
{
    if (istServer())
        return Serverdialekt::hatTabelle(*this, name);
    const int ergebnis = sqlite3_table_column_metadata(handle(), nullptr, name.toUtf8().constData(), nullptr, nullptr,
                                                       nullptr, nullptr, nullptr, nullptr);
    if (ergebnis == SQLITE_OK)
        return true;
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle()));
    if (ergebnis == SQLITE_ERROR && text.startsWith(QLatin1String("no such table")))
        return false;
    throw motorfehler(sqlite3_extended_errcode(handle()), text, name, Vorgang::Lesen);
}
