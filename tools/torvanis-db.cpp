// Database tool: makes new server databases (optionally with demo data, as a
// file or on a PostgreSQL server), moves a server file to PostgreSQL, and makes
// client databases whose tables are links to a server database, and refreshes
// the bank codes and postcodes of a database from files; saves a printed
// invoice as an e-invoice; takes a received e-invoice into the booking
// journal; writes a period's books as a DATEV booking batch; collects open
// invoices by SEPA direct debit; checks the invoice log; takes a bank
// statement in.

#include "Datenbank.h"
#include "DatenbankAnlage.h"
#include "DatenFehler.h"
#include "Dialekt.h"
#include "DatevExport.h"
#include "Pruefungsexport.h"
#include "ERechnungAusgabe.h"
#include "ERechnungUebernahme.h"
#include "Kontoauszug.h"
#include "Transaktion.h"
#include "Zahlungsabgleich.h"
#include "Lastschrift.h"
#include "Rechnungsprotokoll.h"
#include "Stammlisten.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QTextStream>

#include <memory>
#include <variant>

namespace {

int gebrauch(const QString& fehler = QString())
{
    QTextStream ausgabe(stderr);
    if (!fehler.isEmpty())
        ausgabe << "torvanis-db: " << fehler << '\n';
    ausgabe << "Aufruf:\n"
               "  torvanis-db neu DATEI --admin-kennwort KENNWORT [--demo]\n"
               "  torvanis-db neu --postgresql VERBINDUNG --admin-kennwort KENNWORT [--demo]\n"
               "  torvanis-db umziehen DATEI --postgresql VERBINDUNG\n"
               "  torvanis-db client DATEI --server SERVERDATEI\n"
               "  torvanis-db blz DATEI --aus BUNDESBANKDATEI\n"
               "  torvanis-db plz DATEI --aus CSVDATEI\n"
               "  torvanis-db erechnung DATEI --rechnung JAHR-NR --format xrechnung|zugferd --ziel PFAD\n"
               "  torvanis-db erechnung-einlesen DATEI --aus PFAD [--konto KONTO] [--mandant N]\n"
               "  torvanis-db datev DATEI --von TT.MM.JJJJ --bis TT.MM.JJJJ [--mandant N] --ziel PFAD\n"
               "  torvanis-db pruefen DATEI\n"
               "  torvanis-db gobd DATEI --von TT.MM.JJJJ --bis TT.MM.JJJJ --ziel ORDNER\n"
               "  torvanis-db kontoauszug DATEI --aus CAMTDATEI [--vorschlaege] [--buchen]\n"
               "  torvanis-db lastschriften DATEI --faellig TT.MM.JJJJ [--mandant N] --ziel PFAD\n";
    return 2;
}

struct Option {
    QLatin1StringView name;
    bool mitWert;
    bool pflicht = true;
};

// The options each command knows; a value option is required unless marked
// otherwise, a switch is not. Nothing for an unknown command.
std::optional<QList<Option>> optionenDes(const QString& befehl)
{
    using namespace Qt::Literals::StringLiterals;
    if (befehl == "neu"_L1)
        return QList<Option>{{"admin-kennwort"_L1, true}, {"demo"_L1, false}, {"postgresql"_L1, true, false}};
    if (befehl == "umziehen"_L1)
        return QList<Option>{{"postgresql"_L1, true}};
    if (befehl == "client"_L1)
        return QList<Option>{{"server"_L1, true}};
    if (befehl == "blz"_L1 || befehl == "plz"_L1)
        return QList<Option>{{"aus"_L1, true}};
    if (befehl == "erechnung"_L1)
        return QList<Option>{{"rechnung"_L1, true}, {"format"_L1, true}, {"ziel"_L1, true}};
    if (befehl == "erechnung-einlesen"_L1)
        return QList<Option>{{"aus"_L1, true}, {"konto"_L1, true, false}, {"mandant"_L1, true, false}};
    if (befehl == "datev"_L1)
        return QList<Option>{{"von"_L1, true}, {"bis"_L1, true}, {"mandant"_L1, true, false}, {"ziel"_L1, true}};
    if (befehl == "pruefen"_L1)
        return QList<Option>{};
    if (befehl == "gobd"_L1)
        return QList<Option>{{"von"_L1, true}, {"bis"_L1, true}, {"ziel"_L1, true}};
    if (befehl == "kontoauszug"_L1)
        return QList<Option>{{"aus"_L1, true}, {"vorschlaege"_L1, false}, {"buchen"_L1, false}};
    if (befehl == "lastschriften"_L1)
        return QList<Option>{{"faellig"_L1, true}, {"mandant"_L1, true, false}, {"ziel"_L1, true}};
    return std::nullopt;
}

struct Aufruf {
    QString befehl;
    QString datei;
    QHash<QString, QString> werte;
    QSet<QString> schalter;
};

// Reads the command line strictly: the command, one file and exactly the
// options of that command, each once, value options with a value. Anything
// else is a wrong call, reported as the text of the result's error.
std::variant<Aufruf, QString> aufrufLesen(const QStringList& argumente)
{
    if (argumente.size() < 2)
        return QString();
    const QString befehl = argumente.at(1);
    const std::optional<QList<Option>> bekannt = optionenDes(befehl);
    if (!bekannt)
        return QStringLiteral("unbekannter Befehl %1").arg(befehl);
    const QList<Option>& optionen = *bekannt;

    // Checked before QCommandLineParser, which would read "-name" as a row of
    // one-letter options and take a following option as the value. A value
    // beginning with "-" is given as --option=value.
    for (qsizetype i = 2; i < argumente.size() && argumente.at(i) != QLatin1String("--"); ++i) {
        const QString& argument = argumente.at(i);
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('-')) && !argument.startsWith(QLatin1String("--")))
            return QStringLiteral("unbekannte Option %1").arg(argument);
        const bool wertFolgt = i + 1 < argumente.size() && !argumente.at(i + 1).startsWith(QLatin1Char('-'));
        for (const Option& option : optionen)
            if (option.mitWert && argument == QStringLiteral("--") + option.name && !wertFolgt)
                return QStringLiteral("Wert fehlt nach %1").arg(argument);
    }
    QCommandLineParser parser;
    for (const Option& option : optionen)
        parser.addOption(QCommandLineOption(option.name, QString(), option.mitWert ? QStringLiteral("WERT") : QString()));
    if (!parser.parse(argumente)) {
        const QStringList unbekannt = parser.unknownOptionNames();
        return unbekannt.isEmpty() ? parser.errorText() : QStringLiteral("unbekannte Option --%1").arg(unbekannt.first());
    }
    QStringList positionen = parser.positionalArguments();
    // A database on a server is named by --postgresql instead of a file.
    if (befehl == QLatin1String("neu") && parser.isSet(QStringLiteral("postgresql"))) {
        if (positionen.size() > 1)
            return QStringLiteral("DATEI und --postgresql zugleich angegeben");
        positionen << QString();
    }
    if (positionen.size() < 2)
        return QStringLiteral("DATEI fehlt");
    if (positionen.size() > 2)
        return QStringLiteral("überzähliges Argument %1").arg(positionen.at(2));

    Aufruf aufruf{befehl, positionen.at(1), {}, {}};
    for (const Option& option : optionen) {
        const QStringList werte = parser.values(option.name);
        if (werte.size() > 1 || (!option.mitWert && parser.optionNames().count(option.name) > 1))
            return QStringLiteral("--%1 mehrfach angegeben").arg(option.name);
        if (!option.mitWert) {
            if (parser.isSet(option.name))
                aufruf.schalter.insert(option.name);
        } else if (werte.isEmpty() ? option.pflicht : werte.first().isEmpty()) {
            return QStringLiteral("--%1 fehlt").arg(option.name);
        } else if (werte.isEmpty()) {
            continue;
        } else {
            aufruf.werte.insert(option.name, werte.first());
        }
    }
    return aufruf;
}

