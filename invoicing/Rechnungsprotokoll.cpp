#include "Rechnungsprotokoll.h"

#include "Datenbank.h"
#include "Recordset.h"
#include "Rechnungssummen.h"
#include "Speicherformat.h"

#include <QHash>
#include <QSqlQuery>

namespace {

QString geschuetzt(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('|'), QLatin1String("\\|"));
    return text;
}

QString feldText(const QVariant& wert)
{
    return wert.isNull() ? QString() : geschuetzt(wert.toString());
}

QString schluessel(qint32 nummer, qint32 jahr)
{
    return Rechnungsschluessel{nummer, static_cast<qint16>(jahr)}.text();
}

const QString kZusatz = QStringLiteral("Zusatz=");

// A row's content without its addition line: what the invoice was.
QString rechnungsteil(const QString& inhalt)
{
    if (!inhalt.startsWith(kZusatz))
        return inhalt;
    return inhalt.mid(inhalt.indexOf(QLatin1Char('\n')) + 1);
}

bool festschreibend(const QString& ereignis)
{
    return ereignis == Pruefkette::Ereignisname(Pruefkette::Ereignis::Gedruckt)
           || ereignis == Pruefkette::Ereignisname(Pruefkette::Ereignis::Uebernahme);
}

} // namespace

namespace Rechnungsprotokoll {

void Einrichten()
{
    Pruefkette::InhaltsquelleSetzen([](Datenbank& db, qint32 nummer, qint32 jahr) {
        return Inhalt(db, Rechnungsschluessel{nummer, static_cast<qint16>(jahr)});
    });
}

Pruefkette::Festschreibung Inhalt(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    const Werte werte{rechnung.nummer, rechnung.jahr};
    QStringList zeilen;
    zeilen << QStringLiteral("Rechnung=") + rechnung.text();
    QSqlQuery kopf = db.abfragen(
        QStringLiteral("SELECT GutschriftJN, KundenNr, AdressenID, DatumAnlage, Leistungsbeginn, Leistungsende, "
                       "Steuerbehandlung, Befreiungsgrund, MwStJN, MwStSatz, BezugRechnungsNr, BezugRechnungsJahr, "
                       "ZahlungsbedingungID, ZahlungsartID, FahrtkostenJN, TagespauschaleJN, Kopftext, Fusstext "
                       "FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        werte);
    if (!kopf.next())
        return {0, zeilen.first() + QStringLiteral("\nfehlt")};
    const QStringList namen{QStringLiteral("Gutschrift"), QStringLiteral("Kunde"), QStringLiteral("Mandant"),
                            QStringLiteral("Datum"), QStringLiteral("Leistungsbeginn"), QStringLiteral("Leistungsende"),
                            QStringLiteral("Steuerbehandlung"), QStringLiteral("Befreiungsgrund"), QStringLiteral("MwStJN"),
                            QStringLiteral("MwStSatz"), QStringLiteral("BezugNr"), QStringLiteral("BezugJahr"),
                            QStringLiteral("Zahlungsbedingung"), QStringLiteral("Zahlungsart"), QStringLiteral("Fahrtkosten"),
                            QStringLiteral("Tagespauschale"), QStringLiteral("Kopftext"), QStringLiteral("Fusstext")};
    for (int i = 0; i < namen.size(); ++i)
        zeilen << namen.at(i) + QLatin1Char('=') + feldText(kopf.value(i));
    QSqlQuery positionen = db.abfragen(
        QStringLiteral("SELECT Position, AnzahlStunden, Stundenlohn, Tagespauschale, Rabatt, Waehrung, Taetigkeit, Gesamt "
                       "FROM qryRechnungsPositionenAnzeigen WHERE RechnungsNr = ? AND RechnungsJahr = ? ORDER BY Position"),
        werte);
    while (positionen.next()) {
        QStringList teile;
        for (int i = 0; i < 8; ++i)
            teile << feldText(positionen.value(i));
        zeilen << QStringLiteral("Position=") + teile.join(QLatin1Char('|'));
    }
    QSqlQuery fahrt = db.abfragen(
        QStringLiteral("SELECT AnzahlFahrten, Kilometerbetrag, GefahreneKilometer, Positionstext, Tag, Monat "
                       "FROM Fahrkosten WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        werte);
    if (fahrt.next()) {
        QStringList teile;
        for (int i = 0; i < 6; ++i)
            teile << feldText(fahrt.value(i));
        zeilen << QStringLiteral("Fahrkosten=") + teile.join(QLatin1Char('|'));
    }
    const Rechnungssummen summen = RechnungssummenLesen(db, rechnung, Fahrtkosten::WiePapier);
    zeilen << QStringLiteral("Netto=") + QString::number(summen.netto.einheiten())
           << QStringLiteral("Satz=") + QString::number(summen.satz.einheiten())
           << QStringLiteral("MwSt=") + QString::number(summen.mwst.einheiten())
           << QStringLiteral("Brutto=") + QString::number(summen.brutto.einheiten());
    return {summen.brutto.einheiten(), zeilen.join(QLatin1Char('\n'))};
}

void Eintragen(Datenbank& db, Pruefkette::Ereignis ereignis, const Rechnungsschluessel& rechnung, const QString& zusatz)
{
    Pruefkette::Festschreibung festschreibung = Inhalt(db, rechnung);
    if (!zusatz.isEmpty())
        festschreibung.inhalt = kZusatz + geschuetzt(zusatz) + QLatin1Char('\n') + festschreibung.inhalt;
    Pruefkette::Anhaengen(db, ereignis, rechnung.nummer, rechnung.jahr, festschreibung);
}

void DatevExportiert(Datenbank& db, const QList<Rechnungsschluessel>& rechnungen, const QString& zeitraum)
{
    for (const Rechnungsschluessel& rechnung : rechnungen)
        Eintragen(db, Pruefkette::Ereignis::DatevExportiert, rechnung, QStringLiteral("Zeitraum ") + zeitraum);
}

QString Pruefbericht::text() const
{
    QStringList zeilen;
    if (inOrdnung()) {
        QString satz = QStringLiteral("Prüfkette in Ordnung: %1 Einträge").arg(eintraege);
        if (letzter)
            satz += QStringLiteral(", letzter Nr. %1 vom %2 (%3, Rechnung %4)")
                        .arg(letzter->folgenummer)
                        .arg(Speicherformat::zuZeitpunkt(letzter->zeitpunkt).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                             letzter->ereignis, schluessel(letzter->rechnungsNr, letzter->rechnungsJahr));
        return satz;
    }
    if (bruchBei)
        zeilen << QStringLiteral("Prüfkette gebrochen bei Eintrag %1: %2").arg(*bruchBei).arg(bruch);
    for (const QString& abweichung : abweichungen)
        zeilen << QStringLiteral("Rechnung ") + abweichung;
    return zeilen.join(QLatin1Char('\n'));
}

Pruefbericht Pruefen(Datenbank& db)
{
    Pruefbericht bericht;
    QString vorher = Pruefkette::Anfangshash();
    qint64 erwartet = 1;
    // The content each invoice's latest fixing row holds.
    QHash<QPair<qint32, qint32>, QString> festgeschrieben;
    Pruefkette::Lesen(db, [&](const Pruefkette::Eintrag& e) {
        ++bericht.eintraege;
        bericht.letzter = e;
        if (festschreibend(e.ereignis))
            festgeschrieben.insert({e.rechnungsNr, e.rechnungsJahr}, rechnungsteil(e.inhalt));
        if (bericht.bruchBei)
            return;
        if (e.folgenummer != erwartet) {
            bericht.bruchBei = erwartet;
            bericht.bruch = e.folgenummer > erwartet
                                ? QStringLiteral("fehlt (nach Eintrag %1 folgt %2)").arg(erwartet - 1).arg(e.folgenummer)
                                : QStringLiteral("Folgenummer %1 ist außer der Reihe").arg(e.folgenummer);
        } else if (e.vorherHash != vorher) {
            bericht.bruchBei = e.folgenummer;
            bericht.bruch = QStringLiteral("verweist nicht auf den Hash seines Vorgängers (eingefügt oder umgestellt)");
        } else if (Pruefkette::Hash(e) != e.hash) {
            bericht.bruchBei = e.folgenummer;
            bericht.bruch = QStringLiteral("Hash stimmt nicht mit dem Inhalt überein (geändert)");
        }
        vorher = e.hash;
        erwartet = e.folgenummer + 1;
    });
    QList<QPair<qint32, qint32>> gedruckt;
    QSqlQuery rechnungen = db.abfragen(QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM RechnungsKopf "
                                                      "WHERE Verarbeitungsstatus >= ? ORDER BY RechnungsJahr, RechnungsNr"),
                                       {Verarbeitungsstatus::Gedruckt});
    while (rechnungen.next())
        gedruckt.append({rechnungen.value(0).toInt(), rechnungen.value(1).toInt()});
    for (const auto& [nummer, jahr] : std::as_const(gedruckt)) {
        const auto fest = festgeschrieben.constFind({nummer, jahr});
        const QString name = schluessel(nummer, jahr);
        if (fest == festgeschrieben.cend())
            bericht.abweichungen << name + QStringLiteral(": gedruckt, aber nicht in der Prüfkette festgeschrieben");
        else if (*fest != Inhalt(db, Rechnungsschluessel{nummer, static_cast<qint16>(jahr)}).inhalt)
            bericht.abweichungen << name + QStringLiteral(": Inhalt weicht vom gedruckten ab");
        festgeschrieben.remove({nummer, jahr});
    }
    QList<QPair<qint32, qint32>> verschwunden = festgeschrieben.keys();
    std::sort(verschwunden.begin(), verschwunden.end(), [](const auto& a, const auto& b) {
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    for (const auto& [nummer, jahr] : std::as_const(verschwunden))
        bericht.abweichungen << schluessel(nummer, jahr) + QStringLiteral(": gedruckt, aber nicht mehr als gedruckt vorhanden");
    return bericht;
}

} // namespace Rechnungsprotokoll
