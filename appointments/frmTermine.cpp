/*
 * The form of the appointment book. It collects a Termin from its inputs, checks it, and hands it
 * to Terminbuch to append or change; it deletes through TerminLoeschen. It can also list one
 * month's appointments or send them to a report. Aufruf switches between adding and editing, which
 * opens the user's appointments under a lock as m_satz, and ausfuehren runs the chosen function.
 * aendern, loeschen and datensatzAnzeigen work on the current row of m_satz. A customer number
 * comes from the customer box, or from the search window through a receiver registered under
 * "Termine".
 */
#include "frmTermine.h"
#include "ui_frmTermine.h"

#include "Anzeigeformat.h"
#include "Berichtsaufruf.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Datumseingabe.h"
#include "Formulardienste.h"
#include "Kindfenster.h"
#include "KundeAnzeigen.h"
#include "Laufzeit.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Steuerelemente.h"
#include "Terminpruefung.h"
#include "frmSuchen.h"
#include "modTermine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>


namespace {

// Function names of the function frame; ausfuehren compares the chosen one against them, so they
// must match the lists passed to modusZeigen exactly.
const QString kErstellen = QStringLiteral("Erstellen");
const QString kBearbeiten = QStringLiteral("Bearbeiten");
const QString kHinzufuegen = QStringLiteral("Hinzufügen");
const QString kLoeschen = QStringLiteral("Löschen");
const QString kVorschau = QStringLiteral("Vorschau");
const QString kDrucken = QStringLiteral("Drucken");
// Key under which this form registers with the search window; the destructor removes the
// registration under the same key.
const QString kAufrufer = QStringLiteral("Termine");
const QString kUhrzeit = QStringLiteral("HH:mm");

// Indexes into m_txtTermine, the txtTermine controls; they must match the order of those controls.
constexpr int kGrund = 0;
constexpr int kOrt = 1;
constexpr int kPerson = 2;
constexpr int kTelefon = 3;
constexpr int kTelefax = 4;
constexpr int kMemo = 5;
// Index of the overview tab in SSTab; reports run only from that tab.
constexpr int kReiterUebersicht = 1;

// Shows the entry; a stored value the list does not offer joins it in order.
void auswahlZeigen(QComboBox* liste, const QString& text, const std::function<bool(const QString&, const QString&)>& kleiner)
{
    // An empty text clears the selection instead of selecting an empty entry.
    if (text.isEmpty()) {
        liste->setCurrentIndex(-1);
        return;
    }
    int index = liste->findText(text);
    // Inserts before the first entry that is not less than the text. Example: a stored 09:10 goes
    // between 09:00 and 09:15. For intervals zahlKleiner puts 20 after 15, where text order would
    // put it after 150.
    if (index < 0) {
        index = 0;
        while (index < liste->count() && kleiner(liste->itemText(index), text))
            ++index;
        liste->insertItem(index, text);
    }
    liste->setCurrentIndex(index);
}

bool textKleiner(const QString& a, const QString& b)
{
    return a < b;
}

bool zahlKleiner(const QString& a, const QString& b)
{
    return a.toInt() < b.toInt();
}

QString uhrzeitText(const std::optional<QTime>& zeit)
{
    return zeit ? zeit->toString(kUhrzeit) : QString();
}

std::optional<QTime> gewaehlteUhrzeit(const QComboBox* liste)
{
    if (liste->currentIndex() < 0)
        return std::nullopt;
    // A typed text that does not parse as HH:mm counts as no time.
    const QTime zeit = QTime::fromString(liste->currentText(), kUhrzeit);
    return zeit.isValid() ? std::optional<QTime>(zeit) : std::nullopt;
}

} // namespace

// Order matters: the control arrays are fetched before eingabenVerbinden and eingabenLeeren walk
// them, and the lists are filled before kopfSetzen selects the current user in cmbMitarbeiter.
frmTermine::frmTermine(QWidget* eltern)
    : Buchfenster(eltern)
    , ui(std::make_unique<Ui::frmTermine>())
{
    ui->setupUi(this);
    m_txtTermine = Steuerelementfeld<QWidget>(this, QStringLiteral("txtTermine"));
    m_txtKunde = Steuerelementfeld<QWidget>(this, QStringLiteral("txtKunde"));
    funktionsrahmenVerbinden();
    eingabenVerbinden();
    listenFuellen();
    kopfSetzen();
    // The search window calls back into this form with the chosen customer number; the destructor
    // undoes the registration, so no callback reaches a destroyed form.
    frmSuchen::EmpfaengerSetzen(kAufrufer, [this](const QString& kundenNr) { kundeUebernehmen(kundenNr); });
}

