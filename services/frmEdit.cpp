/*
 * Edits one entry of the caller's selection table in a modal dialog with two frames of boxes, of
 * which Aufruf shows only one. Rahmenfelder maps each frame's quantity, price, discount and
 * description onto indices into the txtEdit boxes. eintragZeigen fills those boxes,
 * eingabenGueltig checks them and eintragSchreiben writes them back. okClick picks the path by
 * which frame is visible: listeUebernehmen changes or adds a list line, while
 * hauptleistungHinzufuegen rewrites entry 0 and sends it to the invoice. m_eintrag and the
 * disabled list tie Aufruf to listeFreigeben, which enables the list again after a change or a
 * cancel.
 */
#include "frmEdit.h"
#include "ui_frmEdit.h"

#include "Auswahltabelle.h"

#include "Anzeigeformat.h"
#include "Formulardienste.h"
#include "Meldung.h"
#include "Steuerelemente.h"

#include <QListWidget>

#include <algorithm>

namespace {

// The boxes of one frame, in the order quantity, price, discount, description.
struct Rahmenfelder {
    // Each field is an index into m_txtEdit, the dialog's numbered txtEdit boxes.
    int menge;
    int preis;
    int rabatt;
    int bezeichnung;
};
constexpr Rahmenfelder kListBox{5, 4, 7, 3};
constexpr Rahmenfelder kKeineTLeistungen{0, 2, 6, 1};

} // namespace

// The customize hint with only a title hint leaves the title bar without a close button, so the
// dialog ends through its buttons or Esc.
frmEdit::frmEdit(Auswahlaufrufer& aufrufer, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::frmEdit>())
    , m_aufrufer(aufrufer)
{
    ui->setupUi(this);
    m_txtEdit = Steuerelementfeld<QLineEdit>(this, QStringLiteral("txtEdit"));
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmEdit::okClick);
    connect(ui->cmdEnde, &QPushButton::clicked, this, &frmEdit::reject);
    felderLeeren();
    // Both frames stay hidden until Aufruf shows one of them, and okClick relies on exactly that
    // one being visible.
    ui->FrameListBox_0->hide();
    ui->FrameListBox_1->hide();
}

frmEdit::~frmEdit() = default;

void frmEdit::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    FormularZentrieren(this);
}

void frmEdit::hideEvent(QHideEvent* ereignis)
{
    // Every way of closing leaves the boxes empty for the next call.
    felderLeeren();
    QDialog::hideEvent(ereignis);
}

void frmEdit::felderLeeren()
{
    for (QLineEdit* feld : std::as_const(m_txtEdit))
        feld->clear();
}

namespace {

void eintragZeigen(const QList<QLineEdit*>& txtEdit, const Rahmenfelder& rahmen, const Auswahleintrag& eintrag,
                   const QString& bezeichnung)
{
    txtEdit.at(rahmen.menge)->setText(Anzeigeformat::menge(eintrag.menge));
    txtEdit.at(rahmen.preis)->setText(Anzeigeformat::betrag(eintrag.preis));
    txtEdit.at(rahmen.rabatt)->setText(eintrag.rabatt.textKurz());
    txtEdit.at(rahmen.bezeichnung)->setText(bezeichnung);
}

// The checks of both frames, box by box in the order of their numbers:
// filled, numbers of their kind, a discount from 0 to 100.
bool eingabenGueltig(const QList<QLineEdit*>& txtEdit, const Rahmenfelder& rahmen)
{
    // The indices are sorted so the boxes are checked in number order; ListBox checks description
    // 3, then price 4, quantity 5 and discount 7.
    QList<int> pflicht{rahmen.bezeichnung, rahmen.preis, rahmen.menge, rahmen.rabatt};
    std::sort(pflicht.begin(), pflicht.end());
    Steuerelementliste pflichtfelder;
    for (const int i : pflicht)
        pflichtfelder << txtEdit.at(i);
    // A true result from a check means a box failed, and checking stops there.
    if (PflichtfelderPruefen(pflichtfelder))
        return false;
    QList<std::pair<int, Zahlenart>> zahlen{
        {rahmen.preis, Zahlenart::Betrag}, {rahmen.menge, Zahlenart::Menge}, {rahmen.rabatt, Zahlenart::Prozent}};
    // The number checks follow box order too: for KeineTLeistungen the order is quantity 0, price
    // 2, discount 6.
    std::sort(zahlen.begin(), zahlen.end());
    QList<Zahlenfeld> zahlenfelder;
    for (const auto& [i, art] : zahlen)
        zahlenfelder << Zahlenfeld{txtEdit.at(i), art};
    if (ZahlenfelderPruefen(zahlenfelder))
        return false;
    return !RabattPruefen(txtEdit.at(rahmen.rabatt));
}

// Writes the checked boxes into the entry.
void eintragSchreiben(const QList<QLineEdit*>& txtEdit, const Rahmenfelder& rahmen, Auswahleintrag& eintrag)
{
    eintrag.text = txtEdit.at(rahmen.bezeichnung)->text();
    // The defaults apply only when parsing fails, which the checks before this have already ruled
    // out.
    eintrag.preis = Betrag::ausText(txtEdit.at(rahmen.preis)->text()).value_or(Betrag());
    eintrag.menge = Menge::ausText(txtEdit.at(rahmen.menge)->text()).value_or(Menge());
    eintrag.rabatt = Prozent::ausText(txtEdit.at(rahmen.rabatt)->text()).value_or(Prozent());
    // Computed last, from the price and discount that were just written.
    eintrag.nettoBerechnen();
}

} // namespace

