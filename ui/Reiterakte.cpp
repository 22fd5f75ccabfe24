/*
 * Keeps a tabbed record screen in step with its mode. The constructor collects once every child of
 * the form whose "tag" property is non-empty; modusSetzen stores the mode, rewrites the two
 * captions, switches the tabs, and then calls eingabenSchalten and knoepfeSchalten, which both
 * read the stored mode. Once pflichtfelderZeigen has installed the event filter on the tab bar, a
 * right mouse press calls EingabefelderFaerben with -1 and a release calls it with 0.
 */
#include "Reiterakte.h"

#include "Formulardienste.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

namespace {
const char* const kTag = "tag";
} // namespace

Reiterakte::Reiterakte(QWidget* formular, QTabWidget* reiter, QAbstractButton* cmdnew, QAbstractButton* cmdbearbeiten,
                       QList<QAbstractButton*> weitere)
    : QObject(formular)
    , m_reiter(reiter)
    , m_cmdnew(cmdnew)
    , m_cmdbearbeiten(cmdbearbeiten)
    , m_weitere(std::move(weitere))
{
    // Only controls existing at construction are collected; ones created later are never opened or
    // locked here.
    for (QWidget* element : formular->findChildren<QWidget*>()) {
        if (!element->property(kTag).toString().isEmpty())
            m_markiert << element;
    }
}

int Reiterakte::reiter() const
{
    return m_reiter->currentIndex();
}

void Reiterakte::modusSetzen(Modus modus)
{
    m_modus = modus;
    m_cmdnew->setText(modus == Modus::Erfassen ? QStringLiteral("Speichern") : QStringLiteral("Hinzufügen"));
    switch (modus) {
    case Modus::Erfassen: m_cmdbearbeiten->setText(QStringLiteral("Abbrechen")); break;
    case Modus::Bearbeiten: m_cmdbearbeiten->setText(QStringLiteral("Fertigstellen")); break;
    case Modus::Blaettern: m_cmdbearbeiten->setText(QStringLiteral("Bearbeiten")); break;
    }
    KarteireiterSchalten(m_reiter, modus == Modus::Blaettern ? QStringLiteral("aktivieren") : QStringLiteral("deaktivieren"),
                         static_cast<qint16>(m_reiter->count()));
    eingabenSchalten();
    knoepfeSchalten();
}

void Reiterakte::eingabenSchalten()
{
    // While browsing the wanted tag is empty, and since only controls with a non-empty tag were
    // collected, none matches and every one is locked; editing on tab 1 frees exactly the controls
    // tagged "Tab1".
    const QString offen = m_modus == Modus::Blaettern ? QString() : QStringLiteral("Tab%1").arg(reiter());
    for (QWidget* element : std::as_const(m_markiert)) {
        const bool frei = element->property(kTag).toString() == offen;
        if (auto* feld = qobject_cast<QLineEdit*>(element))
            feld->setReadOnly(!frei);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(element))
            memo->setReadOnly(!frei);
        else
            element->setEnabled(frei);
    }
}

// Entering offers saving and cancelling; editing only finishing.
void Reiterakte::knoepfeSchalten()
{
    const bool blaettern = m_modus == Modus::Blaettern;
    for (QAbstractButton* knopf : std::as_const(m_weitere))
        knopf->setEnabled(blaettern);
    // While editing, cmdnew reads "Hinzufügen" and is off; while entering it reads "Speichern" and
    // stays on for saving.
    m_cmdnew->setEnabled(m_modus != Modus::Bearbeiten);
    m_cmdbearbeiten->setEnabled(true);
}

void Reiterakte::pflichtfelderZeigen(std::function<QList<QWidget*>()> pflichtfelder)
{
    m_pflichtfelder = std::move(pflichtfelder);
    m_reiter->tabBar()->installEventFilter(this);
}

bool Reiterakte::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == m_reiter->tabBar() && m_pflichtfelder
        && (ereignis->type() == QEvent::MouseButtonPress || ereignis->type() == QEvent::MouseButtonRelease)
        && static_cast<const QMouseEvent*>(ereignis)->button() == Qt::RightButton) {
        EingabefelderFaerben(ereignis->type() == QEvent::MouseButtonPress ? -1 : 0, m_pflichtfelder());
        // Both right-button press and release are consumed, so the tab bar itself never sees them.
        return true;
    }
    return QObject::eventFilter(objekt, ereignis);
}
