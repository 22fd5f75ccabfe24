/*
 * Works out inspection deadlines from each vehicle's last inspection date and interval, and turns
 * them into overview cells and a short warning text. FristBerechnen holds the deadline rule, and
 * FristAnzeigen maps its result to a column text and mark. Fahrzeuguebersicht and PruefeTuevAU
 * read the Fahrzeug table in order of entry and apply the rule to the three inspections in
 * kPruefungen. A missing interval counts as kStandardintervall months.
 */
#include "Pruefungsfristen.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Logbuch.h"
#include "Recordset.h"

namespace {

// Length of the due-soon window: a due date 31 days ahead is BaldFaellig, and one 32 days ahead is
// NichtFaellig.
constexpr int kVorlaufTage = 31;
// Limits of the warning text: lines in all, and characters per line before it is cut.
constexpr int kHoechstzeilen = 4;
constexpr int kHoechstlaenge = 37;
const QString kZeilenumbruch = QStringLiteral("\r\n");

struct Pruefungsfelder {
    Pruefung pruefung;
    const char* datum;
    const char* intervall;
};

// The inspections in the order the texts list them.
constexpr Pruefungsfelder kPruefungen[] = {
    {Pruefung::Tuev, "TUEV", "TuevIntervall"},
    {Pruefung::Sichtpruefung, "SICHTPRUEFUNG", "SichtIntervall"},
    {Pruefung::Au, "Aupruefung", "AuIntervall"},
};

struct Spaltentexte {
    const char* abgelaufen;
    const char* baldFaellig;
    const char* hinweis;  // the line prefix of the warning text
};

Spaltentexte texteVon(Pruefung pruefung)
{
    switch (pruefung) {
    case Pruefung::Tuev: return {"Tüv abgelaufen!", "Tüv bald abgelaufen!", "Tüv bis "};
    case Pruefung::Sichtpruefung: return {"Sichtprüfung fällig!", "Sichtprüfung bald fällig!", "Sichtprüfung fällig am "};
    case Pruefung::Au: return {"ASU/AU abgelaufen!", "ASU/AU bald abgelaufen!", "AU/ASU bis "};
    }
    // Reached only for a value outside the enum, and gives empty texts.
    return {"", "", ""};
}

int intervallVon(const Recordset& zeile, const char* feld)
{
    const QString name = QString::fromLatin1(feld);
    // A null interval column falls back to kStandardintervall, which is 24 months.
    return zeile.istNull(name) ? kStandardintervall : zeile.zahl(name);
}

Frist fristVon(const Recordset& zeile, const Pruefungsfelder& felder, const QDate& heute)
{
    return FristBerechnen(zeile.datum(QString::fromLatin1(felder.datum)), intervallVon(zeile, felder.intervall), heute);
}

const QString kUebersichtSql = QStringLiteral(
    "SELECT f.KfzKennzeichen, f.Motorart, f.KfzTypID, f.FahrzeugBereitJN, f.TUEV, f.SICHTPRUEFUNG, f.Aupruefung, "
    "f.TuevIntervall, f.SichtIntervall, f.AuIntervall, h.Hersteller, t.Typ "
    "FROM Fahrzeug f LEFT JOIN KfzHersteller h ON h.KfzHerstellerID = f.KfzHerstellerID "
    "LEFT JOIN Kfztypen t ON t.KfzTypID = f.KfzTypID ORDER BY f.Erfassungsfolge");

const QString kFristenSql = QStringLiteral(
    "SELECT KfzKennzeichen, TUEV, SICHTPRUEFUNG, Aupruefung, TuevIntervall, SichtIntervall, AuIntervall "
    "FROM Fahrzeug ORDER BY Erfassungsfolge");

QString pruefungGescheitert(const DatenFehler& fehler)
{
    FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Prüfen von Tüv und Au ..."),
                         QStringLiteral("PruefeTuevAU;Modul=modZusatz"));
    return {};
}

} // namespace

Frist FristBerechnen(const QDate& letztePruefung, int monate, const QDate& heute)
{
    // Without a last inspection the due date stays null and the state is KeineDaten.
    if (!letztePruefung.isValid())
        return {};
    const QDate faellig = letztePruefung.addMonths(monate);
    // Only dates strictly before today are overdue: yesterday is Abgelaufen, while today is
    // BaldFaellig.
    if (faellig < heute)
        return {faellig, Friststand::Abgelaufen};
    if (faellig <= heute.addDays(kVorlaufTage))
        return {faellig, Friststand::BaldFaellig};
    return {faellig, Friststand::NichtFaellig};
}