frmTermine::~frmTermine()
{
    frmSuchen::EmpfaengerSetzen(kAufrufer, {});
}

void frmTermine::eingabenVerbinden()
{
    hinweisBeiFokus(ui->cmbKunde);
    for (QWidget* feld : std::as_const(m_txtTermine))
        hinweisBeiFokus(feld);
    hinweisBeiFokus(ui->cmbUhrzeitVon);
    hinweisBeiFokus(ui->cmbUhrzeitBis);
    hinweisBeiFokus(ui->txtDatumVon, false);
    hinweisBeiFokus(ui->txtDatumBis, false);
    DatumseingabeVerbinden(ui->txtDatumVon);
    DatumseingabeVerbinden(ui->txtDatumBis);
    connect(ui->cmdDatumVon, &QPushButton::clicked, this, [this] { HeutigesDatumEintragen(ui->txtDatumVon); });
    connect(ui->cmdDatumBis, &QPushButton::clicked, this, [this] { HeutigesDatumEintragen(ui->txtDatumBis); });
    connect(ui->cmbKunde, &QComboBox::activated, this, &frmTermine::kundeZeigen);
    // Both picking from the list and finishing a typed number refresh the customer's address
    // fields.
    connect(ui->cmbKunde->lineEdit(), &QLineEdit::editingFinished, this, &frmTermine::kundeZeigen);
    connect(ui->cmdSuchen, &QPushButton::clicked, this, [] { Kindfenster<frmSuchen>()->Aufruf(kAufrufer); });
    connect(ui->chkErinnerungAktivieren, &QCheckBox::clicked, this, &frmTermine::erinnerungGeklickt);
    connect(ui->cmdAnzeigen, &QPushButton::clicked, this, &frmTermine::uebersichtAnzeigen);
}

void frmTermine::listenFuellen()
{
    // If the customer list fails, the error is logged and the form still opens with an empty box.
    try {
        KundenAnzeigen(ui->cmbKunde);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Kunden konnten nicht ermittelt werden"), QStringLiteral("Form_Load;Formular=Termine"));
    }
    ui->cmbKunde->setCurrentIndex(-1);
    AnwenderLesen(ui->cmbMitarbeiter);
    // Fills both time lists in quarter hours: 96 entries from 00:00 to 23:45.
    for (int stunde = 0; stunde < 24; ++stunde) {
        for (int minute = 0; minute < 60; minute += 15) {
            const QString zeit = QTime(stunde, minute).toString(kUhrzeit);
            ui->cmbUhrzeitVon->addItem(zeit);
            ui->cmbUhrzeitBis->addItem(zeit);
        }
    }
    for (const int intervall : Terminbuch::Intervalle())
        ui->cmbErinnerung->addItem(QString::number(intervall));
    JahreAnzeigen(ui->cmbJahr);
    MonateAnzeigen(ui->cmbMonat);
    eingabenLeeren();
}

void frmTermine::kopfSetzen()
{
    ui->txtTerminJahr->setText(QString::number(QDate::currentDate().year()));
    ui->txtDatumAnlage->setText(Anzeigeformat::datum(QDate::currentDate()));
    ui->txtAnwender->setText(Laufzeit::AktuellerAnwender);
    ui->txtTerminID->clear();
    // Only an administrator lists another employee's appointments.
    if (!Laufzeit::AdminAngemeldet)
        ui->cmbMitarbeiter->setCurrentIndex(ui->cmbMitarbeiter->findText(Laufzeit::AktuellerAnwender));
    ui->cmbMitarbeiter->setEnabled(Laufzeit::AdminAngemeldet);
}

