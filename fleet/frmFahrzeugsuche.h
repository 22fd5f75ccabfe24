#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class frmFuhrpark;

namespace Ui {
class frmFahrzeugsuche;
}

// The vehicle search: finds part of a registration or vehicle number in the
// vehicle file that opened it and steps through the hits. A child window of
// the main window, not modal.
class frmFahrzeugsuche : public QWidget
{
    Q_OBJECT

public:
    explicit frmFahrzeugsuche(QWidget* eltern = nullptr);
    ~frmFahrzeugsuche() override;

    // Shows the window for this vehicle file; a closed file is never called.
    void Aufruf(frmFuhrpark* fuhrpark);

    // True once a search has found a vehicle: the next one continues after it.
    bool bolDatensatzGefunden = false;

protected:
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void suchen();
    void neueSuche();

    std::unique_ptr<Ui::frmFahrzeugsuche> ui;
    QPointer<frmFuhrpark> m_fuhrpark;
    bool m_zentriert = false;
};
