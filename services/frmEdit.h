#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class Auswahlaufrufer;
class QLineEdit;

namespace Ui {
class frmEdit;
}

// The service entry editor: a small modal dialog that changes quantity,
// price, discount and description of one entry of the caller's selection
// table. "ListBox" changes the selected line (or adds a new one when none is
// selected); "KeineTLeistungen" adjusts entry 0, a main service without sub
// services, and adds it to the open invoice at once. Closed only through its
// buttons; Esc and closing cancel.
class frmEdit : public QDialog
{
    Q_OBJECT

public:
    explicit frmEdit(Auswahlaufrufer& aufrufer, QWidget* eltern = nullptr);
    ~frmEdit() override;

    // Fills the frame of the mode and shows the dialog modally; an unknown mode shows nothing.
    void Aufruf(const QString& modus);

public slots:
    // "&Abbrechen": the list is enabled again if this dialog disabled it; the table stays as it was.
    void reject() override;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void hideEvent(QHideEvent* ereignis) override;

private:
    void okClick();
    void listeUebernehmen();
    void hauptleistungHinzufuegen();
    void felderLeeren();
    void listeFreigeben();

    std::unique_ptr<Ui::frmEdit> ui;
    QList<QLineEdit*> m_txtEdit;
    Auswahlaufrufer& m_aufrufer;
    int m_eintrag = -1;  // the entry being changed in "ListBox" mode; -1 adds a line
};
