#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class Datenbank;
class QAbstractButton;
class QLineEdit;
class Recordset;

namespace Ui {
class frmNummerkreise;
}

// Editor of the number ranges: shows one row of Nummernkreise at a time and
// lets an entitled user correct its value. A child window of the main window,
// opened with Aufruf("Bearbeiten"); loaded by the first Aufruf after each close.
class frmNummerkreise : public QWidget
{
    Q_OBJECT

public:
    explicit frmNummerkreise(QWidget* eltern = nullptr);
    ~frmNummerkreise() override;

    void Aufruf(const QString& modus);

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void laden();
    void entladen();
    void datensatzAnzeigen();
    void funktionGewaehlt();
    void ausfuehren();
    void navigieren(qint16 richtung);
    bool wertPruefen();

    std::unique_ptr<Ui::frmNummerkreise> ui;
    QList<QLineEdit*> m_txtNummerkreise;
    QList<QAbstractButton*> m_cmdNav;
    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Recordset> m_nummernkreise;
    bool m_zentriert = false;
};
