/*
 * Drives the booking-journal window in its two modes. Aufruf picks the mode: "Bearbeiten" opens
 * the whole journal under a lock and offers change, delete and document functions; any other mode
 * resets the form for new entries and offers booking, cancelling and e-invoice intake. ausfuehren
 * dispatches the chosen function. Writes first pass through eingabeLesen, which checks the inputs
 * and converts them into a Buchung, then go through schreiben into Buchungsjournal.
 * datensatzAnzeigen fills the form from the current row, and the leave and selection handlers keep
 * the amount's sign and colour in step with the debit or credit side.
 */
#include "frmBuchungsjournal.h"
#include "ui_frmBuchungsjournal.h"

#include "Anzeigeformat.h"
#include "Berichtsaufruf.h"
#include "Buchungsjournal.h"
#include "DatenFehler.h"
#include "Datenbank.h"
#include "Datumseingabe.h"
#include "ERechnungUebernahme.h"
#include "frmERechnung.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Meldung.h"
#include "Listenfueller.h"
#include "Nachschlagen.h"
#include "Recordset.h"
#include "Steuerelemente.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>


namespace {

// ausfuehren compares the chosen function with these exact texts, and Aufruf passes the same
// constants to modusZeigen.
const QString kErstellen = QStringLiteral("Erstellen");
const QString kBearbeiten = QStringLiteral("Bearbeiten");
const QString kBuchen = QStringLiteral("Buchen");
const QString kStornieren = QStringLiteral("Stornieren");
const QString kLoeschen = QStringLiteral("Löschen");
const QString kVorschau = QStringLiteral("Vorschau");
const QString kDrucken = QStringLiteral("Drucken");
const QString kERechnungEinlesen = QStringLiteral("E-Rechnung einlesen …");
const QString kBelegAnzeigen = QStringLiteral("Beleg anzeigen");

// The one local file of a drag, empty for anything else.
QString gezogeneDatei(const QMimeData* daten)
{
    // Anything but exactly one URL naming a local file, such as two dropped files or a web link,
    // yields the empty text that both drag handlers treat as refusal.
    if (!daten || !daten->hasUrls() || daten->urls().size() != 1 || !daten->urls().first().isLocalFile())
        return {};
    return daten->urls().first().toLocalFile();
}
// Indexes into m_txtJournal; the loops in eingabenVerbinden and journalLeeren run over the closed
// range kBelegNr to kTanNr, so these must stay consecutive from 1 to 6.
constexpr int kBelegNr = 1;
constexpr int kZweck1 = 2;
constexpr int kZweck2 = 3;
constexpr int kBemerkungen = 4;
constexpr int kBetrag = 5;
constexpr int kTanNr = 6;

} // namespace

frmBuchungsjournal::frmBuchungsjournal(QWidget* eltern)
    : Buchfenster(eltern)
    , ui(std::make_unique<Ui::frmBuchungsjournal>())
{
    // setupUi must run first, because the field list and every connection below use widgets it
    // creates.
    ui->setupUi(this);
    m_txtJournal = Steuerelementfeld<QWidget>(this, QStringLiteral("txtJournal"));
    funktionsrahmenVerbinden();
    eingabenVerbinden();
    // The lists are filled after the connections. cmbSollHaben reacts only to activated, which Qt
    // raises for a user's choice, so filling it here does not reformat the amount.
    listenFuellen();
    // A received e-invoice may be dropped onto the window.
    setAcceptDrops(true);
}

frmBuchungsjournal::~frmBuchungsjournal() = default;

void frmBuchungsjournal::eingabenVerbinden()
{
    // Every selection list and, below, each of the six journal text fields gets the focus hint.
    for (QWidget* hinweis : {static_cast<QWidget*>(ui->cmbSollHaben), static_cast<QWidget*>(ui->cmbMwSt),
                             static_cast<QWidget*>(ui->cmbErloeskonto), static_cast<QWidget*>(ui->cmbMonat)})
        hinweisBeiFokus(hinweis);
    for (int i = kBelegNr; i <= kTanNr; ++i)
        hinweisBeiFokus(m_txtJournal.at(i));
    // feldVerlassen handles leaving these two fields: the booking date fills the value date and
    // the month, and the opening balance is reformatted.
    verlassenBeobachten(ui->txtDatumVon);
    verlassenBeobachten(ui->txtMonatsanfangBestand);
    DatumseingabeVerbinden(ui->txtDatumVon);
    DatumseingabeVerbinden(ui->txtDatumBis);
    connect(ui->cmdDatumVon, &QPushButton::clicked, this, [this] { HeutigesDatumEintragen(ui->txtDatumVon); });
    connect(ui->cmdDatubBis, &QPushButton::clicked, this, [this] { HeutigesDatumEintragen(ui->txtDatumBis); });
    // Choosing a side re-signs and recolours the amount at once, not only when the amount field is
    // left.
    connect(ui->cmbSollHaben, &QComboBox::activated, this, &frmBuchungsjournal::sollHabenGewaehlt);
}

