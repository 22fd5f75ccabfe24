#pragma once

#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

class Datenbank;
class DatenFehler;
class QAbstractButton;
class QComboBox;
class QPushButton;
class Recordset;

// What the master-data screens share: one connection and one result set while
// loaded, the frame "Funktion" (cmbFunktion, cmdAusfuehren, cmdNav_0 to
// cmdNav_3), hints in the status bar while an input has the focus, centring
// when first shown and unloading when closed.
class Stammdatenfenster : public QWidget
{
    Q_OBJECT

public:
    ~Stammdatenfenster() override;

protected:
    explicit Stammdatenfenster(QWidget* eltern);

    // Connects the function frame of the form; called after setupUi.
    void funktionsrahmenVerbinden();
    // "Bitte wählen ..." followed by the functions, shown as chosen; an empty
    // list leaves cmbFunktion without any entry.
    void funktionenSetzen(const QStringList& funktionen);
    QString gewaehlteFunktion() const;
    static const QString& bitteWaehlen();

    bool geladen() const { return m_db != nullptr; }
    // True when the set has a row to show or change; false when it is empty or
    // its current row was deleted.
    bool hatAktuelleZeile() const;

    // The control's tooltip goes to the status bar while it has the focus;
    // leaving it clears the status bar unless `leerenBeimVerlassen` is false.
    void hinweisBeiFokus(QWidget* steuerelement, bool leerenBeimVerlassen = true);
    // Leaving the control clears the status bar; entering it shows no hint.
    void statuszeileBeimVerlassenLeeren(QWidget* steuerelement);
    // Only calls feldVerlassen when the control is left.
    void verlassenBeobachten(QWidget* steuerelement);

    virtual void datensatzAnzeigen() = 0;
    // cmdNav(i): moves in m_satz and shows the row; a screen with several
    // lists chooses the one its current tab shows.
    virtual void navigieren(qint16 richtung);
    virtual void ausfuehren() = 0;
    // A watched control lost the focus to another control of this program.
    virtual void feldVerlassen(QObject* steuerelement);
    virtual void entladen();

    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

    QComboBox* m_cmbFunktion = nullptr;
    QPushButton* m_cmdAusfuehren = nullptr;
    QList<QAbstractButton*> m_cmdNav;
    // The set refers to the connection, so it is declared (and destroyed) after it.
    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Recordset> m_satz;

private:
    void funktionGewaehlt();

    QSet<const QObject*> m_beobachtet;
    QSet<const QObject*> m_hinweisfelder;
    QSet<const QObject*> m_leerenBeimVerlassen;
    bool m_zentriert = false;
};

// What a screen shows for an unexpected data error: "Fehler ist aufgetreten: "
// with the description (title "FEHLER").
void FehlerMelden(const DatenFehler& fehler);

// The text of a box as stored: an empty box stores an empty text, not a
// missing value (a null string would be bound as NULL).
QVariant Speichertext(const QString& text);
