/*
 * An in-memory record set over a query result. laden reads every row into m_zeilen, converting
 * values through Speicherformat::gelesen, and a position moves only among rows not marked deleted.
 * Writing needs a Dynaset with a known base table. bearbeiten or hinzufuegen fills a buffer, setze
 * marks changed columns, and aktualisieren writes an UPDATE through GeleseneZeile or an INSERT,
 * then reads the row back from the table. loeschen deletes the table row and only marks the set's
 * row. Every move, find or delete drops a pending buffer through abbrechen. Searches compare as
 * the stored values would: text through Textordnung, numbers exactly across integers and doubles.
 */
#include "Recordset.h"

#include "Speicherformat.h"
#include "Textordnung.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace {

// Bool counts as a whole number, so a flag compares exactly with 0 or 1.
bool ganzzahlig(const QVariant& wert)
{
    switch (wert.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// A whole number and a double are equal only when the double is that whole
// number exactly; beyond 2^53 doubles cannot tell neighbouring integers apart.
bool gleicheZahl(qint64 ganz, double zahl)
{
    // 2^63 is the first double outside qint64, and the range test before the cast keeps the
    // conversion defined. Example: 3.0 against 3 is true; 3.5 fails the trunc test.
    constexpr double grenze = 9223372036854775808.0;  // 2^63
    return std::trunc(zahl) == zahl && zahl >= -grenze && zahl < grenze && static_cast<qint64>(zahl) == ganz;
}

bool gleich(const QVariant& links, const QVariant& rechts)
{
    // Null equals only null.
    if (links.isNull() || rechts.isNull())
        return links.isNull() && rechts.isNull();
    // The searched value is first put into stored form, so it compares the way setze would store
    // it.
    const QVariant gespeichert = Speicherformat::zuSpeicherwert(rechts);
    // If either side is text, both compare as text through Textordnung.
    if (links.typeId() == QMetaType::QString || gespeichert.typeId() == QMetaType::QString)
        return Textordnung::gleich(links.toString(), gespeichert.toString());
    const bool linksGanz = ganzzahlig(links);
    const bool rechtsGanz = ganzzahlig(gespeichert);
    // Two whole numbers compare as qint64, without passing through double.
    if (linksGanz && rechtsGanz)
        return links.toLongLong() == gespeichert.toLongLong();
    bool ok1 = false;
    bool ok2 = false;
    const double a = links.toDouble(&ok1);
    const double b = gespeichert.toDouble(&ok2);
    // Values that do not convert to double fall back to QVariant equality.
    if (!ok1 || !ok2)
        return links == gespeichert;
    // A whole number against a double goes through gleicheZahl: 5 equals 5.0, but not 5.000001.
    if (linksGanz)
        return gleicheZahl(links.toLongLong(), b);
    if (rechtsGanz)
        return gleicheZahl(gespeichert.toLongLong(), a);
    return a == b;
}

// The first table after FROM, for dynasets opened on an SQL text.
QString ersteTabelle(const QString& sql)
{
    // The name may be quoted and may contain umlauts and ß. Only the first FROM is taken, so "FROM
    // Kunden JOIN Orte" gives Kunden. With no match the result is empty, which leaves the set
    // read-only.
    static const QRegularExpression muster(QStringLiteral("\\bFROM\\s+\"?([A-Za-z_ÄÖÜäöüß][A-Za-z0-9_ÄÖÜäöüß]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch treffer = muster.match(sql);
    return treffer.hasMatch() ? treffer.captured(1) : QString();
}

} // namespace

// A given Parameter means named binding (m_benannt); otherwise the positional Werte are bound.
// Rows load at once, and only a Dynaset fetches its base table's columns and key.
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
    // Without a named base table, the first table after FROM is taken.
    return Recordset(db, sql, werte, std::nullopt, art, basistabelle.isEmpty() ? ersteTabelle(sql) : basistabelle);
}

Recordset Recordset::tabelle(Datenbank& db, const QString& name, RecordsetArt art)
{
    // The SQL uses the name quoted by Bezeichner; the base table keeps the name as given.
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
    // Columns and rows are cleared first so erneutAbfragen rebuilds them completely.
    m_spalten.clear();
    for (int i = 0; i < aufbau.count(); ++i)
        m_spalten << m_db->spaltenname(aufbau.fieldName(i));
    // May hold fewer entries than there are columns; stammtAus then falls back to matching by
    // name.
    m_herkunft = m_db->spaltenherkunft(abfrage);
    m_zeilen.clear();
    while (abfrage.next()) {
        Zeile zeile;
        zeile.werte.reserve(aufbau.count());
        for (int i = 0; i < aufbau.count(); ++i)
            zeile.werte << Speicherformat::gelesen(abfrage.value(i));
        m_zeilen.push_back(std::move(zeile));
    }
    // The first row, or -1 on an empty result. Any pending edit mode is dropped.
    m_position = m_zeilen.empty() ? -1 : 0;
    m_modus = Modus::Keiner;
}

void Recordset::basistabelleErmitteln()
{
    m_basisspalten.clear();
    m_basisschluessel.clear();
    // Without a base table, m_basisspalten stays empty, so setze refuses every column.
    if (m_basistabelle.isEmpty())
        return;
    const Datenbank::Tabellenaufbau aufbau = m_db->tabellenaufbau(m_basistabelle);
    m_basisspalten = aufbau.spalten;
    m_basisschluessel = aufbau.schluessel;
}

// A column of the set that holds the table's column of the same name (not a
// computed one, nor one of another table under that name). Without the
// engine's word on it, a base-table column is known by its name.
bool Recordset::stammtAus(int index, const QString& tabelle) const
{
    // Fallback: the column counts only for the base table, and only when that table has a column
    // of the same name.
    if (index >= m_herkunft.size())
        return tabelle.compare(m_basistabelle, Qt::CaseInsensitive) == 0 && Spaltenindex(m_basisspalten, m_spalten.at(index)) >= 0;
    const Datenbank::Spaltenherkunft& herkunft = m_herkunft.at(index);
    return herkunft.tabelle.compare(tabelle, Qt::CaseInsensitive) == 0
        && herkunft.spalte.compare(m_spalten.at(index), Qt::CaseInsensitive) == 0;
}

GeleseneZeile Recordset::alsGelesen(const Zeile& zeile, const QString& tabelle) const
{
    // For the base table, the key already read is reused; any other table's structure is fetched
    // each time.
    const bool basis = tabelle.compare(m_basistabelle, Qt::CaseInsensitive) == 0 && !m_basisspalten.isEmpty();
    QStringList spalten;
    QVariantList werte;
    for (int i = 0; i < m_spalten.size(); ++i) {
        if (stammtAus(i, tabelle)) {
            spalten << m_spalten.at(i);
            werte << zeile.werte.at(i);
        }
    }
    return GeleseneZeile(tabelle, spalten, werte, basis ? m_basisschluessel : m_db->tabellenaufbau(tabelle).schluessel);
}

GeleseneZeile Recordset::geleseneZeile(const QString& tabelle) const
{
    aktuelleZeilePruefen();
    // An empty name means the base table; if there is none, the call fails as read-only.
    const QString name = tabelle.isEmpty() ? m_basistabelle : tabelle;
    if (name.isEmpty())
        throw DatenFehler::mitNummer(Fehlernummer::SchreibgeschuetztesObjekt, m_sql);
    return alsGelesen(m_zeilen[static_cast<size_t>(m_position)], name);
}

int Recordset::anzahl() const
{
    // Deleted rows stay in m_zeilen so the indices of the other rows never shift; only rows not
    // deleted are counted.
    return static_cast<int>(std::count_if(m_zeilen.begin(), m_zeilen.end(), [](const Zeile& z) { return !z.geloescht; }));
}

// Returns m_zeilen.size(), the end position, when no visible row follows. With rows [a, deleted b,
// c], sichtbareNach(0) gives 2 and sichtbareNach(2) gives 3.
int Recordset::sichtbareNach(int index) const
{
    for (int i = index + 1; i < static_cast<int>(m_zeilen.size()); ++i) {
        if (!m_zeilen[static_cast<size_t>(i)].geloescht)
            return i;
    }
    return static_cast<int>(m_zeilen.size());
}

// Returns -1, before the first row, when no visible row precedes.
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
    // Also true when every row is marked deleted.
    return anzahl() == 0 || m_position < 0;
}

bool Recordset::istEof() const
{
    return anzahl() == 0 || m_position >= static_cast<int>(m_zeilen.size());
}

bool Recordset::hatAktuelleZeile() const
{
    // A deleted row within range still counts here; aktuelleZeilePruefen tells the two cases
    // apart.
    return m_position >= 0 && m_position < static_cast<int>(m_zeilen.size());
}

void Recordset::aktuelleZeilePruefen() const
{
    if (!hatAktuelleZeile())
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz, m_sql);
    if (m_zeilen[static_cast<size_t>(m_position)].geloescht)
        throw DatenFehler::mitNummer(Fehlernummer::DatensatzGeloescht, m_sql);
}