void frmBuchungsjournal::listenFuellen()
{
    MwStAnzeigen(ui->cmbMwSt);
    MonateAnzeigen(ui->cmbMonat);
    ErloeskontenAnzeigen(ui->cmbErloeskonto);
    // Account and side start unselected; buchen lists both as required fields, so neither is
    // booked on a preset value.
    ui->cmbErloeskonto->setCurrentIndex(-1);
    ui->cmbSollHaben->addItems({Buchungsjournal::Soll, Buchungsjournal::Haben});
    ui->cmbSollHaben->setCurrentIndex(-1);
}

void frmBuchungsjournal::Aufruf(const QString& modus)
{
    if (modus == kBearbeiten) {
        // When opening under the lock fails, nothing below runs: no mode is shown and the month
        // list and intake flag keep their state.
        if (!gesperrtOeffnen(Buchungsjournal::Tabelle, [](Datenbank& db) { return Buchungsjournal::alle(db); }))
            return;
        modusZeigen(modus, {kBearbeiten, kLoeschen, kBelegAnzeigen, kVorschau, kDrucken});
    } else {
        // Any text other than kBearbeiten, not only kErstellen, prepares a new entry.
        erstellenVorbereiten();
        modusZeigen(modus, {kBuchen, kStornieren, kERechnungEinlesen, kVorschau, kDrucken});
    }
    // The month is set when an entry is made and never changed afterwards.
    ui->cmbMonat->setEnabled(modus != kBearbeiten);
    // Taking in an e-invoice appends entries, as "Erstellen" does.
    m_einlesenErlaubt = modus != kBearbeiten;
}

void frmBuchungsjournal::erstellenVorbereiten()
{
    // The invoice number stays empty until buchen shows the drawn one; year and entry date default
    // to today and the VAT rate to 19.
    entladen();
    eingabenLeeren();
    ui->txtRechnungsNr->clear();
    ui->txtRechnungsJahr->setText(QString::number(QDate::currentDate().year()));
    ui->txtRechnungsDatum->setText(Anzeigeformat::datum(QDate::currentDate()));
    ui->cmbMwSt->setEditText(QStringLiteral("19"));
    MonateAnzeigen(ui->cmbMonat);
}

void frmBuchungsjournal::ausfuehren()
{
    // Vorschau and Drucken share drucken and differ only in its flag; a function name not listed
    // here does nothing.
    const QString funktion = gewaehlteFunktion();
    if (funktion == kBuchen)
        buchen();
    else if (funktion == kStornieren)
        stornieren();
    else if (funktion == kBearbeiten)
        aendern();
    else if (funktion == kLoeschen)
        loeschen();
    else if (funktion == kVorschau || funktion == kDrucken)
        drucken(funktion == kDrucken);
    else if (funktion == kERechnungEinlesen)
        erechnungEinlesen();
    else if (funktion == kBelegAnzeigen)
        belegAnzeigen();
}

void frmBuchungsjournal::erechnungEinlesen()
{
    const QString pfad = Meldung::dateiOeffnen(this, QStringLiteral("E-Rechnung einlesen"),
                                               QStringLiteral("E-Rechnungen (*.xml *.pdf);;Alle Dateien (*)"));
    // An empty path means the file dialog was cancelled.
    if (!pfad.isEmpty())
        erechnungOeffnen(pfad);
}

void frmBuchungsjournal::erechnungOeffnen(const QString& pfad)
{
    // DateiOeffnen reports a refused file itself, so its result is not needed here.
    frmERechnung::DateiOeffnen(pfad, this);
}

