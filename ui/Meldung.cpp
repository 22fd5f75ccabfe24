/*
 * Routes every message box and every file, folder and printer dialog either to Qt's real dialogs
 * or, while a Beantworter is registered, to that object instead, which records each request as an
 * Eintrag and answers it from queues filled beforehand. The registered Beantworter is a single
 * function-local pointer that the constructor sets and the destructor clears. Small mapping
 * functions turn the program's Symbol, Knoepfe and Antwort values into QMessageBox icons and
 * buttons and back. Non-waiting boxes stay in the Beantworter's list until offeneSchliessen runs
 * their close callbacks.
 */
#include "Meldung.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace Meldung {

namespace {

// Returned by reference so that the Beantworter constructor and destructor can assign to the one
// static pointer; null means real dialogs are shown.
Beantworter*& aktiverBeantworter()
{
    static Beantworter* beantworter = nullptr;
    return beantworter;
}

QMessageBox::Icon symbolFuer(Symbol symbol)
{
    switch (symbol) {
    case Symbol::Information: return QMessageBox::Information;
    case Symbol::Frage: return QMessageBox::Question;
    case Symbol::Warnung: return QMessageBox::Warning;
    case Symbol::Fehler: return QMessageBox::Critical;
    case Symbol::Keins: break;
    }
    return QMessageBox::NoIcon;
}

// The order of this list sets the default button of the four-argument zeigen, which takes the
// first entry, so JaNeinAbbrechen defaults to Ja.
QList<Antwort> antwortenFuer(Knoepfe knoepfe)
{
    switch (knoepfe) {
    case Knoepfe::Ok: return {Antwort::Ok};
    case Knoepfe::OkAbbrechen: return {Antwort::Ok, Antwort::Abbrechen};
    case Knoepfe::JaNein: return {Antwort::Ja, Antwort::Nein};
    case Knoepfe::JaNeinAbbrechen: return {Antwort::Ja, Antwort::Nein, Antwort::Abbrechen};
    }
    return {Antwort::Ok};
}

QMessageBox::StandardButton knopfFuer(Antwort antwort)
{
    switch (antwort) {
    case Antwort::Ok: return QMessageBox::Ok;
    case Antwort::Abbrechen: return QMessageBox::Cancel;
    case Antwort::Ja: return QMessageBox::Yes;
    case Antwort::Nein: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Yes, No and Cancel map back to their answers; Ok and any other button code become Antwort::Ok.
Antwort antwortFuer(int knopf)
{
    switch (knopf) {
    case QMessageBox::Yes: return Antwort::Ja;
    case QMessageBox::No: return Antwort::Nein;
    case QMessageBox::Cancel: return Antwort::Abbrechen;
    default: return Antwort::Ok;
    }
}

} // namespace

Antwort zeigen(const QString& text, Symbol symbol, const QString& titel, Knoepfe knoepfe)
{
    return zeigen(text, symbol, titel, knoepfe, antwortenFuer(knoepfe).first());
}

Antwort zeigen(const QString& text, Symbol symbol, const QString& titel, Knoepfe knoepfe, Antwort vorgabe)
{
    const QList<Antwort> antworten = antwortenFuer(knoepfe);
    // A default the box has no button for falls back to the first button, e.g. Knoepfe::Ok with
    // vorgabe Nein becomes Ok, so without a queued answer the Beantworter also returns a button
    // the box really has.
    if (!antworten.contains(vorgabe))
        vorgabe = antworten.first();
    const Eintrag eintrag{Eintrag::Art::Nachricht, titel, text, symbol, knoepfe, vorgabe};
    // The Eintrag is recorded and answered without showing anything.
    if (Beantworter* beantworter = aktiverBeantworter())
        return beantworter->naechsteAntwort(eintrag);

    QMessageBox box(symbolFuer(symbol), titel, text);
    for (const Antwort antwort : antworten)
        box.addButton(knopfFuer(antwort));
    box.setDefaultButton(knopfFuer(vorgabe));
    return antwortFuer(box.exec());
}

void zeigenOhneWarten(const QString& text, Symbol symbol, const QString& titel, std::function<void()> geschlossen,
                      QWidget* eltern)
{
    const Eintrag eintrag{Eintrag::Art::Nachricht, titel, text, symbol, Knoepfe::Ok, Antwort::Ok};
    if (Beantworter* beantworter = aktiverBeantworter()) {
        beantworter->offenHalten(eintrag, std::move(geschlossen));
        return;
    }
    // Allocated on the heap because this function returns while the box is still open;
    // WA_DeleteOnClose frees it once the user closes it, and WA_ShowWithoutActivating leaves the
    // keyboard focus where it was.
    auto* box = new QMessageBox(symbolFuer(symbol), titel, text, QMessageBox::Ok, eltern);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowModality(Qt::NonModal);
    // The callback is moved into the lambda, and the box is the connection's context, so both go
    // away together when the box is deleted.
    QObject::connect(box, &QMessageBox::finished, box, [geschlossen = std::move(geschlossen)] {
        if (geschlossen)
            geschlossen();
    });
    box->show();
}

QString ordnerWaehlen(QWidget* eltern, const QString& titel, const QString& startordner)
{
    if (Beantworter* beantworter = aktiverBeantworter())
        return beantworter->naechsterPfad({Eintrag::Art::Ordner, titel, startordner, Symbol::Keins, Knoepfe::Ok});
    return QFileDialog::getExistingDirectory(eltern, titel, startordner);
}

QString dateiOeffnen(QWidget* eltern, const QString& titel, const QString& filter, const QString& startordner)
{
    if (Beantworter* beantworter = aktiverBeantworter())
        return beantworter->naechsterPfad({Eintrag::Art::Datei, titel, filter, Symbol::Keins, Knoepfe::Ok});
    return QFileDialog::getOpenFileName(eltern, titel, startordner, filter);
}

QString dateiSpeichern(QWidget* eltern, const QString& titel, const QString& filter, const QString& vorschlag)
{
    if (Beantworter* beantworter = aktiverBeantworter()) {
        Eintrag eintrag{Eintrag::Art::Speichern, titel, filter, Symbol::Keins, Knoepfe::Ok};
        eintrag.vorschlag = vorschlag;
        return beantworter->naechsterPfad(eintrag);
    }
    // Qt's own overwrite question is switched off; callers ask through ersetzenErlaubt.
    return QFileDialog::getSaveFileName(eltern, titel, vorschlag, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

bool ersetzenErlaubt(const QString& pfad)
{
    // Asks only when the file exists; the default No means that Enter, or a Beantworter with no
    // queued answer, does not replace the file.
    return !QFileInfo::exists(pfad)
           || zeigen(QStringLiteral("Die Datei \"%1\" ist bereits vorhanden.\r\nMöchten Sie sie ersetzen?")
                         .arg(QFileInfo(pfad).fileName()),
                     Symbol::Frage, Programmtitel, Knoepfe::JaNein, Antwort::Nein)
                  == Antwort::Ja;
}

QString druckerEinrichten(QWidget* eltern)
{
    if (Beantworter* beantworter = aktiverBeantworter())
        return beantworter->naechsterPfad({Eintrag::Art::Drucker, {}, {}, Symbol::Keins, Knoepfe::Ok});
    QPrinter drucker;
    QPrintDialog dialog(&drucker, eltern);
    // Clears all optional print dialog options, leaving the choice of printer.
    dialog.setOptions({});
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return drucker.printerName();
}

Beantworter::Beantworter()
{
    // A newer Beantworter replaces any older one as the active one.
    aktiverBeantworter() = this;
}

Beantworter::~Beantworter()
{
    // Destroying an older Beantworter while a newer one is active leaves the newer one registered.
    if (aktiverBeantworter() == this)
        aktiverBeantworter() = nullptr;
}

void Beantworter::antworte(Antwort antwort)
{
    m_antworten.append(antwort);
}

void Beantworter::waehle(const QString& pfad)
{
    m_pfade.append(pfad);
}

QStringList Beantworter::texte() const
{
    QStringList ergebnis;
    for (const Eintrag& eintrag : m_eintraege)
        ergebnis << eintrag.text;
    return ergebnis;
}

Antwort Beantworter::naechsteAntwort(const Eintrag& eintrag)
{
    m_eintraege.append(eintrag);
    // Queued answers are taken in order and are not checked against the box's buttons.
    if (!m_antworten.isEmpty())
        return m_antworten.takeFirst();
    return eintrag.vorgabe;
}

void Beantworter::offenHalten(const Eintrag& eintrag, std::function<void()> geschlossen)
{
    m_eintraege.append(eintrag);
    m_offen.append(std::move(geschlossen));
}

void Beantworter::offeneSchliessen()
{
    while (!m_offen.isEmpty()) {
        // Each callback is removed before it runs, and the loop rechecks the list, so a box opened
        // by a callback is closed in the same call.
        const std::function<void()> geschlossen = m_offen.takeFirst();
        if (geschlossen)
            geschlossen();
    }
}

QString Beantworter::naechsterPfad(const Eintrag& eintrag)
{
    m_eintraege.append(eintrag);
    // An empty queue gives an empty text, which callers treat as a cancelled dialog.
    return m_pfade.isEmpty() ? QString() : m_pfade.takeFirst();
}

} // namespace Meldung
