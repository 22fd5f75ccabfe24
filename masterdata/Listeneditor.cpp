/*
 * Builds a generic list editor from a Konfiguration: one labelled box per Feld in a grid, the
 * first always the ID. Aufruf opens the table once, shows a row and offers Hinzufügen, Bearbeiten
 * and Löschen by mode, and ausfuehren dispatches the chosen function. Adding and changing first
 * check mandatory boxes, number boxes and optional duplicates, then write through speichern, which
 * cancels the set's pending change and reports through fehlerBehandeln on a data error. m_felder
 * holds the boxes in the order of konfiguration.felder, so a box's index is also its Feld's index
 * everywhere.
 */
#include "Listeneditor.h"
#include "ui_Listeneditor.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Nummernkreise.h"
#include "Recordset.h"
#include "Speicherformat.h"
#include "Steuerelemente.h"
#include "Transaktion.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace {

const QString kHinzufuegen = QStringLiteral("Hinzufügen");
const QString kBearbeiten = QStringLiteral("Bearbeiten");
const QString kLoeschen = QStringLiteral("Löschen");
const QString kErstellen = QStringLiteral("Erstellen");

// Numbers are shown and typed in the German form ("2,5"); a list entry by its text.
QString anzeigetext(const QVariant& wert, const Listeneditor::Feld& feld)
{
    // A choice field stores the index into auswahl: value 2 shows the third text, an index outside
    // the list shows empty text, and null shows nothing.
    if (!feld.auswahl.isEmpty())
        return wert.isNull() ? QString() : feld.auswahl.value(wert.toInt());
    // Percent values are formatted by Speicherformat for their column; any other value shows
    // QVariant's own text.
    if (feld.zahl == Listeneditor::Zahl::Prozent && !wert.isNull())
        return Speicherformat::zuProzent(wert, feld.spalte).textKurz();
    return wert.toString();
}

std::optional<QVariant> zahlAusText(const QString& text, Listeneditor::Zahl art)
{
    if (art == Listeneditor::Zahl::Prozent) {
        const std::optional<Prozent> satz = Prozent::ausText(text);
        // nullopt marks text that is no valid number, which zahlGueltig turns into false.
        return satz ? std::optional<QVariant>(QVariant::fromValue(*satz)) : std::nullopt;
    }
    const Zahleneingabe::Ergebnis zahl = Zahleneingabe::lesen(text, 0);
    // Other numbers are read by Zahleneingabe and stored as its einheiten.
    return zahl.ok() ? std::optional<QVariant>(zahl.einheiten) : std::nullopt;
}

QWidget* feldAnlegen(const Listeneditor::Feld& feld, QWidget* rahmen)
{
    if (!feld.auswahl.isEmpty()) {
        auto* liste = new QComboBox(rahmen);
        liste->addItems(feld.auswahl);
        // Nothing is selected at first, so an empty choice differs from the first entry.
        liste->setCurrentIndex(-1);
        return liste;
    }
    if (feld.mehrzeilig) {
        auto* text = new QPlainTextEdit(rahmen);
        // Tab moves on instead of inserting a tab character, keeping the tab order usable.
        text->setTabChangesFocus(true);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Four lines plus 12 pixels: with a line spacing of 15 the box is 72 pixels high.
        text->setFixedHeight(text->fontMetrics().lineSpacing() * 4 + 12);
        return text;
    }
    auto* zeile = new QLineEdit(rahmen);
    if (feld.rechtsbuendig)
        zeile->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return zeile;
}

} // namespace

Listeneditor::Listeneditor(Konfiguration konfiguration, QWidget* eltern)
    : Stammdatenfenster(eltern)
    , ui(std::make_unique<Ui::Listeneditor>())
    , m_konfiguration(std::move(konfiguration))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frm") + m_konfiguration.formular);
    setWindowTitle(m_konfiguration.titel);
    felderAnlegen();
    funktionsrahmenVerbinden();
    m_cmdAusfuehren->setEnabled(m_konfiguration.ausfuehrenAktiv);
}

Listeneditor::~Listeneditor() = default;

