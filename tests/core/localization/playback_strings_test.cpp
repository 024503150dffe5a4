// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/localization/playback_strings.h"

#include <QLocale>
#include <QMetaProperty>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

// Walks the playback texts through their Qt properties and requires each one to be present in
// Spanish and English, to differ between them and to contain no percent sign. One message is then
// compared word for word.
TEST(PlaybackStrings, EveryTextExistsInBothLanguagesWithoutPlaceholders)
{
    const PlaybackStrings spanish;
    const PlaybackStrings english(TextLanguage(QLocale(u"en_GB"_s)));
    const QMetaObject &meta = PlaybackStrings::staticMetaObject;
    // Guards against an empty walk, which would pass without checking a text.
    ASSERT_GT(meta.propertyCount(), meta.propertyOffset());
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString es = property.readOnGadget(&spanish).toString();
        const QString en = property.readOnGadget(&english).toString();
        EXPECT_FALSE(es.isEmpty()) << property.name();
        EXPECT_FALSE(en.isEmpty()) << property.name();
        // Equal texts count as a missing translation, so a word spelled alike in both languages
        // would fail.
        EXPECT_NE(es, en) << property.name();
        EXPECT_FALSE(es.contains(u'%') || en.contains(u'%')) << property.name();
    }
    EXPECT_EQ(spanish.stopFailed(), u"No se pudo detener la voz del dispositivo. Volvé a intentar."_s);
}
