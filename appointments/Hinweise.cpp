/*
 * Sends hint text from one settable source to the notification window. HinweiseErmitteln calls the
 * stored function, or returns an empty text when none is set. The two display entry points differ
 * only in what they do with an empty result.
 */
#include "Hinweise.h"

#include "Kindfenster.h"
#include "Meldung.h"
#include "frmBenachrichtigung.h"

#include <QPointer>

namespace {

constexpr int kNormal = 10;
constexpr int kGross = 15;
const QString kSchrift = QStringLiteral("Trebuchet MS");

Hinweisquelle& quelle()
{
    static Hinweisquelle hinweise;
    return hinweise;
}

void zeigen(const QString& text, int groesse)
{
    // When KindfensterBereich reports no area, the hint is dropped without any message.
    if (!KindfensterBereich())
        return;
    Kindfenster<frmBenachrichtigung>()->HinweisTextSetzen(text, QString(), groesse, kSchrift);
}

} // namespace

void HinweisquelleSetzen(Hinweisquelle neu)
{
    quelle() = std::move(neu);
}

QString HinweiseErmitteln()
{
    return quelle() ? quelle()() : QString();
}

void HinweiseNachAnmeldung()
{
    const QString text = HinweiseErmitteln();
    if (!text.isEmpty())
        zeigen(text, kNormal);
}

void HinweiseAnzeigen()
{
    const QString text = HinweiseErmitteln();
    if (text.isEmpty())
        zeigen(QStringLiteral("\r\n\r\n         Keine Hinweise"), kGross);
    else
        zeigen(text, kNormal);
}

Terminpruefung::Anzeige TerminerinnerungAlsMeldung(QWidget* eltern)
{
    // The parent is held as a QPointer, so a reminder shown after that widget is gone receives
    // null instead of a dangling pointer.
    return [eltern = QPointer<QWidget>(eltern)](const QString& text, std::function<void()> geschlossen) {
        Meldung::zeigenOhneWarten(text, Meldung::Symbol::Information, Meldung::Programmtitel, std::move(geschlossen), eltern);
    };
}