void Listeneditor::felderAnlegen()
{
    // Drops the first three characters of the box prefix: txtWert gives lblWert, and labels are
    // named lblWert_0, lblWert_1 and so on.
    const QString beschriftungen = QStringLiteral("lbl") + m_konfiguration.praefix.mid(3);
    QList<QWidget*> reihenfolge;
    for (int nummer = 0; nummer < m_konfiguration.felder.size(); ++nummer) {
        const Feld& feld = m_konfiguration.felder.at(nummer);
        auto* beschriftung = new QLabel(feld.beschriftung, ui->fraDaten);
        beschriftung->setObjectName(QStringLiteral("%1_%2").arg(beschriftungen).arg(nummer));
        QWidget* box = feldAnlegen(feld, ui->fraDaten);
        box->setObjectName(QStringLiteral("%1_%2").arg(m_konfiguration.praefix).arg(nummer));
        box->setToolTip(feld.tooltip);
        box->setMinimumWidth(260);
        beschriftung->setBuddy(box);
        // A multi-line box's label sits at its top line instead of its middle.
        ui->layDaten->addWidget(beschriftung, nummer, 0, feld.mehrzeilig ? Qt::AlignTop : Qt::Alignment());
        ui->layDaten->addWidget(box, nummer, 1);
        hinweisBeiFokus(box);
        // Appended in Feld order, which keeps the index of m_felder equal to that of felder.
        m_felder << box;
        reihenfolge << box;
    }

    // The ID box: grey, centred, and only enabled where the program overwrites
    // it anyway; typing starts in the first value box, not there.
    auto* id = qobject_cast<QLineEdit*>(m_felder.at(0));
    // The first Feld must give a single-line box; for a choice or multi-line box the cast yields
    // null.
    id->setAlignment(Qt::AlignCenter);
    id->setEnabled(m_konfiguration.idAktiv);
    // Reached by clicking only, never by Tab.
    id->setFocusPolicy(Qt::ClickFocus);
    HintergrundSetzen(id, palette().color(QPalette::Button));
    // Taken out of the tab chain, so Tab starts at the first value box.
    reihenfolge.removeFirst();

    // The boxes come first in the tab order, then the function frame.
    reihenfolge << ui->cmbFunktion << ui->cmdAusfuehren << ui->cmdNav_0 << ui->cmdNav_1 << ui->cmdNav_2 << ui->cmdNav_3;
    // Links each widget to the next, from the first value box to the last navigation button.
    for (int i = 1; i < reihenfolge.size(); ++i)
        setTabOrder(reihenfolge.at(i - 1), reihenfolge.at(i));
}

void Listeneditor::Aufruf(const QString& modus)
{
    // Captured before laden, because a first load already shows the first row and must not show it
    // twice.
    const bool schonGeladen = geladen();
    if (!schonGeladen)
        laden();

    const bool erstellen = modus == kErstellen;
    const bool bearbeiten = modus == kBearbeiten;
    NavigationAnzeigen(this, bearbeiten);
    if (erstellen) {
        // An empty list clears every box for the new entry.
        felderLeeren({});
    } else if (bearbeiten && schonGeladen && hatAktuelleZeile()) {
        // Back from "Erstellen": the row that was current before.
        datensatzAnzeigen();
    }

    QStringList funktionen;
    if (erstellen)
        funktionen << kHinzufuegen;
    if (bearbeiten) {
        funktionen << kBearbeiten;
        // Löschen is offered only while editing and only when the configuration allows it.
        if (m_konfiguration.loeschen != Loeschen::Nein)
            funktionen << kLoeschen;
    }
    funktionenSetzen(funktionen);
    FensterZeigen(this);
}

void Listeneditor::laden()
{
    try {
        m_db = std::make_unique<Datenbank>();
        m_satz = std::make_unique<Recordset>(Recordset::tabelle(*m_db, m_konfiguration.tabelle));
    } catch (const DatenFehler& fehler) {
        m_satz.reset();
        m_db.reset();
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen der Tabelle %1.").arg(m_konfiguration.tabelle),
                             QStringLiteral("Form_Load;Formular=") + m_konfiguration.formular);
        FehlerMelden(fehler);
        return;
    }
    // Reached only when the table opened.
    ersteZeileAnzeigen();
}

void Listeneditor::ersteZeileAnzeigen()
{
    // An empty table leaves all boxes empty and says so as an error.
    if (m_satz->istLeer()) {
        felderLeeren({});
        Meldung::zeigen(m_konfiguration.leereTabelleMeldung, Meldung::Symbol::Fehler);
        return;
    }
    datensatzAnzeigen();
}

