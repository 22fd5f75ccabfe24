#pragma once

#include <QWidget>

#include <memory>

class Datenbank;
class QPlainTextEdit;
class QAbstractButton;
class Recordset;

namespace Ui {
class frmKopfFusstexte;
}

// The libraries of header and footer texts: adds, changes and deletes texts
// ("Bearbeiten") or hands the shown one to the invoice editor ("Kopftexte",
// "Fusstexte").
class frmKopfFusstexte : public QWidget
{
    Q_OBJECT

public:
    explicit frmKopfFusstexte(QWidget* eltern = nullptr);
    ~frmKopfFusstexte() override;

    void Aufruf(const QString& modus);

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    enum class Phase { Ruhe, Hinzufuegen, Bearbeiten };

    bool kopftexte() const;
    QString tabelle() const;
    QString textspalte() const;
    QString schluesselspalte() const;
    QPlainTextEdit* textfeld() const;

    void laden(qint64 zeigen = -1);
    void anzeigen();
    void navigieren(qint16 richtung);
    void hinzufuegenGeklickt();
    void bearbeitenGeklickt();
    void entfernenGeklickt();
    void verwenden();
    bool speichern(bool neu);
    void phaseSetzen(Phase phase);
    bool hatZeile() const;

    std::unique_ptr<Ui::frmKopfFusstexte> ui;
    QList<QAbstractButton*> m_cmdNav;
    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Recordset> m_satz;
    Phase m_phase = Phase::Ruhe;
    QString m_modus;
    bool m_aendern = true;  // add, change and delete offered
    bool m_zentriert = false;
};
