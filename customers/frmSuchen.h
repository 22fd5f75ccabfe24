#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class frmSuchen;
}

// The customer search: finds customers by name (exactly or containing the
// text) or by number and hands the number of a hit to the screen that opened
// it. A child window of the main window; it keeps its caller, its criterion
// and its text until it is closed.
class frmSuchen : public QWidget
{
    Q_OBJECT

public:
    // What a calling screen does with the number of the customer found.
    using Empfaenger = std::function<void(const QString& kundenNr)>;

    // A calling screen names itself and what it does with a hit; an empty
    // function removes it. The customer file ("Kunden") is known without this.
    static void EmpfaengerSetzen(const QString& aufrufer, Empfaenger empfaenger);

    explicit frmSuchen(QWidget* eltern = nullptr);
    ~frmSuchen() override;

    // Stores "Kunden", "Rechnung" or another caller that has set its receiver
    // as the caller (any other text keeps the caller) and shows the window.
    void Aufruf(const QString& aufrufer);

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void kriteriumGewaehlt();
    void suchen();
    // Numbers of the customers the search finds, in the order of their numbers.
    QList<qint16> treffer(const QString& text) const;
    QString suchschluessel() const;
    void trefferMelden(qint16 kundenNr) const;
    void keinTreffer() const;

    std::unique_ptr<Ui::frmSuchen> ui;
    QString m_aufrufer;
    QString m_letzteSuche;
    int m_angezeigt = -1;
    bool m_zentriert = false;
};
