/*
 * Installs Qt's German translation once: the translator is named and parented to the application,
 * so a later call finds it as a direct child and returns true without loading again.
 */
#include "Uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

const QString kName = QStringLiteral("qtbase_de");

} // namespace

bool QtUebersetzungLaden()
{
    QCoreApplication* anwendung = QCoreApplication::instance();
    if (anwendung == nullptr)
        return false;
    if (anwendung->findChild<QTranslator*>(kName, Qt::FindDirectChildrenOnly) != nullptr)
        return true;
    // The program's texts are German whatever the system's language.
    auto uebersetzung = std::make_unique<QTranslator>();
    if (!uebersetzung->load(kName, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    uebersetzung->setObjectName(kName);
    uebersetzung->setParent(anwendung);
    return QCoreApplication::installTranslator(uebersetzung.release());
}