void Listeneditor::datensatzAnzeigen()
{
    if (!hatAktuelleZeile())
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz);
    // Indexes felder with the box number, relying on both lists having the same length.
    for (int nummer = 0; nummer < m_felder.size(); ++nummer) {
        const Feld& feld = m_konfiguration.felder.at(nummer);
        TextSetzen(m_felder.at(nummer), anzeigetext(m_satz->feld(feld.spalte), feld));
    }
}

void Listeneditor::felderLeeren(const QList<int>& nummern)
{
    for (int nummer = 0; nummer < m_felder.size(); ++nummer) {
        // An empty list clears every box; otherwise only the listed numbers, so {2, 3} clears the
        // third and fourth.
        if (nummern.isEmpty() || nummern.contains(nummer))
            TextSetzen(m_felder.at(nummer), QString());
    }
}

QString Listeneditor::feldtext(int nummer) const
{
    // Text that cannot be read counts as empty.
    return TextLesen(m_felder.at(nummer)).value_or(QString());
}

QStringList Listeneditor::feldtexte() const
{
    QStringList texte;
    for (int nummer = 0; nummer < m_felder.size(); ++nummer)
        texte << feldtext(nummer);
    return texte;
}

bool Listeneditor::zahlGueltig(int nummer) const
{
    return zahlAusText(feldtext(nummer), m_konfiguration.felder.at(nummer).zahl).has_value();
}

void Listeneditor::zahlZurueckweisen(int nummer)
{
    Meldung::zeigen(QStringLiteral("Es sind nur nummerische Werte erlaubt!"), m_konfiguration.zahlSymbol);
    QWidget* feld = m_felder.at(nummer);
    TextSetzen(feld, QString());
    // Taking the focus back makes the other box lose it; that is no leaving to check.
    const QScopedValueRollback korrektur(m_korrektur, true);
    feld->setFocus();
}

void Listeneditor::feldVerlassen(QObject* steuerelement)
{
    const int verlassen = m_felder.indexOf(steuerelement);
    // Ignores controls that are not boxes of this screen and the leaving caused by
    // zahlZurueckweisen.
    if (m_korrektur || verlassen < 0)
        return;
    for (int nummer = 0; nummer < m_felder.size(); ++nummer) {
        if (m_konfiguration.felder.at(nummer).zahl == Zahl::Keine)
            continue;
        // With EigenesFeld only the box just left is checked; otherwise leaving any box checks
        // every number box.
        if (m_konfiguration.zahlpruefung == Zahlpruefung::EigenesFeld && nummer != verlassen)
            continue;
        if (!zahlGueltig(nummer)) {
            zahlZurueckweisen(nummer);
            // Stops at the first rejection, because it has moved the focus to that box.
            return;
        }
    }
}

// Before storing: a number box may be empty (then its empty value is stored)
// but never hold anything else than a number. The function button runs by its
// accelerator without the box losing the focus, so this is checked here too.
bool Listeneditor::zahlenPruefen()
{
    for (int nummer = 0; nummer < m_felder.size(); ++nummer) {
        // Unlike the check on leaving, empty number boxes are skipped here.
        if (m_konfiguration.felder.at(nummer).zahl == Zahl::Keine || feldtext(nummer).trimmed().isEmpty())
            continue;
        if (!zahlGueltig(nummer)) {
            zahlZurueckweisen(nummer);
            return false;
        }
    }
    return true;
}

QVariant Listeneditor::speicherwert(int nummer) const
{
    const Feld& feld = m_konfiguration.felder.at(nummer);
    const QString text = feldtext(nummer);
    // An empty box stores the Feld's leerwert when one is set; otherwise the cases below decide.
    if (text.trimmed().isEmpty() && !feld.leerwert.isNull())
        return feld.leerwert;
    if (!feld.auswahl.isEmpty())
        return feld.auswahl.contains(text) ? QVariant(feld.auswahl.indexOf(text)) : feld.leerwert;
    if (feld.zahl != Zahl::Keine && !text.trimmed().isEmpty())
        return zahlAusText(text, feld.zahl).value_or(QVariant());
    // All remaining text goes through Speichertext, empty number boxes without leerwert included.
    return Speichertext(text);
}

QVariant Listeneditor::jetzt() const
{
    // Datumsart::Jetzt stores date and time; any other setting stores only the date.
    if (m_konfiguration.datumsart == Datumsart::Jetzt)
        return QDateTime::currentDateTime();
    return QDate::currentDate();
}

