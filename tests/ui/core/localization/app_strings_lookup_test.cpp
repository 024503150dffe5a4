// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/qml_snippet.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima::testing;

// Builds a QML control on a live engine and checks that texts looked up by locale come out in that
// locale's language, both plain texts and the nested vocabulary with its argument-taking label.
// The French lookup expects a Spanish text, so a locale without texts of its own still gets a
// usable one.
TEST(AppStringsLookup, ScreensReadTheTextsOfTheirLocaleAndFollowItsChange)
{
    QQmlEngine engine;
    const auto object = createQmlSnippet(engine, R"(
        import QtQuick
        import QtQuick.Controls
        import Parlima
        Control {
            id: root
            locale: Qt.locale("es_AR")
            readonly property string speak: AppStrings.of(root.locale).speak
            readonly property string french: AppStrings.of(Qt.locale("fr_FR")).touchPreview
            readonly property string title: AppStrings.of(root.locale).vocabulary.catalogTitle
            readonly property string add: AppStrings.of(root.locale).vocabulary.addLabel("AGUA")
        })");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->property("speak").toString(), u"Reproducir mensaje"_s);
    EXPECT_EQ(object->property("french").toString(), u"Probá la pulsación acá"_s);
    EXPECT_EQ(object->property("title").toString(), u"Biblioteca de pictogramas"_s);
    EXPECT_EQ(object->property("add").toString(), u"Agregar AGUA"_s);
    // The bindings read root.locale, so setting it from C++ re-evaluates them on the same object,
    // with no need to create the snippet again.
    object->setProperty("locale", QLocale(u"en_US"_s));
    EXPECT_EQ(object->property("speak").toString(), u"Speak message"_s);
    EXPECT_EQ(object->property("add").toString(), u"Add AGUA"_s);
}
