#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class DatenFehler;
class Datenbank;
class QLineEdit;
class Recordset;

namespace Ui {
class frmKfzschein;
}

// A vehicle's registration document, typed into boxes laid over a picture of
// the blank paper document. The boxes are always editable; "Bearbeiten" in
// the function list stores them.
class frmKfzschein : public QWidget
{
    Q_OBJECT

public:
    explicit frmKfzschein(QWidget* eltern = nullptr);
    ~frmKfzschein() override;

    // Opens the document of the vehicle: without a document row it reports
    // "Sie müssen erst Fahrzeuge in den Fuhrpark aufnehmen!" and shows no
    // window (none is created). An open window is refilled for the vehicle.
    // True when the window shows the document.
    static bool Aufruf(const QString& kfzKennzeichen);

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    bool oeffnen(const QString& kfzKennzeichen);
    void gestalten();
    void bilderLaden();
    void FuelleFelder();
    bool SpeichereFelder();
    void ausfuehren();
    void grossschreiben(QLineEdit* feld, const QString& text);

    std::unique_ptr<Ui::frmKfzschein> ui;
    QList<QLineEdit*> m_txtKfz;
    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Recordset> m_schein;
    QString m_kennzeichen;
};
