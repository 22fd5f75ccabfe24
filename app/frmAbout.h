#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmAbout;
}

// Information about the program and its maker, with a link to the maker's web site.
class frmAbout : public QWidget
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* eltern = nullptr);
    ~frmAbout() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void www_Click();
    void www_MouseMove();

    std::unique_ptr<Ui::frmAbout> ui;
};
