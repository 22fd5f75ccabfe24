// The tax treatment of an invoice: storing and proposing it, the printed
// wording and VAT IDs, the e-invoice's VAT categories, and the editor.
#include "Bedienung.h"
#include "Berichtserstellung.h"
#include "Datenbank.h"
#include "EinvoicePruefer.h"
#include "ERechnungAusgabe.h"
#include "Laufzeit.h"
#include "Rechnungsbestand.h"
#include "Rechnungsvorlage.h"
#include "Steuerregeln.h"
#include "Testumgebung.h"
#include "Uhr.h"
#include "frmRechnung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

// Registers the enum with Qt's meta-type system so that QTest::addColumn<Steuerbehandlung> and
// QFETCH can carry it through the data table's QVariants.
Q_DECLARE_METATYPE(Steuerbehandlung)

namespace {

// Fixed "now" that init installs in Uhr and that the tests pass as creation time, so stored
// invoices fall in 2026, the year editorVorschlagUndSpiegel's query names outright.
const QDateTime kJetzt(QDate(2026, 12, 13), QTime(10, 0));

// Opens its own Datenbank for each call and returns the query's single value; used for counts,
// flags and columns joined with '||' into one comparable string.
QVariant wert(const QString& sql, const Werte& werte = {})
{
    Datenbank db;
    return db.wert(sql, werte);
}

// Customer 2 in the country (LaenderID: 1 Austria, 2 Switzerland, 3 Germany) with the VAT ID.
void kundeSetzen(int land, const QString& ustIdNr)
{
    Datenbank db;
    // Only customer 2 is touched; kopf and neueRechnung both work with customer "2", so this
    // decides the country and VAT ID every test invoice sees.
    db.ausfuehren(QStringLiteral("UPDATE Kunden SET LaenderID = ?, UStIdNr = ? WHERE KundenNr = 2"), {land, ustIdNr});
}

Rechnungskopf kopf(Steuerbehandlung behandlung, int grund = 0)
{
    // Starts from the template header and overrides only the treatment and the exemption reason,
    // which defaults to 0.
    Rechnungskopf k = Rechnungsvorlage(2, 1, 2);
    k.steuer = behandlung;
    k.befreiungsgrund = grund;
    return k;
}

Rechnungsposition position()
{
    Rechnungsposition p;
    p.position = 1;
    // One line of 10 × 50 = 500 net, so 19 % gives the 95,00 € printed and the 9500 the amounts
    // view reports in behandlungen.
    p.menge = Menge::ganz(10);
    p.preis = Betrag::ganz(50);
    p.taetigkeit = QStringLiteral("Komplettladung Gütersloh – Linz");
    return p;
}

// Stored invoices and the drawn number: what a refused write must leave alone.
QString bestand()
{
    // Joins the invoice count and the 'ReAus' counter as "count/counter"; if a refused save
    // inserted a row or drew a number, the string taken before no longer matches the one taken
    // after.
    return wert(QStringLiteral("SELECT COUNT(*) FROM RechnungsKopf")).toString() + QLatin1Char('/')
           + wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'")).toString();
}

} // namespace

// Each slot runs against fresh demo data, built in init and dropped in cleanup; the editor tests
// open frmRechnung and find its widgets by object name.
class TestSteuerbehandlung : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void vorschlag_data();
    void vorschlag();
    void reverseChargeAbgelehnt_data();
    void reverseChargeAbgelehnt();
    void behandlungen_data();
    void behandlungen();
    void nichtSteuerbarOhneSteuernummer();
    void editorVorschlagUndSpiegel();
    void editorAblehnungBehaeltEingabe();

private:
    template <typename T = QWidget>
    T* element(const QString& name) const
    {
        // Looks the widget up under m_fenster, so it is only usable after oeffnen has created the
        // window.
        return Element<T>(m_fenster.get(), name);
    }
    void oeffnen(const QString& modus);
    void neueRechnung(const QString& kunde);
    void positionEingeben();
    QComboBox* behandlung() const { return element<QComboBox>(QStringLiteral("cmbSteuerbehandlung")); }
    QComboBox* grund() const { return element<QComboBox>(QStringLiteral("cmbBefreiungsgrund")); }
    QCheckBox* mwst() const { return element<QCheckBox>(QStringLiteral("chkEingenschaften_3")); }

    // Owns the demo data, the output folder used for e-invoice files and the message collector
    // read in editorAblehnungBehaeltEingabe.
    std::unique_ptr<Testumgebung> m_umgebung;
    std::unique_ptr<frmRechnung> m_fenster;
};