void Recordset::zumAnfang()
{
    abbrechen();
    // Unlike geheZuErstem this never throws; on an empty set the position becomes m_zeilen.size(),
    // at the end.
    m_position = sichtbareNach(-1);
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
    // Searching back from one past the end gives the last visible row.
    m_position = sichtbareVor(static_cast<int>(m_zeilen.size()));
}

void Recordset::geheZuNaechstem()
{
    if (istEof())
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz, m_sql);
    abbrechen();
    // From the last visible row this reaches m_zeilen.size(), the end; a further call then throws.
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
    // Counts the visible rows before the current one. With [a, deleted b, c] and c current, the
    // result is 1.
    if (!hatAktuelleZeile() || m_zeilen[static_cast<size_t>(m_position)].geloescht)
        return -1;
    return static_cast<int>(std::count_if(m_zeilen.begin(), m_zeilen.begin() + m_position,
                                          [](const Zeile& z) { return !z.geloescht; }));
}

void Recordset::setzeAbsolutePosition(int position)
{
    // Valid range is 0 to anzahl()-1, counted over visible rows only.
    if (position < 0 || position >= anzahl())
        throw DatenFehler::mitNummer(Fehlernummer::UngueltigesArgument, m_sql);
    abbrechen();
    // Steps forward position times among visible rows, starting from the first.
    int index = sichtbareNach(-1);
    for (int i = 0; i < position; ++i)
        index = sichtbareNach(index);
    m_position = index;
}

