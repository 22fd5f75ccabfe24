#pragma once

#include "Datenbank.h"
#include "Festkomma.h"
#include "GeleseneZeile.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// The two kinds of result set the screens use.
enum class RecordsetArt {
    Dynaset = 2,   // updatable: edit, add, delete, written through the base table's key
    Snapshot = 4,  // read-only
};

// A result set held in memory: record count, moves, BOF/EOF, absolute position,
// find, fields by name ignoring case. Dynasets write each change straight to
// the base table through its primary key and the values read (GeleseneZeile):
// a row another workstation changed meanwhile is refused (3197), and the set
// then holds the row as it is now. Rows added join the set at its end.
// The Datenbank must outlive the set. Every failure throws DatenFehler.
class Recordset
{
public:
    static Recordset sql(Datenbank& db, const QString& sql, const Werte& werte = {},
                         RecordsetArt art = RecordsetArt::Snapshot, const QString& basistabelle = {});
    static Recordset tabelle(Datenbank& db, const QString& name, RecordsetArt art = RecordsetArt::Dynaset);
    static Recordset abfrage(Datenbank& db, const QString& name, const Parameter& parameter = {},
                             RecordsetArt art = RecordsetArt::Snapshot);

    RecordsetArt art() const { return m_art; }
    int anzahl() const;
    bool istBof() const;
    bool istEof() const;
    bool istLeer() const { return anzahl() == 0; }

    // Starts a walk over the rows: the first row, or EOF when there is none.
    // Never throws, so an empty set walks no row:
    //   for (rs.zumAnfang(); !rs.istEof(); rs.geheZuNaechstem())
    void zumAnfang();
    // The first row, which must exist (3021 on an empty set).
    void geheZuErstem();
    void geheZuLetztem();
    void geheZuNaechstem();
    void geheZuVorherigem();
    // 0-based among the rows not deleted; -1 without a current row.
    int absolutePosition() const;
    void setzeAbsolutePosition(int position);

    // Searches from the first (or the row after the current one) for a row whose
    // field equals the value (texts ignoring case). Without a match the position stays.
    bool findeErsten(const QString& feld, const QVariant& wert);
    bool findeNaechsten(const QString& feld, const QVariant& wert);

    const QStringList& spalten() const { return m_spalten; }
    bool hatFeld(const QString& name) const;
    QVariant feld(const QString& name) const;
    QString text(const QString& name) const;
    int zahl(const QString& name) const;
    // Exact numbers from their INTEGER units; a null field reads as 0.
    Betrag betrag(const QString& name) const;
    Menge menge(const QString& name) const;
    Prozent prozent(const QString& name) const;
    bool jn(const QString& name) const;
    QDate datum(const QString& name) const;
    QDateTime zeitpunkt(const QString& name) const;
    bool istNull(const QString& name) const { return feld(name).isNull(); }

    void bearbeiten();
    // Edits the current row; when `gelesen` is this row as it was read
    // earlier (a screen's display), the write must find that state, not the
    // one this set read.
    void bearbeiten(const GeleseneZeile& gelesen);
    void hinzufuegen();
    void setze(const QString& name, const QVariant& wert);
    void aktualisieren();
    void abbrechen();
    void loeschen();
    bool imBearbeitungsmodus() const { return m_modus != Modus::Keiner; }

    void erneutAbfragen();

    // The current row as read, for the columns that come from the table
    // (default: the base table), the table's key among them.
    GeleseneZeile geleseneZeile(const QString& tabelle = {}) const;

private:
    enum class Modus { Keiner, Bearbeiten, Neu };
    struct Zeile {
        QVariantList werte;
        bool geloescht = false;
    };

    Recordset(Datenbank& db, QString sql, Werte werte, std::optional<Parameter> parameter, RecordsetArt art,
              QString basistabelle);

    void laden();
    int spalte(const QString& name) const;
    qint64 einheiten(const QString& name) const;
    int sichtbareNach(int index) const;
    int sichtbareVor(int index) const;
    bool hatAktuelleZeile() const;
    void aktuelleZeilePruefen() const;
    void schreibbarPruefen() const;
    void basistabelleErmitteln();
    bool stammtAus(int index, const QString& tabelle) const;
    GeleseneZeile alsGelesen(const Zeile& zeile, const QString& tabelle) const;
    void zeileNachlesen(Zeile& zeile, const QString& bedingung, const Werte& werte);
    void zeileNachSchluesselLesen(Zeile& zeile, const QVariantList& werte);
    void neueZeileSchreiben();
    void geaenderteZeileSchreiben();
    bool suchen(int ab, const QString& feld, const QVariant& wert);

    Datenbank* m_db;
    QString m_sql;
    Werte m_werte;
    Parameter m_parameter;
    bool m_benannt;
    RecordsetArt m_art;
    QString m_basistabelle;
    QStringList m_basisspalten;
    QStringList m_basisschluessel;

    QStringList m_spalten;
    QList<Datenbank::Spaltenherkunft> m_herkunft;
    std::vector<Zeile> m_zeilen;
    int m_position = -1;

    Modus m_modus = Modus::Keiner;
    QVariantList m_puffer;
    QList<bool> m_geaendert;
    GeleseneZeile m_vergleich;  // an earlier read of the row being edited
};