// Called before every test function and every data row, so each row starts with the demo data, an
// administrator logged in and the clock at kJetzt.
void TestSteuerbehandlung::init()
{
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    Laufzeit::AktuellerAnwender = QStringLiteral("Administrator");
    Laufzeit::AdminAngemeldet = true;
    Uhr::setzen([] { return kJetzt; });
}

void TestSteuerbehandlung::cleanup()
{
    // The window goes first, then the clock is given back, and only then is the environment it
    // worked on torn down.
    m_fenster.reset();
    Uhr::setzen({});
    m_umgebung.reset();
}

void TestSteuerbehandlung::vorschlag_data()
{
    // Countries are given by vehicle code; the proposal depends on the country and on whether the
    // VAT ID has the right form.
    QTest::addColumn<QString>("land");
    QTest::addColumn<QString>("ustIdNr");
    QTest::addColumn<Steuerbehandlung>("erwartet");
    QTest::newRow("Österreich mit USt-IdNr.") << "A" << "ATU 12345678" << Steuerbehandlung::ReverseCharge;
    QTest::newRow("Polen mit USt-IdNr.") << "PL" << "PL1234567890" << Steuerbehandlung::ReverseCharge;
    // An EU customer without a VAT ID, or with one of the wrong form, is proposed as taxable, not
    // reverse charge.
    QTest::newRow("Österreich ohne") << "A" << "" << Steuerbehandlung::Steuerpflichtig;
    QTest::newRow("Österreich falsche Form") << "A" << "ATU1234" << Steuerbehandlung::Steuerpflichtig;
    QTest::newRow("Schweiz") << "CH" << "CHE-123.456.789 MWST" << Steuerbehandlung::Ausfuhr;
    // For Switzerland the VAT ID does not matter: both rows propose export.
    QTest::newRow("Schweiz ohne") << "CH" << "" << Steuerbehandlung::Ausfuhr;
    QTest::newRow("Deutschland") << "D" << "DE123456789" << Steuerbehandlung::Steuerpflichtig;
    QTest::newRow("kein Land") << "" << "" << Steuerbehandlung::Steuerpflichtig;
    QTest::newRow("unbekanntes Land") << "XYZ" << "" << Steuerbehandlung::Steuerpflichtig;
}

void TestSteuerbehandlung::vorschlag()
{
    QFETCH(QString, land);
    QFETCH(QString, ustIdNr);
    QFETCH(Steuerbehandlung, erwartet);
    // The proposal is a plain function of the two strings; no database or window is involved.
    QCOMPARE(Steuerregeln::Vorschlag(land, ustIdNr), erwartet);
}

void TestSteuerbehandlung::reverseChargeAbgelehnt_data()
{
    QTest::addColumn<QString>("kundenId");
    QTest::addColumn<QString>("mandantId");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Kunde ohne USt-IdNr.")
        << "" << "DE812447290" << "Für die Steuerschuldnerschaft des Leistungsempfängers fehlt die USt-IdNr. des Kunden.";
    QTest::newRow("Kunde falsche Form") << "ATU1234" << "DE812447290"
                                        << "USt-IdNr. des Kunden: Die USt-IdNr. ATU1234 hat nicht die richtige Form";
    QTest::newRow("Mandant ohne USt-IdNr.")
        << "ATU12345678" << " "
        << "Für die Steuerschuldnerschaft des Leistungsempfängers fehlt die eigene USt-IdNr. des Mandanten.";
}