QString bankbericht(const Stammlisten::Bankergebnis& ergebnis)
{
    return QStringLiteral("Bankleitzahlen ersetzt: %1 Banken (Hauptstellen) aus %2 Zeilen; vorher %3 Zeilen.")
        .arg(ergebnis.banken).arg(ergebnis.zeilen).arg(ergebnis.vorher);
}

QString ortsbericht(const Stammlisten::Ortsergebnis& ergebnis)
{
    return QStringLiteral("Postleitzahlen eingelesen: %1 Zeilen, %2 neu, %3 Vorwahlen ergänzt, %4 doppelt übersprungen.")
        .arg(ergebnis.gelesen).arg(ergebnis.neu).arg(ergebnis.vorwahlErgaenzt).arg(ergebnis.doppelt);
}

// Saves an invoice as an e-invoice; an empty text means a wrong call.
QString erechnung(const Aufruf& aufruf)
{
    const std::optional<Rechnungsschluessel> rechnung = Rechnungsschluessel::lesen(aufruf.werte.value(QStringLiteral("rechnung")));
    const std::optional<ERechnung::Format> format = ERechnung::FormatLesen(aufruf.werte.value(QStringLiteral("format")));
    if (!rechnung || !format)
        return {};
    if (!QFileInfo::exists(aufruf.datei))
        throw DatenFehler::mitNummer(Fehlernummer::DateiNichtGefunden, aufruf.datei);
    Datenbank db(aufruf.datei);
    const QString ziel = aufruf.werte.value(QStringLiteral("ziel"));
    ERechnungAusgeben(db, *rechnung, *format, ziel);
    return QStringLiteral("E-Rechnung gespeichert: ") + QFileInfo(ziel).absoluteFilePath();
}