Fristanzeige FristAnzeigen(Pruefung pruefung, const QDate& letztePruefung, int monate, const QDate& heute)
{
    const Frist frist = FristBerechnen(letztePruefung, monate, heute);
    const Spaltentexte texte = texteVon(pruefung);
    switch (frist.stand) {
    case Friststand::KeineDaten: return {QStringLiteral("Keine Daten"), Fristmarke::Keine};
    case Friststand::Abgelaufen: return {QString::fromUtf8(texte.abgelaufen), Fristmarke::Abgelaufen};
    case Friststand::BaldFaellig: return {QString::fromUtf8(texte.baldFaellig), Fristmarke::BaldFaellig};
    case Friststand::NichtFaellig: break;
    }
    // Only a deadline more than 31 days ahead shows its date; every other state shows a text
    // instead.
    return {Anzeigeformat::datum(frist.faellig), Fristmarke::Keine};
}

QList<Fahrzeugstand> Fahrzeuguebersicht(Datenbank& db, const QDate& heute)
{
    Recordset zeilen = Recordset::sql(db, kUebersichtSql);
    QList<Fahrzeugstand> stand;
    // An empty result returns before reserve and the loop.
    if (zeilen.istLeer())
        return stand;
    stand.reserve(zeilen.anzahl());
    for (zeilen.zumAnfang(); !zeilen.istEof(); zeilen.geheZuNaechstem()) {
        Fahrzeugstand fahrzeug;
        fahrzeug.kennzeichen = zeilen.text(QStringLiteral("KfzKennzeichen"));
        fahrzeug.hersteller = zeilen.text(QStringLiteral("Hersteller"));
        // A null type ID leaves the type empty.
        fahrzeug.typ = zeilen.istNull(QStringLiteral("KfzTypID")) ? QString() : zeilen.text(QStringLiteral("Typ"));
        fahrzeug.motorart = zeilen.text(QStringLiteral("Motorart"));
        // The three cells follow the order of kPruefungen: TÜV, Sichtprüfung, AU.
        Fristanzeige* spalten[] = {&fahrzeug.tuev, &fahrzeug.sichtpruefung, &fahrzeug.au};
        for (int i = 0; i < 3; ++i) {
            const Pruefungsfelder& felder = kPruefungen[i];
            *spalten[i] = FristAnzeigen(felder.pruefung, zeilen.datum(QString::fromLatin1(felder.datum)),
                                        intervallVon(zeilen, felder.intervall), heute);
        }
        fahrzeug.status = zeilen.jn(QStringLiteral("FahrzeugBereitJN")) ? QStringLiteral("n. einsatzbereit")
                                                                          : QStringLiteral("einsatzbereit");
        stand << fahrzeug;
    }
    return stand;
}

QString PruefeTuevAU(Datenbank& db, const QDate& heute)
{
    try {
        Recordset fahrzeuge = Recordset::sql(db, kFristenSql);
        QString text = QStringLiteral("Fuhrpark: ");
        int zeilen = 0;
        // An empty fleet yields no text.
        if (fahrzeuge.istLeer())
            return {};
        // Stops reading vehicles once four lines are written. The inner check also skips the
        // remaining inspections of the vehicle that filled the last line.
        for (fahrzeuge.zumAnfang(); !fahrzeuge.istEof() && zeilen < kHoechstzeilen; fahrzeuge.geheZuNaechstem()) {
            for (const Pruefungsfelder& felder : kPruefungen) {
                const Frist frist = fristVon(fahrzeuge, felder, heute);
                if (zeilen >= kHoechstzeilen || frist.stand != Friststand::Abgelaufen)
                    continue;
                QString zeile = fahrzeuge.text(QStringLiteral("KfzKennzeichen")) + QStringLiteral("  ")
                    + QString::fromUtf8(texteVon(felder.pruefung).hinweis) + Anzeigeformat::datum(frist.faellig);
                // Example: a 40-character line is cut to 37 characters and gets four dots, 41
                // characters in all.
                if (zeile.size() > kHoechstlaenge)
                    zeile = zeile.left(kHoechstlaenge) + QStringLiteral("....");
                text += kZeilenumbruch + zeile;
                ++zeilen;
            }
        }
        if (zeilen == 0)
            return {};
        // Reaching the line limit appends a line of 16 dots.
        if (zeilen == kHoechstzeilen)
            text += kZeilenumbruch + QString(16, QLatin1Char('.'));
        return text;
    } catch (const DatenFehler& fehler) {
        // An error is logged and gives an empty text, the same as a fleet with nothing overdue.
        return pruefungGescheitert(fehler);
    }
}

QString PruefeTuevAU(const QDate& heute)
{
    try {
        // The database is opened inside the try, so a failed open is logged the same way.
        Datenbank db;
        return PruefeTuevAU(db, heute);
    } catch (const DatenFehler& fehler) {
        return pruefungGescheitert(fehler);
    }
}