void frmTermine::Aufruf(const QString& modus)
{
    kopfSetzen();
    ui->SSTab->setCurrentIndex(0);
    // Edit mode opens the user's appointments under the lock named by Terminbuch::Sperrobjekt; if
    // that fails, the function frame is not switched.
    if (modus == kBearbeiten) {
        if (!gesperrtOeffnen(Terminbuch::Sperrobjekt(Laufzeit::AktuellerAnwender),
                             [](Datenbank& db) { return Terminbuch::desAnwenders(db, Laufzeit::AktuellerAnwender); }))
            return;
        modusZeigen(modus, {kBearbeiten, kLoeschen, kVorschau, kDrucken});
    } else {
        entladen();
        eingabenLeeren();
        modusZeigen(modus, {kHinzufuegen, kVorschau, kDrucken});
    }
}

void frmTermine::ausfuehren()
{
    const QString funktion = gewaehlteFunktion();
    if (funktion == kHinzufuegen)
        hinzufuegen();
    else if (funktion == kBearbeiten)
        aendern();
    else if (funktion == kLoeschen)
        loeschen();
    else if (funktion == kVorschau || funktion == kDrucken)
        berichtStarten(funktion == kDrucken);
}

QString frmTermine::termintext(int index) const
{
    return TextLesen(m_txtTermine.at(index)).value_or(QString());
}

std::optional<qint32> frmTermine::kundeLesen()
{
    const QString text = ui->cmbKunde->currentText().trimmed();
    // An empty box is allowed and is stored as customer 0.
    if (text.isEmpty())
        return 0;
    bool zahl = false;
    const qint32 kundenNr = text.toInt(&zahl);
    if (!GueltigOderMelden(zahl && kundenNr > 0, ui->cmbKunde, QStringLiteral("Bitte wählen Sie einen Kunden aus der Liste.")))
        return std::nullopt;
    // The customer of a stored appointment stays even when he is gone.
    const bool gespeichert = hatAktuelleZeile() && m_satz->zahl(QStringLiteral("KundenNr")) == kundenNr;
    if (!GueltigOderMelden(gespeichert || KundeLesen(kundenNr).gefunden, ui->cmbKunde,
                           QStringLiteral("Der Kunde %1 ist nicht vorhanden.").arg(kundenNr)))
        return std::nullopt;
    return kundenNr;
}

std::optional<Termin> frmTermine::eingabeLesen()
{
    // Reason, place, start date and memo are required; a true result means one is missing, and
    // reading stops there.
    if (PflichtfelderPruefen({m_txtTermine.at(kGrund), m_txtTermine.at(kOrt), ui->txtDatumVon, m_txtTermine.at(kMemo)}))
        return std::nullopt;
    const std::optional<QDate> beginn = DatumAusEingabe(ui->txtDatumVon->text());
    const QString endeText = ui->txtDatumBis->text().trimmed();
    // An empty end date is allowed and counts as the start day; only an end that is filled in but
    // cannot be parsed is an error.
    const std::optional<QDate> ende = endeText.isEmpty() ? std::nullopt : DatumAusEingabe(endeText);
    if (!GueltigOderMelden(beginn.has_value(), ui->txtDatumVon, QStringLiteral("Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)."))
        || !GueltigOderMelden(endeText.isEmpty() || ende.has_value(), ui->txtDatumBis,
                              QStringLiteral("Bitte geben Sie ein gültiges Enddatum ein (TT.MM.JJJJ).")))
        return std::nullopt;
    const std::optional<qint32> kundenNr = kundeLesen();
    if (!kundenNr)
        return std::nullopt;
    Termin termin;
    termin.kundenNr = *kundenNr;
    termin.grund = termintext(kGrund);
    termin.ort = termintext(kOrt);
    termin.beginn = *beginn;
    termin.ende = ende;
    termin.zeitBeginn = gewaehlteUhrzeit(ui->cmbUhrzeitVon);
    termin.zeitEnde = gewaehlteUhrzeit(ui->cmbUhrzeitBis);
    termin.erinnerung = ui->chkErinnerungAktivieren->isChecked();
    // The interval is kept only with the reminder on and an entry chosen.
    if (termin.erinnerung && ui->cmbErinnerung->currentIndex() >= 0)
        termin.intervall = ui->cmbErinnerung->currentText().toInt();
    termin.ansprechpartner = termintext(kPerson);
    termin.telefon = termintext(kTelefon);
    termin.telefax = termintext(kTelefax);
    termin.memo = termintext(kMemo);
    // Widerspruch runs last, once everything is read, because it compares both dates and both
    // times.
    if (!GueltigOderMelden(Terminbuch::Widerspruch(termin).isEmpty(), ui->txtDatumBis, Terminbuch::Widerspruch(termin)))
        return std::nullopt;
    return termin;
}