void frmEdit::Aufruf(const QString& modus)
{
    felderLeeren();
    // Reset here so that, without a valid row, ListBox adds a new line.
    m_eintrag = -1;
    const Auswahltabelle& tabelle = m_aufrufer.Auswahl();
    if (modus == QLatin1String("ListBox")) {
        ui->FrameListBox_1->hide();
        ui->FrameListBox_0->show();
        QListWidget* liste = m_aufrufer.lstAuswahl();
        const int zeile = liste->currentRow();
        // With no current row (-1), or a row beyond the table, the boxes stay empty and OK adds a
        // line.
        if (zeile >= 0 && zeile < tabelle.size()) {
            m_eintrag = zeile;
            eintragZeigen(m_txtEdit, kListBox, tabelle.at(zeile), liste->item(zeile)->text());
            // The list stays disabled while its row is being edited, so the selection cannot move
            // away from m_eintrag; listeFreigeben enables it again.
            liste->setEnabled(false);
        }
    } else if (modus == QLatin1String("KeineTLeistungen")) {
        ui->FrameListBox_0->hide();
        ui->FrameListBox_1->show();
        // The description comes from entry 0's own text, whereas ListBox takes the text of the
        // list line.
        if (!tabelle.isEmpty())
            eintragZeigen(m_txtEdit, kKeineTLeistungen, tabelle.first(), tabelle.first().text);
    } else {
        return;
    }
    // Blocks until the dialog is accepted or rejected.
    exec();
}

void frmEdit::okClick()
{
    // isVisibleTo judges each frame relative to the dialog, not by whether the dialog itself is on
    // screen.
    if (ui->FrameListBox_0->isVisibleTo(this))
        listeUebernehmen();
    else if (ui->FrameListBox_1->isVisibleTo(this))
        hauptleistungHinzufuegen();
}

// "ListBox": the changed entry, or a new ticked line with an entry of its own,
// so that the list and the table always have the same length.
void frmEdit::listeUebernehmen()
{
    if (!eingabenGueltig(m_txtEdit, kListBox))
        return;
    QListWidget* liste = m_aufrufer.lstAuswahl();
    Auswahltabelle& tabelle = m_aufrufer.Auswahl();
    const QString bezeichnung = m_txtEdit.at(kListBox.bezeichnung)->text();
    // Appending to the list and the table together keeps line n and entry n in step.
    if (m_eintrag < 0) {
        auto* zeile = new QListWidgetItem(bezeichnung, liste);
        zeile->setFlags(zeile->flags() | Qt::ItemIsUserCheckable);
        zeile->setCheckState(Qt::Checked);
        Auswahleintrag eintrag;
        eintragSchreiben(m_txtEdit, kListBox, eintrag);
        tabelle.append(eintrag);
    } else {
        liste->item(m_eintrag)->setText(bezeichnung);
        eintragSchreiben(m_txtEdit, kListBox, tabelle[m_eintrag]);
        // Only the change path disabled the list, so only that path enables it again.
        listeFreigeben();
    }
    // The total is recomputed over the ticked entries, and then the details of the current line
    // are refreshed.
    m_aufrufer.BerechneGesamtpreis(QStringLiteral("multi"));
    m_aufrufer.lblCaptionAktualisieren(QStringLiteral("lbl2"));
    m_txtEdit.at(kListBox.preis)->clear();
    accept();
}

// "KeineTLeistungen": entry 0 takes the boxes only once the user confirms.
void frmEdit::hauptleistungHinzufuegen()
{
    if (!eingabenGueltig(m_txtEdit, kKeineTLeistungen))
        return;
    if (Meldung::zeigen(QStringLiteral("Wollen Sie den Vorgang durchführen ?"), Meldung::Symbol::Keins,
                        Meldung::Programmtitel, Meldung::Knoepfe::OkAbbrechen)
        != Meldung::Antwort::Ok)
        return;
    Auswahltabelle& tabelle = m_aufrufer.Auswahl();
    // An empty table gets a default entry so that there is an entry 0 to write into.
    if (tabelle.isEmpty())
        tabelle.append(Auswahleintrag());
    eintragSchreiben(m_txtEdit, kKeineTLeistungen, tabelle.first());
    tabelle.first().ausgewaehlt = true;
    // The argument 1 passes entry 0 alone to the invoice; the dialog closes whether or not that
    // succeeds.
    if (m_aufrufer.RechnungAnlegenBatch(1))
        Meldung::zeigen(QStringLiteral("Die Positionen wurden der Rechnung zugefügt!"), Meldung::Symbol::Information);
    else
        Meldung::zeigen(QStringLiteral("Das Hinzufügen ist leider gescheitert!"), Meldung::Symbol::Fehler);
    accept();
}

void frmEdit::listeFreigeben()
{
    // Enables the list only if Aufruf disabled it, then clears m_eintrag so that a second call
    // does nothing.
    if (m_eintrag >= 0)
        m_aufrufer.lstAuswahl()->setEnabled(true);
    m_eintrag = -1;
}

void frmEdit::reject()
{
    // Esc and closing the window also end up here.
    listeFreigeben();
    felderLeeren();
    QDialog::reject();
}