void frmBuchungsjournal::belegAnzeigen()
{
    // Needs a current row: the archived document is found by that row's invoice number and year,
    // both narrowed to qint16.
    if (keineBuchung())
        return;
    try {
        Datenbank db;
        const std::optional<ERechnungUebernahme::Archivbeleg> beleg = ERechnungUebernahme::BelegZurBuchung(
            db, static_cast<qint16>(m_satz->zahl(QStringLiteral("RechnungsNr"))),
            static_cast<qint16>(m_satz->zahl(QStringLiteral("RechnungsJahr"))));
        if (!beleg) {
            Meldung::zeigen(QStringLiteral("Zu dieser Buchung ist keine E-Rechnung gespeichert."), Meldung::Symbol::Information);
            return;
        }
        // The viewer gets the parsed invoice plus the raw bytes and file name; parsing may throw
        // Abgelehnt, which is caught below. With Qt::Window it is a separate non-modal window, and
        // frmERechnung deletes itself when closed.
        auto* fenster = new frmERechnung(ERechnungEingang::Lesen(beleg->inhalt), beleg->inhalt, beleg->dateiname,
                                         frmERechnung::Modus::Anzeigen, this);
        fenster->setWindowFlag(Qt::Window);
        fenster->show();
    } catch (const ERechnungEingang::Abgelehnt& a) {
        Meldung::zeigen(a.meldung(), Meldung::Symbol::Fehler);
    } catch (const DatenFehler& f) {
        FehlerMelden(f);
    }
}

void frmBuchungsjournal::dragEnterEvent(QDragEnterEvent* ereignis)
{
    // A refused enter event means no drop follows; only the modes that append entries accept a
    // single local file.
    if (m_einlesenErlaubt && !gezogeneDatei(ereignis->mimeData()).isEmpty())
        ereignis->acceptProposedAction();
}

void frmBuchungsjournal::dropEvent(QDropEvent* ereignis)
{
    const QString pfad = gezogeneDatei(ereignis->mimeData());
    // The same two conditions are checked again before the file is opened.
    if (!m_einlesenErlaubt || pfad.isEmpty())
        return;
    ereignis->acceptProposedAction();
    erechnungOeffnen(pfad);
}

QString frmBuchungsjournal::journalText(int index) const
{
    // A field without text reads as the empty text.
    return TextLesen(m_txtJournal.at(index)).value_or(QString());
}

void frmBuchungsjournal::journalTextSetzen(int index, const QString& text)
{
    TextSetzen(m_txtJournal.at(index), text);
}

std::optional<Buchung> frmBuchungsjournal::eingabeLesen(const QList<QWidget*>& pflichtfelder)
{
    // A true result from PflichtfelderPruefen means a required field is missing, and nothing is
    // read.
    if (PflichtfelderPruefen(pflichtfelder))
        return std::nullopt;
    Buchung buchung;
    const std::optional<QDate> belegDatum = DatumAusEingabe(ui->txtDatumVon->text());
    const std::optional<QDate> wertDatum = DatumAusEingabe(ui->txtDatumBis->text());
    // All inputs are parsed first. The chained checks below then run in order and, through the
    // short-circuit of ||, stop at the first failure, so only one field is reported.
    Zahleneingabe::Ergebnis betrag;
    const std::optional<Betrag> gelesenerBetrag = Betrag::ausText(journalText(kBetrag), &betrag);
    Zahleneingabe::Ergebnis bestand;
    const QString bestandText = ui->txtMonatsanfangBestand->text().trimmed();
    const std::optional<Betrag> gelesenerBestand = Betrag::ausText(bestandText, &bestand);
    const Zahleneingabe::Ergebnis mwst = Zahleneingabe::lesen(ui->cmbMwSt->currentText(), Prozent::stellen);
    const qint16 konto = FindeErloeskontoID(ui->cmbErloeskonto->currentText().toInt());
    // An empty opening balance is allowed and is later stored as null. The VAT rate is checked in
    // fixed-point units from 0 to 100 times Prozent::skala, so "19" passes as 19 * skala units. An
    // account that FindeErloeskontoID cannot map gives 0 and is refused.
    if (!GueltigOderMelden(belegDatum.has_value(), ui->txtDatumVon, QStringLiteral("Bitte geben Sie ein gültiges Buchungs-Datum ein (TT.MM.JJJJ)."))
        || !GueltigOderMelden(wertDatum.has_value(), ui->txtDatumBis, QStringLiteral("Bitte geben Sie ein gültiges Wertzustell-Datum ein (TT.MM.JJJJ)."))
        || !GueltigOderMelden(gelesenerBetrag.has_value(), m_txtJournal.at(kBetrag), QStringLiteral("Betrag: ") + betrag.meldung())
        || !GueltigOderMelden(bestandText.isEmpty() || gelesenerBestand.has_value(), ui->txtMonatsanfangBestand,
                              QStringLiteral("Monatsanfangsbestand: ") + bestand.meldung())
        || !GueltigOderMelden(mwst.ok() && mwst.einheiten >= 0 && mwst.einheiten <= 100 * Prozent::skala, ui->cmbMwSt,
                              QStringLiteral("Bitte geben Sie einen MwSt-Satz von 0 bis 100 ein."))
        || !GueltigOderMelden(konto != 0, ui->cmbErloeskonto, QStringLiteral("Bitte wählen Sie ein Erlöskonto aus der Liste.")))
        return std::nullopt;
    buchung.erloeskontoID = konto;
    // belegID is left at 0, which stores null, because a typed entry has no archived original.
    buchung.monatsanfangsbestand = bestandText.isEmpty() ? std::nullopt : gelesenerBestand;
    buchung.belegNr = journalText(kBelegNr);
    buchung.belegDatum = *belegDatum;
    buchung.wertZustelldatum = *wertDatum;
    buchung.verwendungszweck1 = journalText(kZweck1);
    buchung.verwendungszweck2 = journalText(kZweck2);
    buchung.bemerkungen = journalText(kBemerkungen);
    buchung.betrag = *gelesenerBetrag;
    buchung.mwst = Prozent::ausEinheiten(mwst.einheiten);
    // The side is the list's text, one of the two texts added in listenFuellen.
    buchung.sollHaben = ui->cmbSollHaben->currentText();
    buchung.tanNr = journalText(kTanNr);
    return buchung;
}

