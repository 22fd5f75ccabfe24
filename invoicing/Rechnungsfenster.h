#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QPushButton;

// What the booking, cancellation, statistics and reprint screens share: they
// centre themselves when first shown, may keep a hint in the status bar while
// open, and run the function their list shows with "&Ausführen".
class Rechnungsfenster : public QWidget
{
    Q_OBJECT

protected:
    explicit Rechnungsfenster(QWidget* eltern, const QString& statustext = {});

    // Fills the list with "Bitte wählen ..." and the functions; the button is
    // enabled exactly while another entry is shown and runs ausfuehren().
    void funktionenVerbinden(QComboBox* liste, QPushButton* knopf, const QStringList& funktionen);
    virtual void ausfuehren() = 0;
    // The control's tool tip goes to the status bar while it has the focus;
    // leaving it writes a single blank.
    void hinweisBeiFokus(QWidget* steuerelement);

    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    QString m_statustext;
    bool m_zentriert = false;
};