bool Recordset::suchen(int ab, const QString& feld, const QVariant& wert)
{
    // An unknown column throws FeldNichtGefunden before any row is looked at.
    const int index = spalte(feld);
    for (int i = ab; i < static_cast<int>(m_zeilen.size()); ++i) {
        const Zeile& zeile = m_zeilen[static_cast<size_t>(i)];
        // The position moves and the pending edit is dropped only on a match; a miss leaves both
        // as they were.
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
    // Starts after the current row, or at the first row when before the start. At the end nothing
    // is searched and the result is false.
    return suchen(m_position < 0 ? 0 : m_position + 1, feld, wert);
}

int Recordset::spalte(const QString& name) const
{
    const int index = Spaltenindex(m_spalten, name);
    if (index >= 0)
        return index;
    throw DatenFehler(Fehlernummer::FeldNichtGefunden,
                      QStringLiteral("Das Feld '%1' ist in dieser Datensatzgruppe nicht vorhanden.").arg(name), m_sql);
}

bool Recordset::hatFeld(const QString& name) const
{
    return Spaltenindex(m_spalten, name) >= 0;
}

QVariant Recordset::feld(const QString& name) const
{
    const int index = spalte(name);
    // While editing or adding, the buffer is read: a new row's unset fields are null, and set
    // fields show their stored form.
    if (m_modus != Modus::Keiner)
        return m_puffer.at(index);
    aktuelleZeilePruefen();
    return m_zeilen[static_cast<size_t>(m_position)].werte.at(index);
}

QString Recordset::text(const QString& name) const { return feld(name).toString(); }
int Recordset::zahl(const QString& name) const { return feld(name).toInt(); }
// Betrag, Menge and Prozent all read the same stored units through einheiten.
Betrag Recordset::betrag(const QString& name) const { return Betrag::ausEinheiten(einheiten(name)); }
Menge Recordset::menge(const QString& name) const { return Menge::ausEinheiten(einheiten(name)); }
Prozent Recordset::prozent(const QString& name) const { return Prozent::ausEinheiten(einheiten(name)); }

qint64 Recordset::einheiten(const QString& name) const
{
    const QVariant wert = feld(name);
    try {
        return Speicherformat::zuEinheiten(wert, name);
    } catch (const DatenFehler& fehler) {
        // The error is thrown again with this set's SQL attached.
        throw DatenFehler(fehler.nummer(), fehler.beschreibung(), m_sql);
    }
}
// Any non-zero number counts as yes.
bool Recordset::jn(const QString& name) const { return feld(name).toInt() != 0; }
QDate Recordset::datum(const QString& name) const { return Speicherformat::zuDatum(feld(name)); }
QDateTime Recordset::zeitpunkt(const QString& name) const { return Speicherformat::zuZeitpunkt(feld(name)); }

void Recordset::schreibbarPruefen() const
{
    // Anything but a Dynaset, or a set without a base table, refuses bearbeiten, hinzufuegen and
    // loeschen.
    if (m_art != RecordsetArt::Dynaset || m_basistabelle.isEmpty())
        throw DatenFehler::mitNummer(Fehlernummer::SchreibgeschuetztesObjekt, m_sql);
}

void Recordset::bearbeiten()
{
    schreibbarPruefen();
    aktuelleZeilePruefen();
    // The buffer starts as a copy of the current row; only columns marked by setze are written
    // later.
    m_puffer = m_zeilen[static_cast<size_t>(m_position)].werte;
    m_geaendert = QList<bool>(m_spalten.size(), false);
    m_vergleich = {};
    m_modus = Modus::Bearbeiten;
}

void Recordset::bearbeiten(const GeleseneZeile& gelesen)
{
    bearbeiten();
    // A row read earlier becomes the comparison base only when gleicheZeile matches it to the
    // current row; otherwise the current row as read serves.
    if (!gelesen.istLeer() && gelesen.gleicheZeile(geleseneZeile()))
        m_vergleich = gelesen;
}

void Recordset::hinzufuegen()
{
    schreibbarPruefen();
    // All-null buffer; the position does not move.
    m_puffer = QVariantList(m_spalten.size());
    m_geaendert = QList<bool>(m_spalten.size(), false);
    m_modus = Modus::Neu;
}

void Recordset::setze(const QString& name, const QVariant& wert)
{
    const int index = spalte(name);
    if (m_modus == Modus::Keiner)
        throw DatenFehler::mitNummer(Fehlernummer::AktualisierenOhneBearbeiten, m_sql);
    // Only base-table columns can be set, so a computed or joined column throws
    // FeldNichtAktualisierbar even in a Dynaset.
    if (Spaltenindex(m_basisspalten, name) < 0)
        throw DatenFehler(Fehlernummer::FeldNichtAktualisierbar,
                          QStringLiteral("Das Feld '%1' kann nicht aktualisiert werden.").arg(name), m_sql);
    // Converted when set, so feld returns what will be written.
    m_puffer[index] = Speicherformat::zuSpeicherwert(wert);
    m_geaendert[index] = true;
}

void Recordset::abbrechen()
{
    // Called by every move and find, so an unsaved edit is silently discarded.
    m_modus = Modus::Keiner;
    m_puffer.clear();
    m_geaendert.clear();
    m_vergleich = {};
}

// Takes the row from the table as it is in the file now, so that defaults,
// the engine's own conversions and other workstations' changes show in the
// set. Columns that do not come from the table keep what the set holds.
void Recordset::zeileNachlesen(Zeile& zeile, const QString& bedingung, const Werte& werte)
{
    // If no row is found, the row is left unchanged and keeps the buffer's values.
    QSqlQuery gelesen =
        m_db->abfragen(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_db->tabellenbezug(m_basistabelle), bedingung), werte);
    if (!gelesen.next())
        return;
    const QSqlRecord satz = gelesen.record();
    for (int i = 0; i < m_spalten.size(); ++i) {
        const int quelle = satz.indexOf(m_spalten.at(i));
        // Only columns that come from the base table are replaced; computed and joined columns
        // keep their values.
        if (quelle >= 0 && stammtAus(i, m_basistabelle))
            zeile.werte[i] = Speicherformat::gelesen(satz.value(quelle));
    }
}

