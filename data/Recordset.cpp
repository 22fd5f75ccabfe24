#include "Recordset.h"

#include "Speicherformat.h"
#include "Textordnung.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

bool gleich(const QVariant& links, const QVariant& rechts)
{
    if (links.isNull() || rechts.isNull())
        return links.isNull() && rechts.isNull();
    const QVariant gespeichert = Speicherformat::zuSpeicherwert(rechts);
    if (links.typeId() == QMetaType::QString || gespeichert.typeId() == QMetaType::QString)
        return Textordnung::gleich(links.toString(), gespeichert.toString());
    bool ok1 = false;
    bool ok2 = false;
    const double a = links.toDouble(&ok1);
    const double b = gespeichert.toDouble(&ok2);
    if (ok1 && ok2)
        return a == b;
    return links == gespeichert;
}

// Field names are matched without regard to letter case.
int spaltenindex(const QStringList& spalten, const QString& name)
{
    for (int i = 0; i < spalten.size(); ++i) {
        if (spalten.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The first table after FROM, for dynasets opened on an SQL text.
QString ersteTabelle(const QString& sql)
{
    static const QRegularExpression muster(QStringLiteral("\\bFROM\\s+\"?([A-Za-z_ÄÖÜäöüß][A-Za-z0-9_ÄÖÜäöüß]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch treffer = muster.match(sql);
    return treffer.hasMatch() ? treffer.captured(1) : QString();
}

} // namespace

Recordset::Recordset(Datenbank& db, QString sql, Werte werte, std::optional<Parameter> parameter, RecordsetArt art,
                     QString basistabelle)
    : m_db(&db)
    , m_sql(std::move(sql))
    , m_werte(std::move(werte))
    , m_parameter(parameter.value_or(Parameter()))
    , m_benannt(parameter.has_value())
    , m_art(art)
    , m_basistabelle(std::move(basistabelle))
{
    laden();
    if (m_art == RecordsetArt::Dynaset)
        basistabelleErmitteln();
}

Recordset Recordset::sql(Datenbank& db, const QString& sql, const Werte& werte, RecordsetArt art, const QString& basistabelle)
{
    return Recordset(db, sql, werte, std::nullopt, art, basistabelle.isEmpty() ? ersteTabelle(sql) : basistabelle);
}

Recordset Recordset::tabelle(Datenbank& db, const QString& name, RecordsetArt art)
{
    return Recordset(db, QStringLiteral("SELECT * FROM ") + Bezeichner(name), {}, std::nullopt, art, name);
}

Recordset Recordset::abfrage(Datenbank& db, const QString& name, const Parameter& parameter, RecordsetArt art)
{
    const Datenbank::GespeicherteAbfrage gespeichert = db.gespeicherteAbfrage(name);
    return Recordset(db, gespeichert.sql, {}, parameter, art, gespeichert.basistabelle);
}

void Recordset::laden()
{
    QSqlQuery abfrage = m_benannt ? m_db->abfragen(m_sql, m_parameter) : m_db->abfragen(m_sql, m_werte);
    const QSqlRecord aufbau = abfrage.record();
    m_spalten.clear();
    for (int i = 0; i < aufbau.count(); ++i)
        m_spalten << aufbau.fieldName(i);
    m_zeilen.clear();
    while (abfrage.next()) {
        Zeile zeile;
        zeile.werte.reserve(aufbau.count());
        for (int i = 0; i < aufbau.count(); ++i)
            zeile.werte << abfrage.value(i);
        m_zeilen.push_back(std::move(zeile));
    }
    m_position = m_zeilen.empty() ? -1 : 0;
    m_modus = Modus::Keiner;
}

void Recordset::basistabelleErmitteln()
{
    m_basisspalten.clear();
    m_schluesselspalten.clear();
    if (m_basistabelle.isEmpty())
        return;
    const Datenbank::Tabellenaufbau aufbau = m_db->tabellenaufbau(m_basistabelle);
    m_basisspalten = aufbau.spalten;
    for (const QString& schluessel : aufbau.schluessel)
        m_schluesselspalten << spaltenindex(m_spalten, schluessel);
}

int Recordset::anzahl() const
{
    return static_cast<int>(std::count_if(m_zeilen.begin(), m_zeilen.end(), [](const Zeile& z) { return !z.geloescht; }));
}

int Recordset::sichtbareNach(int index) const
{
    for (int i = index + 1; i < static_cast<int>(m_zeilen.size()); ++i) {
        if (!m_zeilen[static_cast<size_t>(i)].geloescht)
            return i;
    }
    return static_cast<int>(m_zeilen.size());
}

int Recordset::sichtbareVor(int index) const
{
    for (int i = index - 1; i >= 0; --i) {
        if (!m_zeilen[static_cast<size_t>(i)].geloescht)
            return i;
    }
    return -1;
}

bool Recordset::istBof() const
{
    return anzahl() == 0 || m_position < 0;
}

bool Recordset::istEof() const
{
    return anzahl() == 0 || m_position >= static_cast<int>(m_zeilen.size());
}

bool Recordset::hatAktuelleZeile() const
{
    return m_position >= 0 && m_position < static_cast<int>(m_zeilen.size());
}

void Recordset::aktuelleZeilePruefen() const
{
    if (!hatAktuelleZeile())
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz, m_sql);
    if (m_zeilen[static_cast<size_t>(m_position)].geloescht)
        throw DatenFehler::mitNummer(Fehlernummer::DatensatzGeloescht, m_sql);
}

void Recordset::geheZuErstem()
{
    if (anzahl() == 0)
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz, m_sql);
    abbrechen();
    m_position = sichtbareNach(-1);
}

void Recordset::geheZuLetztem()
{
    if (anzahl() == 0)
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz, m_sql);
    abbrechen();
    m_position = sichtbareVor(static_cast<int>(m_zeilen.size()));
}

void Recordset::geheZuNaechstem()
{
    if (istEof())
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz, m_sql);
    abbrechen();
    m_position = sichtbareNach(m_position);
}