void frmTermine::hinzufuegen()
{
    const std::optional<Termin> termin = eingabeLesen();
    if (!termin)
        return;
    // The entry date comes from the header field and falls back to today when it does not parse.
    const QDate anlage = DatumAusEingabe(ui->txtDatumAnlage->text()).value_or(QDate::currentDate());
    qint32 nummer = 0;
    // On failure nothing was stored and no number used; the inputs stay for another try.
    if (!schreiben(
            [&] {
                // The year and month stored are today's, not those of the appointment's start.
                nummer = Terminbuch::anlegen(*termin, static_cast<qint16>(QDate::currentDate().year()),
                                             static_cast<quint8>(QDate::currentDate().month()), anlage, Laufzeit::AktuellerAnwender);
            },
            QStringLiteral("Fehler beim Anlegen des Termin's."), QStringLiteral("TerminID=") + ui->txtTerminID->text()))
        return;
    // The new number is shown only after a successful write, and it stays after the inputs are
    // cleared because eingabenLeeren does not touch txtTerminID.
    ui->txtTerminID->setText(QString::number(nummer));
    Meldung::zeigen(QStringLiteral("Termin erfolgreich angelegt!!!"), Meldung::Symbol::Information);
    eingabenLeeren();
    ui->cmbKunde->setFocus();
}

bool frmTermine::keinTermin()
{
    return keineZeile(QStringLiteral("Es ist kein Termin vorhanden."));
}

void frmTermine::aendern()
{
    if (keinTermin())
        return;
    const std::optional<Termin> termin = eingabeLesen();
    if (!termin)
        return;
    // Read before schreiben, so the postponement below uses this row's number.
    const qint32 terminID = m_satz->zahl(QStringLiteral("TerminID"));
    if (!schreiben(
            [&] {
                Terminbuch::aendern(*m_satz, *termin, static_cast<quint8>(QDate::currentDate().month()), QDate::currentDate(),
                                    Laufzeit::AktuellerAnwender);
            },
            QStringLiteral("Fehler beim Daten Bearbeiten der Termine."), QStringLiteral("DatenBearbeiten")))
        return;
    // A changed reminder interval postpones the reminder of this appointment only.
    if (termin->intervall)
        TerminZurueckstellen(terminID, QDateTime::currentDateTime().addSecs(*termin->intervall * 60));
    // Shows the row again as read back from the set after the write.
    datensatzAnzeigen();
    Meldung::zeigen(QStringLiteral("Daten erfolgreich geändert!"), Meldung::Symbol::Information);
}

void frmTermine::loeschen()
{
    if (keinTermin())
        return;
    // The question, the deleting step and the clearing step go to zeileLoeschen; the success
    // message below appears only when it reports success.
    const bool geloescht = zeileLoeschen(
        QStringLiteral("Termin wirklich löschen?"),
        [this] { return TerminLoeschen(*m_satz, m_satz->zahl(QStringLiteral("TerminID")), FehlerMelden); },
        [this] {
            eingabenLeeren();
            ui->txtTerminID->clear();
            ui->cmbKunde->setCurrentIndex(-1);
            kundeZeigen();
        });
    if (!geloescht)
        return;
    Meldung::zeigen(QStringLiteral("Der Termin wurde erfolgreich entfernt!"), Meldung::Symbol::Information);
}

std::optional<qint16> frmTermine::jahrLesen()
{
    bool zahl = false;
    const int jahr = ui->cmbJahr->currentText().trimmed().toInt(&zahl);
    // Text that is not a number, or a year outside 1 to 9999, is refused, so the cast to qint16
    // cannot overflow.
    if (!GueltigOderMelden(zahl && jahr >= 1 && jahr <= 9999, ui->cmbJahr, QStringLiteral("Bitte wählen Sie ein gültiges Jahr aus.")))
        return std::nullopt;
    return static_cast<qint16>(jahr);
}

