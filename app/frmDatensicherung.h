#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QRadioButton;

namespace Ui {
class frmDatensicherung;
}

// Backs up the database into the program's backup folder and optionally into
// a folder of the user's choice, and keeps a log of the backups. Mode 0 is the
// normal backup; mode 1 (from the data-link window) also offers a copy of the
// database file under the structure-copy name.
class frmDatensicherung : public QWidget
{
    Q_OBJECT

public:
    explicit frmDatensicherung(QWidget* eltern = nullptr);
    ~frmDatensicherung() override;

    void Aufruf(quint8 modus);

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void optDatensicherung_Click(int index);
    void cmdBackup_Click();
    void cmdErzeugen_Click();
    bool SicherungDurchfuehren();
    bool SicherungProtokollieren();

    std::unique_ptr<Ui::frmDatensicherung> ui;
    QList<QRadioButton*> m_optDatensicherung;
    bool m_zentriert = false;
};

// Lets the user choose a folder; its path with a trailing separator, or an
// empty text when cancelled. A root keeps its single separator.
QString Verzeichnisauswahl(QWidget* eigentuemer, const QString& titelzusatz);