void frmBuchungsjournal::buchen()
{
    // The Tan-Nr. is required here, but aendern does not require it.
    const std::optional<Buchung> buchung = eingabeLesen(
        {ui->cmbErloeskonto, m_txtJournal.at(kBelegNr), m_txtJournal.at(kZweck1), m_txtJournal.at(kTanNr), ui->cmbMwSt,
         ui->cmbSollHaben, ui->txtDatumVon, ui->txtDatumBis, m_txtJournal.at(kBetrag)});
    if (!buchung)
        return;
    qint16 nummer = 0;
    // On failure the inputs stay for another try; nothing was stored and no number used.
    if (!schreiben(
            [&] {
                // The year is today's, not the booking date's, and the month comes from the month
                // list. anlegen returns the drawn number, which the lambda hands out through the
                // captured nummer.
                nummer = Buchungsjournal::anlegen(*buchung, static_cast<qint16>(QDate::currentDate().year()),
                                                  static_cast<quint8>(MonatsNummer(ui->cmbMonat->currentText())),
                                                  QDate::currentDate(), Laufzeit::AktuellerAnwender);
            },
            QStringLiteral("Fehler beim Anlegen des Buchungsjournal."), rechnungsNrProtokoll()))
        return;
    // Only the six journal texts are cleared. Account, side, dates, VAT and opening balance stay
    // for the next entry, and the drawn number remains visible.
    ui->txtRechnungsNr->setText(QString::number(nummer));
    journalLeeren();
    m_txtJournal.at(kBelegNr)->setFocus();
}

bool frmBuchungsjournal::keineBuchung()
{
    return keineZeile(QStringLiteral("Es ist keine Buchung vorhanden."));
}

QString frmBuchungsjournal::rechnungsNrProtokoll() const
{
    // The text is read when the argument is built, that is, before the write runs.
    return QStringLiteral("RechnungsNr=") + ui->txtRechnungsNr->text();
}

