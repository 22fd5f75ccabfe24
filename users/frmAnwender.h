#pragma once

#include "GeleseneZeile.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QCheckBox;
class QRadioButton;

namespace Ui {
class frmAnwender;
}

// User administration: creates users, changes their password and rights, and
// deletes them. The screen never shows a stored password: a loaded user's
// password box holds a placeholder that keeps the stored hash unless a new
// password is typed. Changes take effect at the next program start.
class frmAnwender : public QWidget
{
    Q_OBJECT

public:
    explicit frmAnwender(QWidget* eltern = nullptr);
    ~frmAnwender() override;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void AnwenderlisteFuellen();
    void cmbAnwender_Click(int index);
    void cmbAnwender_Change(const QString& text);
    void SpeichernFreigeben();
    void cmdSpeichern_Click();
    void cmdDelete_Click();
    void AnwenderAnzeigen(const QString& name);
    bool AnwenderSpeichern(const QString& name);
    QString ZuSpeicherndesKennwort() const;

    std::unique_ptr<Ui::frmAnwender> ui;
    QList<QRadioButton*> m_optRechte;
    QList<QCheckBox*> m_rechte;
    QStringList m_rechtfelder;  // the field each of m_rechte shows
    QString m_gespeicherterHash;
    bool m_platzhalterUnberuehrt = false;
    // The user shown, as read: saving that user again compares against it.
    GeleseneZeile m_angezeigt;
    bool m_zentriert = false;
};