void Recordset::geheZuVorherigem()
{
    if (istBof())
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz, m_sql);
    abbrechen();
    m_position = sichtbareVor(m_position);
}

int Recordset::absolutePosition() const
{
    if (!hatAktuelleZeile() || m_zeilen[static_cast<size_t>(m_position)].geloescht)
        return -1;
    return static_cast<int>(std::count_if(m_zeilen.begin(), m_zeilen.begin() + m_position,
                                          [](const Zeile& z) { return !z.geloescht; }));
}

void Recordset::setzeAbsolutePosition(int position)
{
    if (position < 0 || position >= anzahl())
        throw DatenFehler::mitNummer(Fehlernummer::UngueltigesArgument, m_sql);
    abbrechen();
    int index = sichtbareNach(-1);
    for (int i = 0; i < position; ++i)
        index = sichtbareNach(index);
    m_position = index;
}

bool Recordset::suchen(int ab, const QString& feld, const QVariant& wert)
{
    const int index = spalte(feld);
    for (int i = ab; i < static_cast<int>(m_zeilen.size()); ++i) {
        const Zeile& zeile = m_zeilen[static_cast<size_t>(i)];
        if (!zeile.geloescht && gleich(zeile.werte.at(index), wert)) {
            abbrechen();
            m_position = i;
            return true;
        }
    }
    return false;
}

bool Recordset::findeErsten(const QString& feld, const QVariant& wert)
{
    return suchen(0, feld, wert);
}

bool Recordset::findeNaechsten(const QString& feld, const QVariant& wert)
{
    return suchen(m_position < 0 ? 0 : m_position + 1, feld, wert);
}

int Recordset::spalte(const QString& name) const
{
    const int index = spaltenindex(m_spalten, name);
    if (index >= 0)
        return index;
    throw DatenFehler(Fehlernummer::FeldNichtGefunden,
                      QStringLiteral("Das Feld '%1' ist in dieser Datensatzgruppe nicht vorhanden.").arg(name), m_sql);
}

bool Recordset::hatFeld(const QString& name) const
{
    return spaltenindex(m_spalten, name) >= 0;
}

QVariant Recordset::feld(const QString& name) const
{
    const int index = spalte(name);
    if (m_modus != Modus::Keiner)
        return m_puffer.at(index);
    aktuelleZeilePruefen();
    return m_zeilen[static_cast<size_t>(m_position)].werte.at(index);
}

QString Recordset::text(const QString& name) const { return feld(name).toString(); }
int Recordset::zahl(const QString& name) const { return feld(name).toInt(); }
double Recordset::betrag(const QString& name) const { return feld(name).toDouble(); }
bool Recordset::jn(const QString& name) const { return feld(name).toInt() != 0; }
QDate Recordset::datum(const QString& name) const { return Speicherformat::zuDatum(feld(name)); }
QDateTime Recordset::zeitpunkt(const QString& name) const { return Speicherformat::zuZeitpunkt(feld(name)); }

void Recordset::schreibbarPruefen() const
{
    if (m_art != RecordsetArt::Dynaset || m_basistabelle.isEmpty())
        throw DatenFehler::mitNummer(Fehlernummer::SchreibgeschuetztesObjekt, m_sql);
}

void Recordset::bearbeiten()
{
    schreibbarPruefen();
    aktuelleZeilePruefen();
    m_puffer = m_zeilen[static_cast<size_t>(m_position)].werte;
    m_geaendert = QList<bool>(m_spalten.size(), false);
    m_modus = Modus::Bearbeiten;
}

void Recordset::hinzufuegen()
{
    schreibbarPruefen();
    m_puffer = QVariantList(m_spalten.size());
    m_geaendert = QList<bool>(m_spalten.size(), false);
    m_modus = Modus::Neu;
}