QString frmTermine::gewaehlterMitarbeiter() const
{
    const QString gewaehlt = ui->cmbMitarbeiter->currentText();
    // A user who is not an administrator always gets their own appointments, whatever the box
    // shows; so does an administrator with an empty box.
    return Laufzeit::AdminAngemeldet && !gewaehlt.isEmpty() ? gewaehlt : Laufzeit::AktuellerAnwender;
}

void frmTermine::berichtStarten(bool drucken)
{
    // Reports take the year, month and employee from the overview tab, so they are refused from
    // the input tab.
    if (ui->SSTab->currentIndex() != kReiterUebersicht) {
        Meldung::zeigen(QStringLiteral("Bitte wechseln Sie den Karteireiter und wählen das Jahr, Monat und Mitarbeiter aus!"),
                        Meldung::Symbol::Information);
        return;
    }
    const std::optional<qint16> jahr = jahrLesen();
    if (!jahr)
        return;
    Berichtsauftrag auftrag;
    auftrag.bericht = QStringLiteral("rptTermine");
    auftrag.drucken = drucken;
    auftrag.jahr = *jahr;
    auftrag.monat = static_cast<quint8>(MonatsNummer(ui->cmbMonat->currentText()));
    auftrag.anwender = gewaehlterMitarbeiter();
    BerichtVorschauDrucken(auftrag);
}

void frmTermine::uebersichtAnzeigen()
{
    // The list is cleared first, so an invalid year leaves it empty rather than showing old rows.
    ui->lvTable->clear();
    const std::optional<qint16> jahr = jahrLesen();
    if (!jahr)
        return;
    const QString anwender = gewaehlterMitarbeiter();
    try {
        Datenbank db;
        Recordset termine = Recordset::abfrage(db, QStringLiteral("qryprmTermine"),
                                               {{QStringLiteral("prmJahr"), *jahr},
                                                {QStringLiteral("prmMonat"), MonatsNummer(ui->cmbMonat->currentText())},
                                                {QStringLiteral("prmAnwender"), anwender}});
        // Dates are formatted for display, while times are shown as the stored text.
        for (termine.zumAnfang(); !termine.istEof(); termine.geheZuNaechstem()) {
            const qint32 kundenNr = termine.zahl(QStringLiteral("KundenNr"));
            const auto datum = [&termine](const QString& feld) {
                return termine.istNull(feld) ? QString() : Anzeigeformat::datum(termine.datum(feld));
            };
            auto* eintrag = new QTreeWidgetItem(ui->lvTable);
            eintrag->setText(0, termine.text(QStringLiteral("TerminID")));
            // Customer 0 means none and is shown blank.
            eintrag->setText(1, kundenNr == 0 ? QString() : QString::number(kundenNr));
            eintrag->setText(2, termine.text(QStringLiteral("Grund")));
            eintrag->setText(3, termine.text(QStringLiteral("Memo")));
            eintrag->setText(4, termine.text(QStringLiteral("Ort")));
            eintrag->setText(5, datum(QStringLiteral("DatumBeginn")));
            eintrag->setText(6, datum(QStringLiteral("DatumEnde")));
            eintrag->setText(7, termine.text(QStringLiteral("ZeitBeginn")));
            eintrag->setText(8, termine.text(QStringLiteral("ZeitEnde")));
        }
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anzeigen der Termindaten für den Anwender: ") + anwender,
                             QStringLiteral("DatenBearbeiten"));
    }
}

void frmTermine::eingabenLeeren()
{
    for (QWidget* feld : std::as_const(m_txtTermine))
        TextSetzen(feld, QString());
    ui->txtDatumVon->clear();
    ui->txtDatumBis->clear();
    // The interval list is also disabled, matching the unchecked reminder box.
    ui->cmbErinnerung->setCurrentIndex(-1);
    ui->cmbErinnerung->setEnabled(false);
    ui->cmbUhrzeitVon->setCurrentIndex(-1);
    ui->cmbUhrzeitBis->setCurrentIndex(-1);
    ui->chkErinnerungAktivieren->setChecked(false);
}

