#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmLogin;
}

// The login over the main window. A successful login fixes the user for the
// whole run; "Abbrechen" leaves AnmeldungErfolgreich false.
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    explicit frmLogin(QWidget* eltern = nullptr);
    ~frmLogin() override;

    void reject() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Laden();
    void cmdOK_Click();

    std::unique_ptr<Ui::frmLogin> ui;
};