// Takes a received e-invoice into the booking journal on the account given
// (default: the first of the list) for the Mandant given, else the one the
// buyer names, else the first with a warning on stderr. An empty text means a
// wrong call; a refused invoice throws ERechnungEingang::Abgelehnt.
QString erechnungEinlesen(const Aufruf& aufruf)
{
    const bool mitKonto = aufruf.werte.contains(QStringLiteral("konto"));
    const bool mitMandant = aufruf.werte.contains(QStringLiteral("mandant"));
    const std::optional<qint64> konto =
        mitKonto ? Zahleneingabe::ganzzahl(aufruf.werte.value(QStringLiteral("konto")), 0, 2147483647) : std::optional<qint64>(0);
    const std::optional<qint64> mandant =
        mitMandant ? Zahleneingabe::ganzzahl(aufruf.werte.value(QStringLiteral("mandant")), 1, 32767) : std::optional<qint64>(0);
    if (!konto || !mandant)
        return {};
    if (!QFileInfo::exists(aufruf.datei))
        throw DatenFehler::mitNummer(Fehlernummer::DateiNichtGefunden, aufruf.datei);
    const QString quelle = aufruf.werte.value(QStringLiteral("aus"));
    QByteArray original;
    const ERechnungEingang::Rechnung rechnung = ERechnungEingang::DateiLesen(quelle, &original);
    Datenbank db(aufruf.datei);

    const QVariant kontoID = mitKonto ? db.wert(QStringLiteral("SELECT ErloeskontoID FROM Erloeskonten WHERE Erloeskonto = ?"), {*konto})
                                      : db.wert(QStringLiteral("SELECT MIN(ErloeskontoID) FROM Erloeskonten"));
    if (kontoID.isNull())
        throw ERechnungEingang::Abgelehnt(mitKonto ? QStringLiteral("Das Konto %1 steht nicht in der Kontenliste.").arg(*konto)
                                                   : QStringLiteral("Die Kontenliste ist leer."));
    const QList<ERechnungUebernahme::Mandant> mandanten = ERechnungUebernahme::Mandanten(db);
    const std::optional<qint16> gefunden = ERechnungUebernahme::MandantFinden(db, rechnung);
    ERechnungUebernahme::Auftrag auftrag;
    auftrag.erloeskontoID = static_cast<qint16>(kontoID.toInt());
    auftrag.mandant = static_cast<qint16>(mitMandant ? *mandant : gefunden.value_or(mandanten.isEmpty() ? 0 : mandanten.first().adressenID));
    auftrag.dateiname = QFileInfo(quelle).fileName();
    auftrag.anwender = QStringLiteral("torvanis-db");
    const auto mandantName = [&](qint16 id) -> std::optional<QString> {
        for (const ERechnungUebernahme::Mandant& m : mandanten)
            if (m.adressenID == id)
                return m.name;
        return std::nullopt;
    };
    if (!mandantName(auftrag.mandant))
        throw ERechnungEingang::Abgelehnt(QStringLiteral("Den Mandanten %1 gibt es nicht.").arg(auftrag.mandant));
    const ERechnungUebernahme::Ergebnis ergebnis = ERechnungUebernahme::Uebernehmen(db, rechnung, original, auftrag);
    // Warned once it is booked, so that a refusal stands alone.
    if (gefunden != auftrag.mandant)
        QTextStream(stderr) << "Warnung: Der Käufer „" << rechnung.kaeufer.name
                            << (gefunden ? QStringLiteral("“ ist Mandant %1; ").arg(*gefunden) : QStringLiteral("“ ist keiner der Mandanten; "))
                            << QStringLiteral("die Rechnung übernimmt Mandant %1 (%2).\n").arg(auftrag.mandant).arg(*mandantName(auftrag.mandant));
    const QList<Buchung> buchungen = ERechnungUebernahme::Buchungen(rechnung, auftrag.erloeskontoID);
    QStringList zeilen{QStringLiteral("E-Rechnung übernommen: %1 vom %2 von %3")
                           .arg(rechnung.nummer, rechnung.datum.toString(QStringLiteral("dd.MM.yyyy")), rechnung.verkaeufer.name)};
    for (qsizetype i = 0; i < buchungen.size() && i < ergebnis.nummern.size(); ++i)
        zeilen << QStringLiteral("  Buchung %1/%2: %3 %4 EUR, USt %5 %")
                      .arg(ergebnis.nummern[i])
                      .arg(ergebnis.jahr)
                      .arg(buchungen[i].sollHaben, buchungen[i].betrag.text(), buchungen[i].mwst.textKurz());
    return zeilen.join(QLatin1Char('\n'));
}

