#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmBeenden;
}

// Every close request of the main window comes here first: the user either
// locks the program or confirms the end.
class frmBeenden : public QWidget
{
    Q_OBJECT

public:
    explicit frmBeenden(QWidget* eltern = nullptr);
    ~frmBeenden() override;

    void ProgrammBeenden();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void optBeenden_Click();

    std::unique_ptr<Ui::frmBeenden> ui;
};
