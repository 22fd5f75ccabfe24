#pragma once

#include "Codeeditor.h"

#include <memory>

namespace Ui {
class frmBLZ;
}

// Editor of the German bank codes (table BLZ): adds codes in mode
// "Erstellen", changes the chosen row in mode "Bearbeiten". A code has at
// most 10 digits; the same code may be entered twice.
class frmBLZ : public Codeeditor
{
    Q_OBJECT

public:
    explicit frmBLZ(QWidget* eltern = nullptr);
    ~frmBLZ() override;

protected:
    void ausfuehren() override;
    void feldVerlassen(QObject* steuerelement) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void codeNachschlagen();
    bool laengePruefen();

    std::unique_ptr<Ui::frmBLZ> ui;
};
