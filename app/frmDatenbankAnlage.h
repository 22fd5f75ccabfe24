#pragma once

#include <QDialog>

class QLineEdit;

// First start of an installed program without a database: offers a new empty
// database or one with demo data, both with the Administrator's password, and
// makes it through the same code as the database tool. Accepted once the file
// exists; Abbrechen ends the start.
class frmDatenbankAnlage : public QDialog
{
    Q_OBJECT

public:
    explicit frmDatenbankAnlage(QWidget* eltern = nullptr);

private:
    void Anlegen(bool demo);

    QLineEdit* m_kennwort;
    QLineEdit* m_wiederholung;
};