QList<QWidget*> Listeneditor::pflichtfelder() const
{
    QList<QWidget*> felder;
    for (int nummer = 0; nummer < m_felder.size(); ++nummer) {
        if (m_konfiguration.felder.at(nummer).pflicht)
            felder << m_felder.at(nummer);
    }
    return felder;
}

void Listeneditor::ausfuehren()
{
    // Nothing runs before the table opened.
    if (!m_satz)
        return;
    const QString funktion = gewaehlteFunktion();
    if (funktion == kHinzufuegen)
        hinzufuegen();
    else if (funktion == kBearbeiten)
        bearbeiten();
    else if (funktion == kLoeschen)
        loeschen();
}

bool Listeneditor::zeileVorhanden()
{
    // Tells an empty table from a set that only lost its current row.
    if (hatAktuelleZeile())
        return true;
    if (m_satz->istLeer())
        Meldung::zeigen(m_konfiguration.leereTabelleMeldung, Meldung::Symbol::Fehler);
    else
        Meldung::zeigen(QStringLiteral("Dieser Datensatz wurde bereits gelöscht!"), Meldung::Symbol::Information);
    return false;
}

bool Listeneditor::dubletteGefunden(const QString& meldung)
{
    const Dublettenpruefung& pruefung = *m_konfiguration.dubletten;
    // Defaults to box 1, the first value box, unless a later Feld's column equals vergleichsspalte
    // ignoring case; with several matches the last wins.
    int nummer = 1;
    for (int i = 1; i < m_konfiguration.felder.size(); ++i) {
        if (m_konfiguration.felder.at(i).spalte.compare(pruefung.vergleichsspalte, Qt::CaseInsensitive) == 0)
            nummer = i;
    }
    try {
        // False only when the check ran and found nothing; a found row or a failed check both
        // answer true and stop the write.
        if (!DatensatzVorhanden(m_konfiguration.tabelle, pruefung.spalten, pruefung.vergleichsspalte, feldtext(nummer)))
            return false;
        Meldung::zeigen(meldung, Meldung::Symbol::Information);
    } catch (const DatenFehler& fehler) {
        fehlerBehandeln(fehler, QStringLiteral("Fehler beim Prüfen auf einen vorhandenen Datensatz."));
    }
    return true;
}

void Listeneditor::hinzufuegen()
{
    // Stops when PflichtfelderPruefen returns true or a number box holds no number; the checks run
    // in that order and stop at the first.
    if (PflichtfelderPruefen(pflichtfelder()) || !zahlenPruefen())
        return;
    if (m_konfiguration.dubletten && dubletteGefunden(m_konfiguration.dubletten->meldung))
        return;

    const bool gespeichert = speichern(
        [this] {
            const QString schluesselspalte = m_konfiguration.felder.at(0).spalte;
            std::optional<Transaktion> transaktion;
            QVariant schluessel;
            // Nummernkreis keys come from NaechsteNummer; any other key is one above the current
            // maximum, 1 for an empty table and 42 after 41.
            if (m_konfiguration.schluessel == Schluessel::Nummernkreis) {
                schluessel = NaechsteNummer(m_konfiguration.nummernkreis, 1);
            } else {
                // Read and written under one lock, so two workstations never take the same key.
                transaktion.emplace(*m_db);
                schluessel = m_db->wert(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2")
                                            .arg(Bezeichner(schluesselspalte), Bezeichner(m_konfiguration.tabelle)));
            }
            // Shows the new key in the ID box before the row is written.
            if (m_konfiguration.schluesselAnzeigen)
                TextSetzen(m_felder.at(0), schluessel.toString());
            m_satz->hinzufuegen();
            m_satz->setze(schluesselspalte, schluessel);
            // Box 0 is skipped because the key was set above.
            for (int nummer = 1; nummer < m_felder.size(); ++nummer)
                m_satz->setze(m_konfiguration.felder.at(nummer).spalte, speicherwert(nummer));
            m_satz->setze(QStringLiteral("DatumAnlage"), jetzt());
            m_satz->setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
            m_satz->aktualisieren();
            // Committed only after aktualisieren; on a throw bestaetigen is not called and
            // speichern cancels the pending row.
            if (transaktion)
                transaktion->bestaetigen();
        },
        QStringLiteral("Fehler beim Hinzufügen eines Datensatzes."));
    if (!gespeichert)
        return;
    if (!m_konfiguration.erfolgsmeldung.isEmpty())
        Meldung::zeigen(m_konfiguration.erfolgsmeldung, Meldung::Symbol::Information);
    // Only the listed boxes are cleared, so other values stay for the next entry.
    if (!m_konfiguration.nachHinzufuegenLeeren.isEmpty())
        felderLeeren(m_konfiguration.nachHinzufuegenLeeren);
}