// The value of --mandant; 0 without it (the first Mandant), none when it is no number.
std::optional<qint64> mandantLesen(const Aufruf& aufruf)
{
    return aufruf.werte.contains(QStringLiteral("mandant"))
               ? Zahleneingabe::ganzzahl(aufruf.werte.value(QStringLiteral("mandant")), 1, 2147483647)
               : std::optional<qint64>(0);
}

qint32 mandantID(Datenbank& db, qint64 mandant)
{
    return static_cast<qint32>(mandant != 0 ? mandant
                                            : db.wert(QStringLiteral("SELECT MIN(AdressenID) FROM Adressen")).toLongLong());
}

// Writes a period's DATEV booking batch; an empty text means a wrong call. A
// period exported before is exported again, with a warning on stderr.
QString datev(const Aufruf& aufruf)
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    Datev::Auftrag auftrag;
    auftrag.von = QDate::fromString(aufruf.werte.value(QStringLiteral("von")), format);
    auftrag.bis = QDate::fromString(aufruf.werte.value(QStringLiteral("bis")), format);
    const std::optional<qint64> mandant = mandantLesen(aufruf);
    if (!auftrag.von.isValid() || !auftrag.bis.isValid() || !mandant)
        return {};
    if (!QFileInfo::exists(aufruf.datei))
        throw DatenFehler::mitNummer(Fehlernummer::DateiNichtGefunden, aufruf.datei);
    Datenbank db(aufruf.datei);
    auftrag.adressenID = mandantID(db, *mandant);
    auftrag.anwender = QStringLiteral("torvanis-db");
    auftrag.jetzt = QDateTime::currentDateTime();
    if (const std::optional<QString> frueher = Datev::FruehererExport(db, auftrag.adressenID, auftrag.von, auftrag.bis))
        QTextStream(stderr) << "Warnung: " << *frueher << " Ein erneuter Import verdoppelt die Buchungen.\n";
    const QString ziel = aufruf.werte.value(QStringLiteral("ziel"));
    const Datev::Stapel stapel = Datev::Exportieren(db, auftrag, ziel);
    return QStringLiteral("DATEV-Export gespeichert: %1 (%2 Buchungen, Summe %3)")
        .arg(QFileInfo(ziel).absoluteFilePath())
        .arg(stapel.anzahl)
        .arg(stapel.summe.text());
}