// Creating or changing an invoice as reverse charge without the VAT IDs it
// must name is refused with the field's name, and nothing is stored.
void TestSteuerbehandlung::reverseChargeAbgelehnt()
{
    QFETCH(QString, kundenId);
    QFETCH(QString, mandantId);
    QFETCH(QString, meldung);
    // Country 1 is Austria, so only the two VAT IDs of the row decide whether reverse charge is
    // allowed.
    kundeSetzen(1, kundenId);
    {
        Datenbank db;
        // Address 1 carries the mandant's own VAT ID, the second ID that reverse charge needs.
        db.ausfuehren(QStringLiteral("UPDATE Adressen SET UStIdNr = ? WHERE AdressenID = 1"), {mandantId});
    }
    // Taken before any write, so that both refused creations are checked against the same state.
    const QString vorher = bestand();
    // Gives back the refusal message, or "nicht abgelehnt" when the write went through; that text
    // never starts with a row's message, so an accepted write fails the QVERIFY.
    const auto abgelehnt = [&](const std::function<void()>& schreiben) {
        try {
            schreiben();
        } catch (const SteuerbehandlungAbgelehnt& fehler) {
            return fehler.meldung();
        }
        return QStringLiteral("nicht abgelehnt");
    };
    QVERIFY(abgelehnt([] {
                Rechnungsbestand::RechnungAnlegen(kopf(Steuerbehandlung::ReverseCharge), position(), kJetzt, QStringLiteral("Administrator"));
            }).startsWith(meldung));
    // The multi-position path must refuse for the same reason as the single-position one.
    QVERIFY(abgelehnt([] {
                Rechnungsbestand::RechnungMitPositionenAnlegen(kopf(Steuerbehandlung::ReverseCharge), {position()}, kJetzt,
                                                               QStringLiteral("Administrator"));
            }).startsWith(meldung));
    // Neither refused creation may have stored a header or drawn a number.
    QCOMPARE(bestand(), vorher);

    // A taxable invoice is stored normally so that the refused change has an existing invoice to
    // work on.
    const Rechnungsschluessel rechnung =
        Rechnungsbestand::RechnungAnlegen(kopf(Steuerbehandlung::Steuerpflichtig), position(), kJetzt, QStringLiteral("Administrator"));
    QVERIFY(abgelehnt([&] {
                Rechnungsbestand::RechnungAendern(rechnung, kopf(Steuerbehandlung::ReverseCharge), kJetzt.date(),
                                                  QStringLiteral("Administrator"));
            }).startsWith(meldung));
    // The header must keep the treatment and VAT flag it was created with; the refused change
    // wrote nothing.
    QCOMPARE(wert(QStringLiteral("SELECT Steuerbehandlung || '/' || MwStJN FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                  {rechnung.nummer, rechnung.jahr})
                 .toString(),
             QStringLiteral("0/1"));
}

void TestSteuerbehandlung::behandlungen_data()
{
    // LaenderID as in kundeSetzen: 1 Austria, 2 Switzerland, 3 Germany.
    QTest::addColumn<int>("land");
    QTest::addColumn<QString>("ustIdNr");
    QTest::addColumn<Steuerbehandlung>("steuer");
    QTest::addColumn<int>("grund");
    QTest::addColumn<QStringList>("gedruckt");  // lines of the wording below the totals
    QTest::addColumn<QString>("mwstBetrag");
    QTest::addColumn<QStringList>("xml");       // fragments of the e-invoice
    QTest::addColumn<QStringList>("xmlNicht");  // what it must not contain

    // Template for a VAT ID in the e-invoice; %1 is filled with the ID expected for the seller or
    // the buyer.
    const QString va = QStringLiteral("<ram:ID schemeID=\"VA\">%1</ram:ID>");
    QTest::newRow("steuerpflichtig 19 %")
        << 3 << "" << Steuerbehandlung::Steuerpflichtig << 0 << QStringList{} << "95,00 €"
        << QStringList{"<ram:CategoryCode>S</ram:CategoryCode>", "<ram:RateApplicablePercent>19.00</ram:RateApplicablePercent>",
                       "<ram:TaxTotalAmount currencyID=\"EUR\">95.00</ram:TaxTotalAmount>", va.arg(QStringLiteral("DE812447290"))}
        << QStringList{"ExemptionReason"};
    QTest::newRow("Reverse Charge Österreich")
        << 1 << "ATU 12345678" << Steuerbehandlung::ReverseCharge << 0
        << QStringList{"Steuerschuldnerschaft des Leistungsempfängers", "USt-IdNr. des Leistungsempfängers: ATU12345678",
                       "Unsere USt-IdNr.: DE812447290"}
        << "0,00 €"
        << QStringList{"<ram:CategoryCode>AE</ram:CategoryCode>", "<ram:ExemptionReasonCode>VATEX-EU-AE</ram:ExemptionReasonCode>",
                       "<ram:ExemptionReason>Steuerschuldnerschaft des Leistungsempfängers</ram:ExemptionReason>",
                       "<ram:RateApplicablePercent>0.00</ram:RateApplicablePercent>", va.arg(QStringLiteral("ATU12345678")), va.arg(QStringLiteral("DE812447290"))}
        << QStringList{"19.00"};
    QTest::newRow("Ausfuhr Schweiz")
        << 2 << "CHE-123.456.789 MWST" << Steuerbehandlung::Ausfuhr << 0
        << QStringList{"Steuerfreie Ausfuhr / Leistung an einen Empfänger im Drittland"} << "0,00 €"
        << QStringList{"<ram:CategoryCode>G</ram:CategoryCode>", "<ram:ExemptionReasonCode>VATEX-EU-G</ram:ExemptionReasonCode>",
                       "<ram:CountryID>CH</ram:CountryID>", "<ram:RateApplicablePercent>0.00</ram:RateApplicablePercent>"}
        << QStringList{"19.00"};
    // Here the seller is named by its tax number (scheme FC) and no VAT ID may appear; the last
    // fragment only matches because the whitespace between tags is removed in behandlungen.
    QTest::newRow("nicht steuerbar")
        << 1 << "ATU12345678" << Steuerbehandlung::NichtSteuerbar << 0 << QStringList{"Nicht im Inland steuerbare Leistung"}
        << "0,00 €"
        << QStringList{"<ram:CategoryCode>O</ram:CategoryCode>", "<ram:ExemptionReasonCode>VATEX-EU-O</ram:ExemptionReasonCode>",
                       "<ram:ID schemeID=\"FC\">DE 812 447 290</ram:ID>",
                       "<ram:CategoryCode>O</ram:CategoryCode></ram:ApplicableTradeTax>"}
        << QStringList{"schemeID=\"VA\""};
    // Reason 0 prints its own legal wording; no exemption reason code may be written for this
    // category.
    QTest::newRow("steuerfrei mit Grund")
        << 3 << "" << Steuerbehandlung::Steuerfrei << 0
        << QStringList{"Steuerfreie grenzüberschreitende Güterbeförderung (§ 4 Nr. 3 UStG)"} << "0,00 €"
        << QStringList{"<ram:CategoryCode>E</ram:CategoryCode>",
                       "<ram:ExemptionReason>Steuerfreie grenzüberschreitende Güterbeförderung (§ 4 Nr. 3 UStG)</ram:ExemptionReason>",
                       "<ram:RateApplicablePercent>0.00</ram:RateApplicablePercent>"}
        << QStringList{"ExemptionReasonCode", "19.00"};
}

// Each treatment stored, printed (wording, VAT IDs, VAT 0) and exported in
// both e-invoice formats that the validator accepts.
void TestSteuerbehandlung::behandlungen()
{
    QFETCH(int, land);
    QFETCH(QString, ustIdNr);
    QFETCH(Steuerbehandlung, steuer);
    QFETCH(int, grund);
    QFETCH(QStringList, gedruckt);
    QFETCH(QString, mwstBetrag);
    QFETCH(QStringList, xml);
    QFETCH(QStringList, xmlNicht);
    kundeSetzen(land, ustIdNr);
    const Rechnungsschluessel rechnung =
        Rechnungsbestand::RechnungAnlegen(kopf(steuer, grund), position(), kJetzt, QStringLiteral("Administrator"));
    // The VAT flag is stored as set only for the taxable treatment; every other treatment stores
    // it cleared.
    QCOMPARE(wert(QStringLiteral("SELECT MwStJN FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                  {rechnung.nummer, rechnung.jahr})
                 .toBool(),
             steuer == Steuerbehandlung::Steuerpflichtig);
    // The statistics and bookings sum this view: VAT only for the taxable invoice.
    QCOMPARE(wert(QStringLiteral("SELECT MwSt FROM qryRechnungsbetraege WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                  {rechnung.nummer, rechnung.jahr})
                 .toLongLong(),
             steuer == Steuerbehandlung::Steuerpflichtig ? 9500 : 0);

    // Asks for the invoice report of this invoice for mandant 1; BerichtsseitenLesen returns no
    // value if the report cannot be built.
    Berichtsauftrag auftrag;
    auftrag.bericht = QStringLiteral("rptRechnung");
    auftrag.rechnungsNr = rechnung.nummer;
    auftrag.jahr = rechnung.jahr;
    auftrag.mandant = 1;
    Datenbank db;
    const std::optional<Seitenmodell> seiten = BerichtsseitenLesen(db, auftrag);
    QVERIFY(seiten);
    // Only the last page is read, the one that carries the totals and the wording below them.
    const QStringList zeilen = seiten->seiten.last().texte();
    const QString seite = zeilen.join(QLatin1Char('\n'));
    for (const QString& zeile : gedruckt)
        QVERIFY2(seite.contains(zeile), qPrintable(zeile));
    // contains on the list needs a whole line equal to the amount, so "95,00 €" cannot match
    // inside a longer line.
    QVERIFY2(zeilen.contains(mwstBetrag), qPrintable(seite));
    // A row without printed wording also expects no VAT ID line on the page.
    if (gedruckt.isEmpty())
        QVERIFY(!seite.contains(QStringLiteral("USt-IdNr.")));

    // Both e-invoice tests mark the invoice as printed before building the XML.
    Rechnungsbestand::AlsGedrucktMarkieren(rechnung);
    // Tags without the layout between them: a line's tax block reads as one string.
    const QString text = QString::fromUtf8(ERechnung::CiiXml(db, rechnung))
                             .replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    for (const QString& teil : xml)
        QVERIFY2(text.contains(teil), qPrintable(teil));
    for (const QString& teil : xmlNicht)
        QVERIFY2(!text.contains(teil), qPrintable(teil));
    // Each format is written to the environment's folder and checked; EinvoicePruefen reports
    // through QTest, so the loop stops after the first format that fails.
    for (const auto format : {ERechnung::Format::XRechnung, ERechnung::Format::Zugferd}) {
        const QString ziel = m_umgebung->ordner() + QLatin1Char('/') + ERechnung::Dateiname(db, rechnung, format);
        ERechnungAusgeben(db, rechnung, format, ziel);
        EinvoicePruefen(ziel);
        if (QTest::currentTestFailed())
            return;
    }
}

// Outside the scope of VAT the seller is named by its tax number, which must be there.
void TestSteuerbehandlung::nichtSteuerbarOhneSteuernummer()
{
    // Created while the mandant still has a tax number; it is removed only afterwards, so only the
    // export can refuse.
    const Rechnungsschluessel rechnung = Rechnungsbestand::RechnungAnlegen(kopf(Steuerbehandlung::NichtSteuerbar), position(),
                                                                           kJetzt, QStringLiteral("Administrator"));
    Rechnungsbestand::AlsGedrucktMarkieren(rechnung);
    Datenbank db;
    db.ausfuehren(QStringLiteral("UPDATE Adressen SET UStNr = NULL WHERE AdressenID = 1"));
    try {
        ERechnung::CiiXml(db, rechnung);
        // Reached only if CiiXml returns instead of throwing ERechnung::Abgelehnt.
        QFAIL("keine Ablehnung");
    } catch (const ERechnung::Abgelehnt& fehler) {
        QCOMPARE(fehler.meldung(), QStringLiteral("Für die E-Rechnung fehlt: Steuernummer des Mandanten"));
    }
}

void TestSteuerbehandlung::oeffnen(const QString& modus)
{
    m_fenster = std::make_unique<frmRechnung>();
    m_fenster->Aufruf(modus);
    QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
}

void TestSteuerbehandlung::neueRechnung(const QString& kunde)
{
    // Creation mode; choosing the customer is what makes the editor propose a treatment from the
    // customer's country and VAT ID.
    oeffnen(QStringLiteral("Erstellen"));
    Waehlen(element<QComboBox>(QStringLiteral("cmbMandant")), QStringLiteral("1"));
    Waehlen(element<QComboBox>(QStringLiteral("cmbKunde")), kunde);
}

// 10 × 50,00 for "Linz" on the positions tab.
void TestSteuerbehandlung::positionEingeben()
{
    // Tab 1 holds the positions; fields 1, 2 and 6 take quantity, price and text, each focused
    // before its text is set.
    element<QTabWidget>(QStringLiteral("ssTab"))->setCurrentIndex(1);
    const QStringList texte{QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("Linz")};
    const QList<int> felder{1, 2, 6};
    for (int i = 0; i < felder.size(); ++i) {
        QWidget* eingabe = element(QStringLiteral("txtRechnungsposition_%1").arg(felder.at(i)));
        Fokus(eingabe);
        TextSetzen(eingabe, texte.at(i));
    }
    // Focus moves back to field 1 so that field 6 is left, as after typing by hand.
    Fokus(element(QStringLiteral("txtRechnungsposition_1")));
}

// Choosing an Austrian customer with a VAT ID proposes reverse charge; the
// check box and the combo mirror each other; the stored treatment and reason
// come back when the invoice is opened again.
void TestSteuerbehandlung::editorVorschlagUndSpiegel()
{
    kundeSetzen(1, QStringLiteral("ATU12345678"));
    neueRechnung(QStringLiteral("2"));
    // The proposal comes from customer 2's Austrian VAT ID; with reverse charge the VAT box is
    // clear and no exemption reason can be chosen.
    QCOMPARE(behandlung()->currentText(), QStringLiteral("Steuerschuldnerschaft des Leistungsempfängers"));
    QVERIFY(!mwst()->isChecked());
    QVERIFY(!grund()->isEnabled());

    // Checking VAT switches to taxable; clearing it again goes to tax-free with the general
    // reason, not back to reverse charge.
    mwst()->click();
    QCOMPARE(behandlung()->currentText(), QStringLiteral("steuerpflichtig"));
    mwst()->click();
    QCOMPARE(behandlung()->currentText(), QStringLiteral("steuerfrei"));
    QCOMPARE(grund()->currentIndex(), Steuerbehandlungen::AllgemeinerBefreiungsgrund);
    QVERIFY(grund()->isEnabled());
    // Export also clears VAT and locks the reason box, just as reverse charge does.
    Waehlen(behandlung(), QStringLiteral("steuerfreie Ausfuhr / Drittland"));
    QVERIFY(!mwst()->isChecked());
    QVERIFY(!grund()->isEnabled());
    Waehlen(behandlung(), QStringLiteral("steuerpflichtig"));
    QVERIFY(mwst()->isChecked());
    Waehlen(behandlung(), QStringLiteral("steuerfrei"));
    // The reason is chosen by its text, here that of reason 0.
    Waehlen(grund(), Steuerbehandlungen::befreiungsgrund(0));

    positionEingeben();
    // cmdNew stores the invoice and fills in the drawn number, which must not be empty.
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdNew")), Qt::LeftButton);
    const QString nummer = Text(element(QStringLiteral("txtRechnungsNr")));
    QVERIFY(!nummer.isEmpty());
    // Treatment, reason and VAT flag as stored, read as one joined string.
    QCOMPARE(wert(QStringLiteral("SELECT Steuerbehandlung || '/' || Befreiungsgrund || '/' || MwStJN FROM RechnungsKopf "
                                 "WHERE RechnungsNr = ? AND RechnungsJahr = 2026"),
                  {nummer})
                 .toString(),
             QStringLiteral("4/0/0"));

    // Closed and opened again in edit mode, so what follows is read back from the database and not
    // kept from the session.
    m_fenster.reset();
    oeffnen(QStringLiteral("Bearbeiten"));
    // The number check confirms that the navigation click landed on the invoice just stored.
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdNav_3")), Qt::LeftButton);
    QCOMPARE(Text(element(QStringLiteral("txtRechnungsNr"))), nummer);
    QCOMPARE(behandlung()->currentText(), QStringLiteral("steuerfrei"));
    QCOMPARE(grund()->currentIndex(), 0);
    QVERIFY(!mwst()->isChecked());
}

// A refused treatment is shown with the field's name; nothing is stored and
// the input stays for the user to correct.
void TestSteuerbehandlung::editorAblehnungBehaeltEingabe()
{
    // Austrian customer without a VAT ID: the proposal stays taxable, and the user picks reverse
    // charge against it.
    kundeSetzen(1, QString());
    neueRechnung(QStringLiteral("2"));
    QCOMPARE(behandlung()->currentText(), QStringLiteral("steuerpflichtig"));
    Waehlen(behandlung(), QStringLiteral("Steuerschuldnerschaft des Leistungsempfängers"));
    const QString vorher = bestand();
    positionEingeben();
    // Cleared so that only the messages raised by the save are compared.
    m_umgebung->meldungen().leeren();
    QTest::mouseClick(element<QPushButton>(QStringLiteral("cmdNew")), Qt::LeftButton);
    // Exactly one message, the same wording that Rechnungsbestand refuses with in
    // reverseChargeAbgelehnt.
    QCOMPARE(m_umgebung->meldungen().texte(),
             QStringList{"Für die Steuerschuldnerschaft des Leistungsempfängers fehlt die USt-IdNr. des Kunden."});
    QCOMPARE(bestand(), vorher);
    // No number is drawn, and the position text and the chosen treatment stay for the user to
    // correct.
    QVERIFY(Text(element(QStringLiteral("txtRechnungsNr"))).isEmpty());
    QCOMPARE(Text(element(QStringLiteral("txtRechnungsposition_6"))), QStringLiteral("Linz"));
    QCOMPARE(behandlung()->currentText(), QStringLiteral("Steuerschuldnerschaft des Leistungsempfängers"));
}

QTEST_MAIN(TestSteuerbehandlung)
#include "tst_steuerbehandlung.moc"