void Recordset::zeileNachSchluesselLesen(Zeile& zeile, const QVariantList& werte)
{
    zeileNachlesen(zeile, Schluesselbedingung(m_basisschluessel), werte);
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
    // With no column set, DEFAULT VALUES inserts a row made only of defaults.
    const QString sql = namen.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Bezeichner(m_basistabelle))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Bezeichner(m_basistabelle), namen.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", ")));
    Zeile zeile{m_puffer, false};
    // Without a key, the new row is read back by the rowid that lastInsertId reports.
    if (m_basisschluessel.isEmpty()) {
        const QSqlQuery einfuegen = m_db->abfragen(sql, werte, Vorgang::Schreiben);
        zeileNachlesen(zeile, QStringLiteral("rowid = ?"), {einfuegen.lastInsertId()});
    } else {
        // The key as stored (a counter's value too), on every engine.
        QStringList schluessel;
        for (const QString& spalte : std::as_const(m_basisschluessel))
            schluessel << Bezeichner(spalte);
        QSqlQuery einfuegen = m_db->abfragen(sql + QStringLiteral(" RETURNING ") + schluessel.join(QStringLiteral(", ")), werte,
                                             Vorgang::Schreiben);
        QVariantList werteDesSchluessels;
        if (einfuegen.next())
            for (int i = 0; i < m_basisschluessel.size(); ++i)
                werteDesSchluessels << einfuegen.value(i);
        // The INSERT's result is released before the row is read back on the same connection.
        einfuegen.finish();
        // Read back only when every key column came back; otherwise the buffer's values stay.
        if (werteDesSchluessels.size() == m_basisschluessel.size())
            zeileNachSchluesselLesen(zeile, werteDesSchluessels);
    }
    m_zeilen.push_back(std::move(zeile));
    // The new row goes at the end. It becomes current only when the set was before its start and
    // this is its one visible row; any other position is kept.
    if (m_position < 0 && anzahl() == 1)
        m_position = static_cast<int>(m_zeilen.size()) - 1;
}