// Collects every open "Lastschrift" invoice with a valid mandate; an empty
// text means a wrong call. The invoices left out are listed with the reason.
QString lastschriften(const Aufruf& aufruf)
{
    Lastschrift::Auftrag auftrag;
    auftrag.faellig = QDate::fromString(aufruf.werte.value(QStringLiteral("faellig")), QStringLiteral("dd.MM.yyyy"));
    const std::optional<qint64> mandant = mandantLesen(aufruf);
    if (!auftrag.faellig.isValid() || !mandant)
        return {};
    if (!QFileInfo::exists(aufruf.datei))
        throw DatenFehler::mitNummer(Fehlernummer::DateiNichtGefunden, aufruf.datei);
    Datenbank db(aufruf.datei);
    auftrag.adressenID = mandantID(db, *mandant);
    auftrag.jetzt = QDateTime::currentDateTime();
    const Lastschrift::Ergebnis ergebnis = Lastschrift::Einziehen(db, auftrag, aufruf.werte.value(QStringLiteral("ziel")));
    QStringList zeilen;
    for (const Lastschrift::Datei& datei : ergebnis.dateien)
        zeilen << QStringLiteral("Lastschriftdatei gespeichert: %1 (%2, %3 %4, Summe %5 EUR)")
                      .arg(datei.pfad, datei.art)
                      .arg(datei.anzahl)
                      .arg(datei.anzahl == 1 ? QStringLiteral("Lastschrift") : QStringLiteral("Lastschriften"), datei.summe.text());
    for (const Lastschrift::Kandidat& k : ergebnis.nichtEingezogen)
        zeilen << QStringLiteral("Nicht eingezogen: %1 %2: %3").arg(k.rechnung.text(), k.kunde, k.grund);
    return zeilen.join(QLatin1Char('\n'));
}

// What a command reports, and the exit code.
struct Ergebnis {
    QString bericht;  // empty: a wrong call
    int code = 0;
};

// Ends with 3 when the chain is broken or a printed invoice differs.
Ergebnis pruefen(const QString& datei)
{
    if (!QFileInfo::exists(datei))
        throw DatenFehler::mitNummer(Fehlernummer::DateiNichtGefunden, datei);
    Datenbank db(datei);
    const Rechnungsprotokoll::Pruefbericht bericht = Rechnungsprotokoll::Pruefen(db);
    return {bericht.text(), bericht.inOrdnung() ? 0 : 3};
}