void frmTermine::datensatzAnzeigen()
{
    // Without a current row, such as in an empty set, nothing is shown.
    if (!hatAktuelleZeile())
        return;
    try {
        const Recordset& satz = *m_satz;
        const Termin termin = Terminbuch::lesen(satz);
        ui->txtTerminID->setText(satz.text(QStringLiteral("TerminID")));
        ui->txtTerminJahr->setText(satz.text(QStringLiteral("Terminjahr")));
        const QString kunde = termin.kundenNr == 0 ? QString() : QString::number(termin.kundenNr);
        // Selects the matching entry when there is one and sets the edit text in any case, so a
        // customer missing from the list still shows its number.
        ui->cmbKunde->setCurrentIndex(ui->cmbKunde->findText(kunde));
        ui->cmbKunde->setEditText(kunde);
        kundeZeigen();
        TextSetzen(m_txtTermine.at(kGrund), termin.grund);
        TextSetzen(m_txtTermine.at(kOrt), termin.ort);
        ui->txtDatumVon->setText(termin.beginn.isValid() ? Anzeigeformat::datum(termin.beginn) : QString());
        ui->txtDatumBis->setText(termin.ende ? Anzeigeformat::datum(*termin.ende) : QString());
        // auswahlZeigen adds a stored value the list lacks, such as a time off the quarter hour or
        // an interval not in Intervalle.
        auswahlZeigen(ui->cmbUhrzeitVon, uhrzeitText(termin.zeitBeginn), textKleiner);
        auswahlZeigen(ui->cmbUhrzeitBis, uhrzeitText(termin.zeitEnde), textKleiner);
        ui->chkErinnerungAktivieren->setChecked(termin.erinnerung);
        ui->cmbErinnerung->setEnabled(termin.erinnerung);
        auswahlZeigen(ui->cmbErinnerung, termin.intervall ? QString::number(*termin.intervall) : QString(), zahlKleiner);
        TextSetzen(m_txtTermine.at(kPerson), termin.ansprechpartner);
        TextSetzen(m_txtTermine.at(kTelefon), termin.telefon);
        TextSetzen(m_txtTermine.at(kTelefax), termin.telefax);
        TextSetzen(m_txtTermine.at(kMemo), termin.memo);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anzeigen der Termine."), QStringLiteral("DatenAnzeigen"));
    }
}

void frmTermine::kundeZeigen()
{
    bool zahl = false;
    const qint32 kundenNr = ui->cmbKunde->currentText().trimmed().toInt(&zahl);
    // A non-numeric entry gives empty customer details, which clears the address fields.
    const Kundenangaben kunde = zahl ? KundeAnzeigen(kundenNr) : Kundenangaben{};
    const QStringList werte = {kunde.anrede, kunde.name, kunde.vorname, kunde.strasse, kunde.plz, kunde.ort};
    // m_txtKunde must hold at most six controls, one for each value in this order.
    for (int i = 0; i < m_txtKunde.size(); ++i)
        TextSetzen(m_txtKunde.at(i), werte.at(i));
}

void frmTermine::kundeUebernehmen(const QString& kundenNr)
{
    ui->cmbKunde->setCurrentIndex(ui->cmbKunde->findText(kundenNr));
    ui->cmbKunde->setEditText(kundenNr);
    kundeZeigen();
    // Brings the form to the front, since the number came from the search window.
    FensterZeigen(this);
}

void frmTermine::erinnerungGeklickt(bool aktiv)
{
    if (aktiv) {
        ui->cmbErinnerung->setEnabled(true);
        return;
    }
    // Unchecking asks for confirmation only when an interval is chosen; answering No checks the
    // box again and keeps the interval.
    if (ui->cmbErinnerung->currentIndex() >= 0
        && Meldung::zeigen(QStringLiteral("Sind Sie sicher das Sie die Erinnerung deaktivieren möchten?"), Meldung::Symbol::Frage,
                           Meldung::Programmtitel, Meldung::Knoepfe::JaNein, Meldung::Antwort::Nein)
            == Meldung::Antwort::Nein) {
        ui->chkErinnerungAktivieren->setChecked(true);
        return;
    }
    ui->cmbErinnerung->setEnabled(false);
    ui->cmbErinnerung->setCurrentIndex(-1);
}

void frmTermine::feldVerlassen(QObject* steuerelement)
{
    // Leaving the start date copies it into the end date, so one-day appointments need only one
    // entry; this overwrites any end typed before.
    if (steuerelement == ui->txtDatumVon)
        ui->txtDatumBis->setText(ui->txtDatumVon->text());
}
