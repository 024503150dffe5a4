// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/features/communication/views/saved_phrase_form.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using parlima::SavedPhraseForm;

// Runs a table of name and text pairs through the form's two static checks; an empty expected
// string means the value is accepted. The rows sit on both sides of the limits: 80 and 81
// characters for the name, 3000 and 3001 for the text.
TEST(SavedPhraseForm, ChecksTheTrimmedNameAndTextAgainstTheirLimits)
{
    struct Case
    {
        QString name;
        QString text;
        QString nameProblem;
        QString textProblem;
    };
    const QList<Case> cases{
        {u"Saludo"_s, u"Hola, ¿cómo estás?"_s, {}, {}},
        {u"   "_s, u""_s, u"Escribí un nombre."_s, u"Escribí la frase."_s},
        {QString(80, u'a'), QString(3000, u'b'), {}, {}},
        {QString(81, u'a'), QString(3001, u'b'), u"Escribí hasta 80 caracteres."_s,
         u"Escribí hasta 3000 caracteres."_s},
        // Surrounding spaces do not count against the limit.
        {u"  "_s + QString(80, u'a') + u"  "_s, u" x "_s, {}, {}},
    };
    for (const Case &c : cases) {
        // The streamed length tells which row failed, for example 84 for the padded name.
        EXPECT_EQ(SavedPhraseForm::nameProblem(c.name), c.nameProblem) << c.name.size();
        EXPECT_EQ(SavedPhraseForm::textProblem(c.text), c.textProblem) << c.text.size();
    }
}
