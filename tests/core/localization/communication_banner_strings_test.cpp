// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/localization/communication_strings.h"

#include <QLocale>
#include <QMetaProperty>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

/** Every text of a strings group exists in both languages, differs between them and holds no placeholder. */
template <typename Strings>
void expectBothLanguages()
{
    // Default construction must give Spanish, since the loop compares this object with an
    // explicitly English one. If both had the same language, the inequality check would fail.
    const Strings spanish;
    const Strings english(TextLanguage(QLocale(u"en_GB"_s)));
    const QMetaObject &meta = Strings::staticMetaObject;
    // Without a property of its own a group would skip the loop and pass unchecked, so that case
    // stops here.
    ASSERT_GT(meta.propertyCount(), meta.propertyOffset());
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString es = property.readOnGadget(&spanish).toString();
        const QString en = property.readOnGadget(&english).toString();
        EXPECT_FALSE(es.isEmpty()) << property.name();
        EXPECT_FALSE(en.isEmpty()) << property.name();
        EXPECT_NE(es, en) << property.name();
        // Rejects a percent sign anywhere, not just numbered placeholders. A property that needs a
        // literal "%" would fail here.
        EXPECT_FALSE(es.contains(u'%') || en.contains(u'%')) << property.name();
    }
}

} // namespace

TEST(CommunicationBannerStrings, EveryTextExistsInBothLanguagesWithoutPlaceholders)
{
    expectBothLanguages<CommunicationStrings>();
    // The generic checks accept any two different texts, so these lines fix exact Spanish wording.
    EXPECT_EQ(CommunicationStrings().stopFailed(),
              u"No se pudo detener la voz del dispositivo. Volvé a intentar."_s);
    EXPECT_EQ(CommunicationStrings().profileBusy(), u"El perfil está ocupado."_s);
}