void frmBuchungsjournal::aendern()
{
    if (keineBuchung())
        return;
    // These are the same required inputs as in buchen, except the Tan-Nr.; the values are written
    // into the current row m_satz.
    const std::optional<Buchung> buchung = eingabeLesen(
        {ui->cmbErloeskonto, m_txtJournal.at(kBelegNr), m_txtJournal.at(kZweck1), ui->cmbSollHaben, ui->cmbMwSt,
         ui->txtDatumBis, ui->txtDatumVon, m_txtJournal.at(kBetrag)});
    if (!buchung)
        return;
    if (!schreiben([&] { Buchungsjournal::aendern(*m_satz, *buchung, QDate::currentDate(), Laufzeit::AktuellerAnwender); },
                   QStringLiteral("Fehler beim Ändern des Buchungsjournal."), rechnungsNrProtokoll()))
        return;
    // The changed entry stays current and shows what was stored.
    datensatzAnzeigen();
    Meldung::zeigen(QStringLiteral("Daten erfolgreich geändert!"), Meldung::Symbol::Information);
}

void frmBuchungsjournal::loeschen()
{
    if (keineBuchung())
        return;
    // zeileLoeschen gets the question, the write (whose result tells whether it succeeded), and
    // the clean-up that empties the form and the invoice number.
    zeileLoeschen(
        QStringLiteral("Diese Buchung wirklich löschen?"),
        [this] {
            return schreiben([this] { m_satz->loeschen(); }, QStringLiteral("Fehler beim Löschen des Buchungsjournal."),
                             rechnungsNrProtokoll());
        },
        [this] {
            eingabenLeeren();
            ui->txtRechnungsNr->clear();
        });
}

void frmBuchungsjournal::stornieren()
{
    // Nothing is booked yet: cancelling discards the entry being typed.
    if (Meldung::zeigen(QStringLiteral("Die eingegebene Buchung verwerfen?"), Meldung::Symbol::Frage,
                        Meldung::Programmtitel, Meldung::Knoepfe::JaNein, Meldung::Antwort::Nein)
        != Meldung::Antwort::Ja)
        return;
    // Only the answer Ja resets the form; the default button is Nein.
    erstellenVorbereiten();
    m_txtJournal.at(kBelegNr)->setFocus();
}

void frmBuchungsjournal::drucken(bool drucken)
{
    // The journal of a month is printed for the year of its booking dates.
    const std::optional<QDate> belegDatum = DatumAusEingabe(ui->txtDatumVon->text());
    Berichtsauftrag auftrag;
    auftrag.bericht = QStringLiteral("rptBuchungsjournal");
    auftrag.drucken = drucken;
    // A valid booking date decides the year, otherwise the year field does. For example, an entry
    // dated in the previous year prints that year's journal even when the year field shows the
    // current one. The month always comes from the month list.
    auftrag.jahr = static_cast<qint16>(belegDatum ? belegDatum->year() : ui->txtRechnungsJahr->text().toInt());
    auftrag.monat = static_cast<quint8>(MonatsNummer(ui->cmbMonat->currentText()));
    BerichtVorschauDrucken(auftrag);
}

void frmBuchungsjournal::journalLeeren()
{
    for (int i = kBelegNr; i <= kTanNr; ++i)
        journalTextSetzen(i, QString());
    journalTextSetzen(kTanNr, QStringLiteral("0"));
}

void frmBuchungsjournal::eingabenLeeren()
{
    journalLeeren();
    ui->txtMonatsanfangBestand->clear();
    ui->txtDatumVon->clear();
    ui->txtDatumBis->clear();
    // The side is not cleared, so the amount field takes the colour of the side that is still
    // chosen.
    betragFaerben();
}

