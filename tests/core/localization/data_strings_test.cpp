// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/localization/activity_strings.h"
#include "app/core/localization/profile_copy_strings.h"
#include "app/core/localization/storage_strings.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

const TextLanguage english(QLocale(u"en_GB"_s));

/** Every plain text of a group is written in both languages, differs between them and has no gap. */
template <typename Strings>
void expectEveryTextInBothLanguages()
{
    const Strings spanish;
    const Strings inEnglish(english);
    const QMetaObject &meta = Strings::staticMetaObject;
    ASSERT_GT(meta.propertyCount(), 1) << meta.className();
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString es = property.readOnGadget(&spanish).toString();
        const QString en = property.readOnGadget(&inEnglish).toString();
        EXPECT_FALSE(es.isEmpty()) << meta.className() << "::" << property.name();
        EXPECT_FALSE(en.isEmpty()) << meta.className() << "::" << property.name();
        EXPECT_NE(es, en) << meta.className() << "::" << property.name();
        EXPECT_FALSE(es.contains(u'%') || en.contains(u'%')) << meta.className() << "::" << property.name();
    }
}

} // namespace

TEST(DataStrings, EveryTextOfTheStoresCopiesAndActivityExistsInBothLanguages)
{
    expectEveryTextInBothLanguages<StorageStrings>();
    expectEveryTextInBothLanguages<ProfileCopyStrings>();
    expectEveryTextInBothLanguages<ActivityStrings>();
    // The data layer has no language of its own: its errors are Spanish.
    EXPECT_EQ(StorageStrings().invalidRecord(), u"Registro inválido."_s);
    EXPECT_EQ(ProfileCopyStrings().newerVersion(), u"La copia es de una versión más nueva de Parlima."_s);
}
