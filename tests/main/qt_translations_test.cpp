// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main/qt_translations.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace parlima {
namespace {

TEST(QtTranslationsTest, QtsOwnButtonsSpeakSpanishOnceInstalled)
{
    // The file dialog's own button, the one a person presses to save a copy.
    const QString save = QCoreApplication::translate("QFileDialog", "&Save");
    ASSERT_EQ(save, u"&Save"_s) << "nothing is translated before";

    ASSERT_TRUE(installQtTranslations(QLocale(QLocale::Spanish, QLocale::Argentina)));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), u"&Guardar"_s);
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "&Open"), u"&Open"_s);

    // A second start in the same process installs nothing more.
    ASSERT_TRUE(installQtTranslations(QLocale(QLocale::Spanish, QLocale::Argentina)));
    EXPECT_EQ(QCoreApplication::instance()->findChildren<QTranslator *>().size(), 1);
}

} // namespace
} // namespace parlima