// Writes the auditor's files of a period; an empty text means a wrong call.
QString gobd(const Aufruf& aufruf)
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    const QDate von = QDate::fromString(aufruf.werte.value(QStringLiteral("von")), format);
    const QDate bis = QDate::fromString(aufruf.werte.value(QStringLiteral("bis")), format);
    if (!von.isValid() || !bis.isValid())
        return {};
    if (!QFileInfo::exists(aufruf.datei))
        throw DatenFehler::mitNummer(Fehlernummer::DateiNichtGefunden, aufruf.datei);
    Datenbank db(aufruf.datei);
    const QString ziel = aufruf.werte.value(QStringLiteral("ziel"));
    const Pruefungsexport::Ergebnis ergebnis = Pruefungsexport::Exportieren(db, von, bis, ziel);
    return QStringLiteral("Prüferdaten gespeichert: %1 (%2 Tabellen, %3 Zeilen)")
        .arg(QFileInfo(ziel).absoluteFilePath())
        .arg(ergebnis.tabellen)
        .arg(ergebnis.zeilen);
}

// One line per transaction: amount, counterparty, proposed invoice or
// "keine", score and, for a marked line, why. With --buchen the exact and
// unambiguous matches are taken over, each in a transaction of its own.
QString kontoauszug(const Aufruf& aufruf)
{
    if (!QFileInfo::exists(aufruf.datei))
        throw DatenFehler::mitNummer(Fehlernummer::DateiNichtGefunden, aufruf.datei);
    const QList<Kontoauszug::Auszug> auszuege = Kontoauszug::DateiLesen(aufruf.werte.value(QStringLiteral("aus")));
    Datenbank db(aufruf.datei);
    QStringList zeilen = Zahlungsabgleich::BekannteAuszuege(db, auszuege);
    const QList<Zahlungsabgleich::Vorschlag> vorschlaege = Zahlungsabgleich::Vorschlagen(db, auszuege);
    const bool buchen = aufruf.schalter.contains(QStringLiteral("buchen"));
    int gebucht = 0;
    for (const Zahlungsabgleich::Vorschlag& v : vorschlaege) {
        const Kontoauszug::Umsatz& u = v.umsatz;
        const QString betrag = (u.richtung == Kontoauszug::Richtung::Lastschrift ? QStringLiteral("-") : QString())
                               + u.betrag.text() + QLatin1Char(' ') + u.waehrung;
        QString hinweis = v.hinweis.isEmpty() && v.art != Zahlungsabgleich::Art::Zahlung ? Zahlungsabgleich::Artname(v.art)
                                                                                          : v.hinweis;
        if (buchen && v.exakt()) {
            try {
                Transaktion transaktion(db);
                Zahlungsabgleich::Uebernehmen(db, v, *v.vorschlag);
                transaktion.bestaetigen();
                ++gebucht;
                hinweis = QStringLiteral("gebucht");
            } catch (const Zahlungsbestand::ZahlungAbgelehnt& abgelehnt) {
                hinweis = abgelehnt.meldung();
            }
        }
        zeilen << QStringList{betrag, u.name.isEmpty() ? QStringLiteral("-") : u.name,
                              v.vorschlag ? v.vorschlag->rechnung.text() : QStringLiteral("keine"),
                              QString::number(v.vorschlag ? v.vorschlag->punkte : 0), hinweis}
                      .join(QLatin1Char('\t'));
    }
    if (buchen)
        zeilen << QStringLiteral("Gebucht: %1 von %2 Umsätzen").arg(gebucht).arg(vorschlaege.size());
    return zeilen.join(QLatin1Char('\n'));
}

// Rows and checksum of each table, in the file and on the server.
QString umzugsbericht(const QList<DatenbankAnlage::Tabellenvergleich>& vergleich, const QString& server)
{
    QStringList zeilen{QStringLiteral("Umgezogen nach %1:").arg(server)};
    for (const DatenbankAnlage::Tabellenvergleich& t : vergleich)
        zeilen << QStringLiteral("  %1: %2 Zeilen, Prüfsumme %3 (Datei: %4 Zeilen, Prüfsumme %5)")
                      .arg(t.tabelle.leftJustified(24))
                      .arg(t.zeilenZiel)
                      .arg(t.summeZiel)
                      .arg(t.zeilenQuelle)
                      .arg(t.summeQuelle);
    return zeilen.join(QLatin1Char('\n'));
}

