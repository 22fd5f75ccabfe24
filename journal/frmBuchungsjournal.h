#pragma once

#include "Buchungsjournal.h"
#include "Buchfenster.h"

#include <QString>

#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class frmBuchungsjournal;
}

// The booking journal of incoming invoices. "Erstellen" books new entries;
// "Bearbeiten" browses, changes and deletes all entries and holds the journal
// for this program while it is open. "Erstellen" also takes in received
// e-invoices (chosen or dropped onto the window); "Bearbeiten" shows the
// archived e-invoice of an entry.
class frmBuchungsjournal : public Buchfenster
{
    Q_OBJECT

public:
    explicit frmBuchungsjournal(QWidget* eltern = nullptr);
    ~frmBuchungsjournal() override;

    void Aufruf(const QString& modus);

protected:
    void dragEnterEvent(QDragEnterEvent* ereignis) override;
    void dropEvent(QDropEvent* ereignis) override;
    void datensatzAnzeigen() override;
    void ausfuehren() override;
    void feldVerlassen(QObject* steuerelement) override;
    void eingabenLeeren() override;

private:
    void erstellenVorbereiten();
    void listenFuellen();
    void eingabenVerbinden();

    void buchen();
    void aendern();
    void loeschen();
    void stornieren();
    void drucken(bool drucken);
    void erechnungEinlesen();
    void erechnungOeffnen(const QString& pfad);
    void belegAnzeigen();

    // The typed entry, checked; nullopt after a message when something is missing or wrong.
    std::optional<Buchung> eingabeLesen(const QList<QWidget*>& pflichtfelder);
    bool keineBuchung();
    // The procedure name a failed write of the shown entry is logged with.
    QString rechnungsNrProtokoll() const;
    void journalLeeren();  // txtJournal(1) to (6); the Tan-Nr. back to "0"
    QString journalText(int index) const;
    void journalTextSetzen(int index, const QString& text);

    void buchungsdatumVerlassen();
    void betragVerlassen(QLineEdit* feld, const QString& sollHaben);
    void sollHabenGewaehlt();
    void betragFaerben();

    std::unique_ptr<Ui::frmBuchungsjournal> ui;
    QList<QWidget*> m_txtJournal;
    bool m_einlesenErlaubt = false;
};
