#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace Ui {
class frmDatenverknuepfung;
}

// Points the tables of a client's database file at the server's file. Opened
// by the start-up when the user table cannot be reached; the program has to be
// started again afterwards. A keyword typed as the first keys opens the backup
// screen with its structure copy.
class frmDatenverknuepfung : public QWidget
{
    Q_OBJECT

public:
    explicit frmDatenverknuepfung(QWidget* eltern = nullptr);
    ~frmDatenverknuepfung() override;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Laden();
    void VerknuepfungAnzeigen();
    void cmdDaten_Click();
    void cmdOK_Click();

    std::unique_ptr<Ui::frmDatenverknuepfung> ui;
    QList<QLineEdit*> m_txtDaten;
    QString m_tastenpuffer;
    bool m_zentriert = false;
};

// Links every table of the local database file to the given server file. False
// when the file is missing (the user is told; nothing changed) or when a table
// could not be linked (logged; tables linked before keep their new link).
bool DatenTabellenVerknuepfen(const QString& serverdatei);

// The keyword that opens the backup screen from the data-link window.
QString Schluesselwort();
