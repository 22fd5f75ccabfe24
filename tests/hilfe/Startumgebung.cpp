/*
 * Prepares a test program folder so that it looks like a fresh program start, and drives the
 * start-up and login screens from tests. The constructor builds the Testumgebung, gives the
 * run-time directory a folder inside it and resets the login state held in Laufzeit. The
 * destructor puts the previous XDG_RUNTIME_DIR back. The free helpers click through the splash and
 * login screens, add users and read single values through a default-constructed Datenbank.
 */
#include "Startumgebung.h"

#include "Kennwort.h"
#include "Laufzeit.h"
#include "Start.h"
#include "frmLogin.h"
#include "frmSplash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The old XDG_RUNTIME_DIR is read in the initializer list, before the body overwrites it, so the
// destructor can restore it.
Startumgebung::Startumgebung(Testumgebung::Daten daten)
    : m_umgebung(daten)
    , m_alterLaufzeitordner(qgetenv("XDG_RUNTIME_DIR"))
{
    QDir().mkpath(laufzeitordner());
    // Owner-only rwx permissions, since the XDG base directory specification expects a runtime
    // directory that only its owner can enter.
    QFile::setPermissions(laufzeitordner(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", laufzeitordner().toLocal8Bit());
    // Clears any login state an earlier test in the same process left behind, so every
    // Startumgebung starts logged out.
    Laufzeit::AktuellerAnwender.clear();
    Laufzeit::AktuellesKennwort.clear();
    Laufzeit::AdminAngemeldet = false;
    Laufzeit::AnmeldungErfolgreich = false;
    Laufzeit::BeendenFreigegeben = 0;
    Laufzeit::DatenverbindungFehlte = false;
}

Startumgebung::~Startumgebung()
{
    qputenv("XDG_RUNTIME_DIR", m_alterLaufzeitordner);
}

QString Startumgebung::laufzeitordner() const
{
    return QDir(m_umgebung.ordner()).filePath(QStringLiteral("Laufzeit"));
}

void StartbildDurchlaufen(Programmstart& start)
{
    QVERIFY(start.splash() != nullptr);
    // Calls the timer slot directly instead of waiting for real time. The cap of 1000 ticks stops
    // a splash that never hides from hanging the test, and the check after the loop then fails.
    for (int takt = 0; start.splash() != nullptr && start.splash()->isVisible() && takt < 1000; ++takt)
        start.splash()->Timer1_Timer();
    QVERIFY(start.splash() == nullptr || !start.splash()->isVisible());
}

void Anmelden(frmLogin* login, const QString& anwender, const QString& kennwort, bool speichern)
{
    QVERIFY(login != nullptr);
    auto* liste = login->findChild<QComboBox*>(QStringLiteral("cmdAnwender"));
    const int index = liste->findText(anwender);
    // An unknown name fails with that name as the message, and the helper returns before it
    // touches the other fields.
    QVERIFY2(index >= 0, qPrintable(anwender));
    liste->setCurrentIndex(index);
    login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(kennwort);
    login->findChild<QCheckBox*>(QStringLiteral("chkKennwort"))->setChecked(speichern);
    QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
}

void AnwenderAnlegen(const QString& name, const QString& kennwort, const QStringList& rechte)
{
    Datenbank db;
    db.ausfuehren(QStringLiteral("INSERT INTO Anwender (Anwender, Passwort) VALUES (?, ?)"), {name, KennwortHashen(kennwort)});
    // Each right is a column name, so it is spliced into the statement through Bezeichner rather
    // than bound. Each right sets its column to 1 in its own UPDATE.
    for (const QString& recht : rechte)
        db.ausfuehren(QStringLiteral("UPDATE Anwender SET %1 = 1 WHERE Anwender = ?").arg(Bezeichner(recht)), {name});
}

QVariant Datenbankwert(const QString& sql, const Werte& werte)
{
    Datenbank db;
    return db.wert(sql, werte);
}