// Runs one command.
Ergebnis ausfuehren(const Aufruf& aufruf)
{
    const QString& datei = aufruf.datei;
    if (aufruf.befehl == QLatin1String("pruefen"))
        return pruefen(datei);
    if (aufruf.befehl == QLatin1String("erechnung"))
        return {erechnung(aufruf)};
    if (aufruf.befehl == QLatin1String("erechnung-einlesen"))
        return {erechnungEinlesen(aufruf)};
    if (aufruf.befehl == QLatin1String("datev"))
        return {datev(aufruf)};
    if (aufruf.befehl == QLatin1String("gobd"))
        return {gobd(aufruf)};
    if (aufruf.befehl == QLatin1String("kontoauszug"))
        return {kontoauszug(aufruf)};
    if (aufruf.befehl == QLatin1String("lastschriften"))
        return {lastschriften(aufruf)};
    const QString server = aufruf.werte.value(QStringLiteral("postgresql"));
    if (aufruf.befehl == QLatin1String("neu")) {
        const QString ziel = server.isEmpty() ? datei : Datenbankziel::server(server);
        DatenbankAnlage::neueDatenbank(ziel, aufruf.werte.value(QStringLiteral("admin-kennwort")),
                                       {.demo = aufruf.schalter.contains(QStringLiteral("demo"))});
        return {QStringLiteral("Datenbank angelegt: ") + (server.isEmpty() ? QFileInfo(datei).absoluteFilePath() : server)};
    }
    if (aufruf.befehl == QLatin1String("umziehen"))
        return {umzugsbericht(DatenbankAnlage::umziehen(datei, Datenbankziel::server(server)), server)};
    if (aufruf.befehl == QLatin1String("client")) {
        DatenbankAnlage::clientDatenbank(datei, aufruf.werte.value(QStringLiteral("server")));
        return {QStringLiteral("Datenbank angelegt: ") + QFileInfo(datei).absoluteFilePath()};
    }
    const QString quelle = aufruf.werte.value(QStringLiteral("aus"));
    if (aufruf.befehl == QLatin1String("blz"))
        return {bankbericht(Stammlisten::BankleitzahlenErsetzen(datei, quelle))};
    return {ortsbericht(Stammlisten::PostleitzahlenEinlesen(datei, quelle))};
}

// The e-invoice command lays out the invoice page, which needs fonts and so
// a QGuiApplication; the tool shows no window, so it draws offscreen unless
// the caller names a platform. The other commands need no GUI at all.
std::unique_ptr<QCoreApplication> anwendungStarten(int& argc, char* argv[])
{
    if (argc < 2 || qstrcmp(argv[1], "erechnung") != 0)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::unique_ptr<QCoreApplication> anwendung = anwendungStarten(argc, argv);
    Rechnungsprotokoll::Einrichten();
    const std::variant<Aufruf, QString> gelesen = aufrufLesen(QCoreApplication::arguments());
    if (const QString* fehler = std::get_if<QString>(&gelesen))
        return gebrauch(*fehler);
    try {
        const Ergebnis ergebnis = ausfuehren(std::get<Aufruf>(gelesen));
        if (ergebnis.bericht.isEmpty())
            return gebrauch();
        QTextStream(stdout) << ergebnis.bericht << '\n';
        if (ergebnis.code != 0)
            return ergebnis.code;
    } catch (const DatenFehler& fehler) {
        QTextStream(stderr) << "Fehler " << fehler.nummer() << ": " << fehler.beschreibung() << '\n';
        return 1;
    } catch (const ExportAbgelehnt& abgelehnt) {
        QTextStream(stderr) << abgelehnt.meldung() << '\n';
        return 1;
    } catch (const ERechnungEingang::Abgelehnt& abgelehnt) {
        QTextStream(stderr) << abgelehnt.meldung() << '\n';
        return 1;
    } catch (const Kontoauszug::Fehler& fehler) {
        QTextStream(stderr) << fehler.meldung() << '\n';
        return 1;
    }
    return 0;
}