void Recordset::setze(const QString& name, const QVariant& wert)
{
    const int index = spalte(name);
    if (m_modus == Modus::Keiner)
        throw DatenFehler::mitNummer(Fehlernummer::AktualisierenOhneBearbeiten, m_sql);
    if (spaltenindex(m_basisspalten, name) < 0)
        throw DatenFehler(Fehlernummer::FeldNichtAktualisierbar,
                          QStringLiteral("Das Feld '%1' kann nicht aktualisiert werden.").arg(name), m_sql);
    m_puffer[index] = Speicherformat::zuSpeicherwert(wert);
    m_geaendert[index] = true;
}

void Recordset::abbrechen()
{
    m_modus = Modus::Keiner;
    m_puffer.clear();
    m_geaendert.clear();
}

QVariantList Recordset::schluesselwerte(const Zeile& zeile) const
{
    QVariantList werte;
    for (const int index : m_schluesselspalten)
        werte << zeile.werte.at(index);
    return werte;
}

QString Recordset::schluesselBedingung() const
{
    if (m_schluesselspalten.isEmpty() || m_schluesselspalten.contains(-1))
        throw DatenFehler(Fehlernummer::SchreibgeschuetztesObjekt,
                          QStringLiteral("Die Datensatzgruppe enthält den Schlüssel der Tabelle '%1' nicht.").arg(m_basistabelle), m_sql);
    QStringList teile;
    for (const int index : m_schluesselspalten)
        teile << Bezeichner(m_spalten.at(index)) + QStringLiteral(" = ?");
    return teile.join(QStringLiteral(" AND "));
}

void Recordset::neueZeileSchreiben()
{
    QStringList namen;
    QStringList platzhalter;
    Werte werte;
    for (int i = 0; i < m_spalten.size(); ++i) {
        if (!m_geaendert.at(i))
            continue;
        namen << Bezeichner(m_spalten.at(i));
        platzhalter << QStringLiteral("?");
        werte << m_puffer.at(i);
    }
    const QString sql = namen.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Bezeichner(m_basistabelle))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Bezeichner(m_basistabelle), namen.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", ")));
    const QSqlQuery einfuegen = m_db->abfragen(sql, werte, Vorgang::Schreiben);
    const QVariant zeilennummer = einfuegen.lastInsertId();

    // Read the row back so that defaults of the table show in the set.
    Zeile zeile{m_puffer, false};
    QSqlQuery gelesen = m_db->abfragen(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(Bezeichner(m_basistabelle)), {zeilennummer});
    if (gelesen.next()) {
        const QSqlRecord satz = gelesen.record();
        for (int i = 0; i < m_spalten.size(); ++i) {
            const int quelle = satz.indexOf(m_spalten.at(i));
            if (quelle >= 0)
                zeile.werte[i] = satz.value(quelle);
        }
    }
    m_zeilen.push_back(std::move(zeile));
    if (m_position < 0 && anzahl() == 1)
        m_position = static_cast<int>(m_zeilen.size()) - 1;
}

void Recordset::geaenderteZeileSchreiben()
{
    Zeile& zeile = m_zeilen[static_cast<size_t>(m_position)];
    QStringList zuweisungen;
    Werte werte;
    for (int i = 0; i < m_spalten.size(); ++i) {
        if (!m_geaendert.at(i))
            continue;
        zuweisungen << Bezeichner(m_spalten.at(i)) + QStringLiteral(" = ?");
        werte << m_puffer.at(i);
    }
    if (!zuweisungen.isEmpty()) {
        const QString bedingung = schluesselBedingung();
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(Bezeichner(m_basistabelle), zuweisungen.join(QStringLiteral(", ")), bedingung);
        const int geaendert = m_db->ausfuehren(sql, werte + schluesselwerte(zeile));
        if (geaendert == 0)
            throw DatenFehler::mitNummer(Fehlernummer::DatensatzGeloescht, sql);
    }
    zeile.werte = m_puffer;
}

void Recordset::aktualisieren()
{
    switch (m_modus) {
    case Modus::Keiner:
        throw DatenFehler::mitNummer(Fehlernummer::AktualisierenOhneBearbeiten, m_sql);
    case Modus::Neu:
        neueZeileSchreiben();
        break;
    case Modus::Bearbeiten:
        geaenderteZeileSchreiben();
        break;
    }
    abbrechen();
}

void Recordset::loeschen()
{
    schreibbarPruefen();
    aktuelleZeilePruefen();
    abbrechen();
    Zeile& zeile = m_zeilen[static_cast<size_t>(m_position)];
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(Bezeichner(m_basistabelle), schluesselBedingung());
    if (m_db->ausfuehren(sql, schluesselwerte(zeile)) == 0)
        throw DatenFehler::mitNummer(Fehlernummer::DatensatzGeloescht, sql);
    zeile.geloescht = true;
}

void Recordset::erneutAbfragen()
{
    laden();
}