void frmBuchungsjournal::datensatzAnzeigen()
{
    // Without a current row, the form keeps what it already shows.
    if (!hatAktuelleZeile())
        return;
    const Recordset& satz = *m_satz;
    ui->txtRechnungsNr->setText(satz.text(QStringLiteral("RechnungsNr")));
    ui->txtRechnungsJahr->setText(satz.text(QStringLiteral("RechnungsJahr")));
    // The row holds the account ID, but the list shows account numbers. The ID is mapped to its
    // number and then looked up; a number missing from the list leaves no selection, because
    // findText gives -1.
    const qint32 konto = FindeErloeskonto(static_cast<qint16>(satz.zahl(QStringLiteral("ErloeskontoID"))));
    ui->cmbErloeskonto->setCurrentIndex(ui->cmbErloeskonto->findText(QString::number(konto)));
    // A null opening balance shows as an empty field, which eingabeLesen stores as null again.
    ui->txtMonatsanfangBestand->setText(satz.istNull(QStringLiteral("Monatsanfangsbestand"))
                                            ? QString()
                                            : Anzeigeformat::betrag(satz.betrag(QStringLiteral("Monatsanfangsbestand"))));
    journalTextSetzen(kBelegNr, satz.text(QStringLiteral("BelegNr")));
    ui->txtDatumVon->setText(Anzeigeformat::datum(satz.datum(QStringLiteral("BelegDatum"))));
    // The month is found by its name. In Bearbeiten the list is disabled and only shows the stored
    // month.
    ui->cmbMonat->setCurrentIndex(ui->cmbMonat->findText(MonatsName(static_cast<quint8>(satz.zahl(QStringLiteral("Monat"))))));
    ui->cmbMwSt->setEditText(satz.prozent(QStringLiteral("MwSt")).textKurz());
    const QString sollHaben = satz.text(QStringLiteral("SollHaben"));
    ui->cmbSollHaben->setCurrentIndex(ui->cmbSollHaben->findText(sollHaben));
    ui->txtDatumBis->setText(Anzeigeformat::datum(satz.datum(QStringLiteral("WertZustelldatum"))));
    journalTextSetzen(kZweck1, satz.text(QStringLiteral("Verwendungszweck1")));
    journalTextSetzen(kZweck2, satz.text(QStringLiteral("Verwendungszweck2")));
    journalTextSetzen(kBemerkungen, satz.text(QStringLiteral("Bemerkungen")));
    // The stored amount is shown with the sign of the row's side, which is read just above.
    journalTextSetzen(kBetrag, Anzeigeformat::betrag(Buchungsjournal::mitVorzeichen(satz.betrag(QStringLiteral("Betrag")), sollHaben)));
    journalTextSetzen(kTanNr, satz.text(QStringLiteral("TanNr")));
    ui->txtRechnungsDatum->setText(Anzeigeformat::datum(satz.datum(QStringLiteral("DatumAnlage"))));
    // Colouring runs last, after the side list has been set from the row.
    betragFaerben();
}

void frmBuchungsjournal::feldVerlassen(QObject* steuerelement)
{
    // The opening balance is reformatted without a side, so its sign stays as typed; the amount
    // takes the sign of the chosen side.
    if (steuerelement == ui->txtDatumVon)
        buchungsdatumVerlassen();
    else if (steuerelement == ui->txtMonatsanfangBestand)
        betragVerlassen(ui->txtMonatsanfangBestand, QString());
    else if (steuerelement == m_txtJournal.at(kBetrag))
        betragVerlassen(qobject_cast<QLineEdit*>(m_txtJournal.at(kBetrag)), ui->cmbSollHaben->currentText());
}

void frmBuchungsjournal::buchungsdatumVerlassen()
{
    const std::optional<QDate> datum = DatumAusEingabe(ui->txtDatumVon->text());
    if (!datum) {
        // An unreadable booking date is cleared rather than kept.
        ui->txtDatumVon->clear();
        return;
    }
    // Every valid leave overwrites the value date with the booking date, so a differing value date
    // must be typed afterwards.
    ui->txtDatumBis->setText(ui->txtDatumVon->text());
    // The month follows the booking date only while the month list is enabled, that is, outside
    // Bearbeiten.
    if (ui->cmbMonat->isEnabled())
        ui->cmbMonat->setCurrentIndex(ui->cmbMonat->findText(MonatsName(static_cast<quint8>(datum->month()))));
}

void frmBuchungsjournal::betragVerlassen(QLineEdit* feld, const QString& sollHaben)
{
    const std::optional<Betrag> betrag = Betrag::ausText(feld->text());
    // Text that cannot be read as an amount is left as typed, and eingabeLesen reports it later.
    if (betrag)
        feld->setText(Anzeigeformat::betrag(Buchungsjournal::mitVorzeichen(*betrag, sollHaben)));
}

void frmBuchungsjournal::sollHabenGewaehlt()
{
    // For example, an amount of 100 turns negative when S is chosen and positive when H is chosen.
    betragVerlassen(qobject_cast<QLineEdit*>(m_txtJournal.at(kBetrag)), ui->cmbSollHaben->currentText());
    betragFaerben();
}

void frmBuchungsjournal::betragFaerben()
{
    const bool soll = ui->cmbSollHaben->currentText() == Buchungsjournal::Soll;
    // Debit shows the amount field red; credit and no side show it white.
    HintergrundSetzen(m_txtJournal.at(kBetrag), soll ? QColor(255, 0, 0) : QColor(Qt::white));
}