void Listeneditor::bearbeiten()
{
    // Changing also needs a current row, checked after the inputs.
    if (PflichtfelderPruefen(pflichtfelder()) || !zahlenPruefen() || !zeileVorhanden())
        return;
    // Changes are checked for duplicates only when a message for that case is configured.
    if (m_konfiguration.dubletten && !m_konfiguration.dubletten->aenderungsmeldung.isEmpty()
        && dubletteGefunden(m_konfiguration.dubletten->aenderungsmeldung))
        return;

    const bool gespeichert = speichern(
        [this] {
            m_satz->bearbeiten();
            // Box 0 is skipped, so the key of an existing row never changes.
            for (int nummer = 1; nummer < m_felder.size(); ++nummer)
                m_satz->setze(m_konfiguration.felder.at(nummer).spalte, speicherwert(nummer));
            m_satz->setze(QStringLiteral("DatumAenderung"), jetzt());
            // Stamps the user in the configured column; any other setting stamps none.
            if (m_konfiguration.benutzerBeimAendern == Benutzerfeld::Anwender)
                m_satz->setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
            else if (m_konfiguration.benutzerBeimAendern == Benutzerfeld::Aenderungsanwender)
                m_satz->setze(QStringLiteral("Aenderungsanwender"), Laufzeit::AktuellerAnwender);
            m_satz->aktualisieren();
        },
        QStringLiteral("Fehler beim Ändern eines Datensatzes."));
    if (gespeichert)
        Meldung::zeigen(QStringLiteral("Daten erfolgreich geändert!"), Meldung::Symbol::Information);
}

void Listeneditor::loeschen()
{
    if (!zeileVorhanden())
        return;
    // Only Loeschen::MitFrage asks; the question is built from the current box texts, and No is
    // the default.
    if (m_konfiguration.loeschen == Loeschen::MitFrage
        && Meldung::zeigen(m_konfiguration.loeschfrage(feldtexte()), Meldung::Symbol::Frage, Meldung::Programmtitel,
                           Meldung::Knoepfe::JaNein, Meldung::Antwort::Nein)
            != Meldung::Antwort::Ja)
        return;

    try {
        m_satz->loeschen();
    } catch (const DatenFehler& fehler) {
        // A delete refused because other rows refer to this one is logged and gets the screen's
        // own message, when one is configured, instead of the generic report.
        if (fehler.nummer() == Fehlernummer::VerknuepfteDatensaetze && !m_konfiguration.verwendetMeldung.isEmpty()) {
            FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Löschen eines Datensatzes."),
                                 QStringLiteral("cmdAusfuehren_Click;Formular=") + m_konfiguration.formular);
            Meldung::zeigen(m_konfiguration.verwendetMeldung, Meldung::Symbol::Fehler);
            return;
        }
        fehlerBehandeln(fehler, QStringLiteral("Fehler beim Löschen eines Datensatzes."));
        return;
    }
    if (!m_konfiguration.loeschmeldung.isEmpty())
        Meldung::zeigen(m_konfiguration.loeschmeldung, Meldung::Symbol::Information);
    if (m_konfiguration.nachLoeschenLeeren)
        felderLeeren({});
}

bool Listeneditor::speichern(const std::function<void()>& schreiben, const QString& beschreibung)
{
    try {
        schreiben();
        return true;
    } catch (const DatenFehler& fehler) {
        // Cancels the add or edit left open on the set, so a half-filled row is not carried into
        // the next function.
        m_satz->abbrechen();
        fehlerBehandeln(fehler, beschreibung);
        return false;
    }
}

void Listeneditor::fehlerBehandeln(const DatenFehler& fehler, const QString& beschreibung)
{
    FehlerProtokollieren(fehler, beschreibung, QStringLiteral("cmdAusfuehren_Click;Formular=") + m_konfiguration.formular);
    // A change refused because of another user's is never silent.
    if (!m_konfiguration.fehlerStillProtokollieren || fehler.nummer() == Fehlernummer::DatensatzGeaendert)
        FehlerMelden(fehler);
}
