#include "Datenbank.h"

#include "Programmordner.h"
#include "Einstellungen.h"
#include "Speicherformat.h"
#include "Textordnung.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlDriver>

#include <sodium.h>
#include <sqlite3.h>

#include <atomic>

namespace {

int& wartezeitMs()
{
    static int ms = 5000;
    return ms;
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

} // namespace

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
    wartezeitMs() = millisekunden;
}

Datenbank::Datenbank()
    : Datenbank(Datenbankpfad())
{
}

Datenbank::Datenbank(const QString& pfad)
    : Datenbank(pfad, Datenbankkennwort())
{
}

Datenbank::Datenbank(const QString& pfad, const QString& kennwort, Modus modus)
    : m_name(neuerVerbindungsname())
    , m_pfad(pfad)
{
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

void Datenbank::schliessen()
{
    if (!QSqlDatabase::contains(m_name))
        return;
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
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(wartezeitMs()));
    if (!db.open())
        throw DatenFehler::mitNummer(Fehlernummer::KannNichtOeffnen, m_pfad);
    sqlite3_extended_result_codes(handle(), 1);
    if (!Textordnung::anmelden(handle()))
        throw DatenFehler::mitNummer(Fehlernummer::KannNichtOeffnen, m_pfad);

    // The connection's and its file's pragmas in one call.
    skriptAusfuehren(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA busy_timeout = %1; ").arg(wartezeitMs())
                     + dateiPragmas(QStringLiteral("main")));

    if (modus == Modus::Anlegen) {
        skriptAusfuehren(schemaDatei(QStringLiteral("grundlage.sql")));
        kennwortSetzen(kennwort);
        return;
    }
    kennwortPruefen(QStringLiteral("main"), kennwort);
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
    QSqlQuery abfrage(verbindung());
    if (!abfrage.exec(QStringLiteral("SELECT Salz, Pruefwert FROM %1.MSysKennwort").arg(schema)) || !abfrage.next())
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
    QSqlQuery abfrage = abfragen(QStringLiteral("SELECT DISTINCT Verbindung FROM main.MSysVerknuepfungen"));
    QStringList dateien;
    while (abfrage.next())
        dateien << DateiAusVerbindung(abfrage.value(0).toString());
    abfrage.finish();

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
    }
}

DatenFehler Datenbank::fehler(const QSqlError& sqlFehler, const QString& quelle, Vorgang vorgang) const
{
    bool ok = false;
    int code = sqlFehler.nativeErrorCode().toInt(&ok);
    if (!ok)
        code = sqlite3_extended_errcode(handle());
    return motorfehler(code, sqlFehler.databaseText(), quelle, vorgang);
}

QSqlQuery Datenbank::abfragen(const QString& sql, const Werte& werte, Vorgang vorgang)
{
    QSqlQuery abfrage(verbindung());
    abfrage.setForwardOnly(true);
    if (!abfrage.prepare(sql))
        throw fehler(abfrage.lastError(), sql, vorgang);
    binden(abfrage, werte);
    if (!abfrage.exec())
        throw fehler(abfrage.lastError(), sql, vorgang);
    return abfrage;
}

QSqlQuery Datenbank::abfragen(const QString& sql, const Parameter& parameter)
{
    QSqlQuery abfrage(verbindung());
    abfrage.setForwardOnly(true);
    if (!abfrage.prepare(sql))
        throw fehler(abfrage.lastError(), sql, Vorgang::Lesen);
    binden(abfrage, sql, parameter);
    if (!abfrage.exec())
        throw fehler(abfrage.lastError(), sql, Vorgang::Lesen);
    return abfrage;
}

int Datenbank::ausfuehren(const QString& sql, const Werte& werte)
{
    const QString anfang = sql.trimmed().left(6).toUpper();
    const Vorgang vorgang = anfang == QLatin1String("DELETE") ? Vorgang::Loeschen : Vorgang::Schreiben;
    const QSqlQuery abfrage = abfragen(sql, werte, vorgang);
    return abfrage.numRowsAffected();
}

QVariant Datenbank::wert(const QString& sql, const Werte& werte)
{
    QSqlQuery abfrage = abfragen(sql, werte);
    return abfrage.next() ? abfrage.value(0) : QVariant();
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
    QSqlQuery abfrage = abfragen(QStringLiteral("PRAGMA table_info(%1)").arg(Bezeichner(tabelle)));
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
    const int ergebnis = sqlite3_table_column_metadata(handle(), nullptr, name.toUtf8().constData(), nullptr, nullptr,
                                                       nullptr, nullptr, nullptr, nullptr);
    if (ergebnis == SQLITE_OK)
        return true;
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle()));
    if (ergebnis == SQLITE_ERROR && text.startsWith(QLatin1String("no such table")))
        return false;
    throw motorfehler(sqlite3_extended_errcode(handle()), text, name, Vorgang::Lesen);
}
