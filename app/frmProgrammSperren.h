#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmProgrammSperren;
}

// Hides the program behind the logged-in user's password until it is typed
// exactly as at login. There is no other way out.
class frmProgrammSperren : public QDialog
{
    Q_OBJECT

public:
    explicit frmProgrammSperren(QWidget* eltern = nullptr);
    ~frmProgrammSperren() override;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void cmdEntsperren_Click();

    std::unique_ptr<Ui::frmProgrammSperren> ui;
    bool m_entsperrt = false;
};