void Recordset::geaenderteZeileSchreiben()
{
    // aktualisieren does not check the position again; bearbeiten already did.
    Zeile& zeile = m_zeilen[static_cast<size_t>(m_position)];
    QStringList spalten;
    Werte werte;
    for (int i = 0; i < m_spalten.size(); ++i) {
        if (!m_geaendert.at(i))
            continue;
        spalten << m_spalten.at(i);
        werte << m_puffer.at(i);
    }
    if (spalten.isEmpty())
        return;
    // On DatensatzGeaendert the row is read again by key, columns not set take the fresh values,
    // and the base is dropped. A repeated aktualisieren then compares against the reread row. The
    // error still reaches the caller.
    const GeleseneZeile gelesen = m_vergleich.istLeer() ? alsGelesen(zeile, m_basistabelle) : m_vergleich;
    try {
        gelesen.aendern(*m_db, spalten, werte);
    } catch (const DatenFehler& fehler) {
        if (fehler.nummer() == Fehlernummer::DatensatzGeaendert) {
            zeileNachSchluesselLesen(zeile, gelesen.schluesselwerte());
            for (int i = 0; i < m_spalten.size(); ++i) {
                if (!m_geaendert.at(i))
                    m_puffer[i] = zeile.werte.at(i);
            }
            m_vergleich = {};
        }
        throw;
    }
    // Read back by the key as written: the write may have changed it.
    QVariantList schluessel = gelesen.schluesselwerte();
    for (int i = 0; i < m_basisschluessel.size(); ++i) {
        const int index = Spaltenindex(m_spalten, m_basisschluessel.at(i));
        if (index >= 0 && m_geaendert.at(index))
            schluessel[i] = m_puffer.at(index);
    }
    // The row takes the buffer; the read-back then overwrites the base-table columns.
    zeile.werte = m_puffer;
    zeileNachSchluesselLesen(zeile, schluessel);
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
    // Reached only on success. After an error the mode and buffer remain for another attempt.
    abbrechen();
}

void Recordset::loeschen()
{
    schreibbarPruefen();
    aktuelleZeilePruefen();
    // Any pending edit is dropped before deleting.
    abbrechen();
    Zeile& zeile = m_zeilen[static_cast<size_t>(m_position)];
    const GeleseneZeile gelesen = alsGelesen(zeile, m_basistabelle);
    try {
        gelesen.loeschen(*m_db);
    } catch (const DatenFehler& fehler) {
        // On DatensatzGeaendert the row is read again and stays visible with its current values.
        if (fehler.nummer() == Fehlernummer::DatensatzGeaendert)
            zeileNachSchluesselLesen(zeile, gelesen.schluesselwerte());
        throw;
    }
    // Marked, not removed, so the other indices stay valid. The position stays on the deleted row,
    // and feld throws DatensatzGeloescht until the position moves.
    zeile.geloescht = true;
}

void Recordset::erneutAbfragen()
{
    // Runs the same SQL again: marked deletions and appended rows give way to what the query now
    // returns, and the position goes back to the first row.
    laden();
}
