// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Loads the qtbase catalogue for the locale into a translator owned by the application, whose
// object name marks that locale as already installed.
bool installQtTranslations(const QLocale &locale)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (application == nullptr) {
        return false;
    }
    const QString name = u"parlima-qt-translations-"_s + locale.name();
    if (application->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly) != nullptr) {
        return true;
    }
    auto *translator = new QTranslator(application);
    translator->setObjectName(name);
    if (!translator->load(locale, u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // Deleting also removes the named child, so a later call tries again instead of finding it
        // and returning true.
        delete translator;
        return false;
    }
    return true;
}

} // namespace parlima
