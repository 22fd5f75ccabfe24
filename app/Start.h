#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLockFile;
class Sitzung;
class frmDatenbankAnlage;
class frmLogin;
class frmMDI;
class frmSplash;

// The program's start-up, in its fixed order: database present (an installed
// program without one offers to make it), main window
// loaded (unmasking, single instance, small fonts, window settings, splash),
// main window shown, data-link probe, login. The splash screen and the login
// are modal but do not block: each step after them runs when they close, so
// the sequence runs the same under the event loop and in tests.
class Programmstart : public QObject
{
    Q_OBJECT

public:
    Programmstart();
    ~Programmstart() override;

    // Runs up to the splash screen. False when the program must end at once.
    bool starten();

    frmDatenbankAnlage* datenbankanlage() const;
    frmMDI* hauptfenster() const;
    frmSplash* splash() const;
    frmLogin* login() const;

signals:
    // The login window is showing.
    void anmeldungGezeigt();

private:
    bool HauptfensterLaden();
    void NachDatenbankanlage(int ergebnis);
    bool EinzigesProgramm();
    void SchriftgroessePruefen();
    void NachStartbild();
    void NachAnmeldung();

    std::unique_ptr<QLockFile> m_einzelstart;
    std::unique_ptr<Sitzung> m_sitzung;
    std::unique_ptr<frmMDI> m_hauptfenster;
    QPointer<frmDatenbankAnlage> m_anlage;
    QPointer<frmSplash> m_splash;
    QPointer<frmLogin> m_login;
};

// True when the user table can be read and holds at least one user.
bool DatenverbindungPruefen();

// The lock file that marks a running program, one per user.
QString EinzelstartSperrdatei();
