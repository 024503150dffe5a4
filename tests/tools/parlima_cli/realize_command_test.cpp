// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pipes messages into parlima-cli realize and checks the JSON object that answers each line.
// realizeLines does the whole exchange: it writes all input, ends it, waits for the program and
// parses the output. Answers carry no reference to their message and are matched by position, so
// the tests check the count before they index. The last test starts the program itself, because
// realizeLines expects exit code 0.
const QString cli = QStringLiteral(PARLIMA_BIN_DIR "/parlima-cli");
const QString fixtureLexicon =
    QStringLiteral(PARLIMA_FIXTURES_DIR "/morphology/assets/language/es.arasaac.tsv");

/** Runs `parlima-cli realize` on @p input and returns one parsed object per output line. */
std::vector<nlohmann::ordered_json> realizeLines(const QByteArray &input, const QStringList &options = {})
{
    QProcess process;
    process.start(cli, QStringList{u"realize"_s} + options);
    // These checks are EXPECT and not ASSERT because a fatal assertion needs a function that
    // returns void. After a failure the function goes on, and the caller's size check stops the
    // test.
    EXPECT_TRUE(process.waitForStarted(10000));
    process.write(input);
    // Marks the end of the input. A program that reads until then would otherwise keep waiting,
    // and the next wait would run into its timeout.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    std::vector<nlohmann::ordered_json> objects;
    // Splitting leaves an empty piece after a final line break, which is skipped. JSON escapes
    // line breaks inside strings, so one object cannot spread over two lines.
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty()) {
            objects.push_back(nlohmann::ordered_json::parse(line.toStdString()));
        }
    }
    return objects;
}

// Both fields are UTF-8 bytes, so the message can be written to the process as it is and the text
// compares directly with the JSON value.
struct Example
{
    std::string message;
    std::string text;
};

TEST(RealizeCommandTest, ProducesTheWorkedExamples)
{
    // Many neighbours differ in one detail that changes the result. The place of "no" decides
    // which verb it negates: "no querer comer" and "querer no comer". "ayer" brings the past and
    // "mañana" the future, as in Comeré, but "mañana ir a comer" keeps the present: Voy a comer
    // mañana. Adding an example needs no other change, except that the check after the loop relies
    // on the first one.
    const std::vector<Example> examples{
        {"quiero agua", "Quiero agua."},
        {"yo querer agua", "Yo quiero agua."},
        {"agua", "Agua."},
        {"ayuda urgente", "Necesito ayuda urgente."},
        {"urgente ayuda", "Necesito ayuda urgente."},
        {"urgente", "Es urgente."},
        {"no urgente", "No es urgente."},
        {"sí", "Sí."},
        {"sí quiero agua", "Sí, quiero agua."},
        {"no querer comer", "No quiero comer."},
        {"querer no comer", "Quiero no comer."},
        {"mañana ir a comer", "Voy a comer mañana."},
        {"ayer comer pizza", "Comí una pizza ayer."},
        {"ayer ir escuela", "Fui a la escuela ayer."},
        {"mañana comer pizza", "Comeré una pizza mañana."},
        {"yo quería agua", "Yo quería agua."},
        {"querer comer y beber", "Quiero comer y beber."},
        {"querer comer y vos querer beber", "Quiero comer y vos querés beber."},
        {"dónde ir ?", "¿Dónde voy?"},
        {"cuándo comer", "¿Cuándo como?"},
        {"parar", "Pará."},
        {"no parar", "No pares."},
        {"repetir", "Repetí."},
        {"yo", "Yo."},
        {"no", "No."},
        {"quiero . gracias", "Quiero. Gracias."},
        {"a el baño", "Al baño."},
        {"usted querer agua", "Usted quiere agua."},
        {"ustedes querer agua", "Ustedes quieren agua."},
        {"él querer ella", "Él querer ella."},
        {"el perro quiere agua", "El perro quiere agua."},
        {"María querer agua", "María quiere agua."},
        {"mi familia querer agua", "Mi familia quiere agua."},
        {"familia feliz", "La familia está feliz."},
        {"ir familia", "La familia va."},
        {"la casa es grande", "La casa es grande."},
        {"casa es grande", "La casa es grande."},
        {"agua está fría", "Agua está fría."},
        {"la puerta está cerrada", "La puerta está cerrada."},
        {"el médico está hospital", "El médico está en el hospital."},
        {"me doler cabeza", "Me duele la cabeza."},
        {"doler cabeza", "Me duele la cabeza."},
        {"te doler cabeza", "Te duele la cabeza."},
        {"cansado", "Estoy cansado."},
        {"ella cansado", "Ella está cansada."},
        {"nosotros cansado", "Nosotros estamos cansados."},
        {"ellas feliz", "Ellas están felices."},
        {"frío", "Tengo frío."},
        {"yo hambre", "Yo tengo hambre."},
        {"doler pies", "Me duelen los pies."},
        {"doler cabeza y panza", "Me duelen la cabeza y la panza."},
        {"yo doler cabeza", "A mí me duele la cabeza."},
        {"vos doler panza", "A vos te duele la panza."},
        {"estar casa", "Estoy en casa."},
        {"ir baño", "Voy al baño."},
        {"querer ir escuela", "Quiero ir a la escuela."},
        {"querer casa", "Quiero ir a casa."},
        {"querer vaso agua", "Quiero un vaso de agua."},
        {"querer agua frío", "Quiero agua fría."},
        {"apagar luz", "Apago la luz."},
        {"comer pizza", "Como una pizza."},
        {"comer sopa", "Como sopa."},
        {"necesitar médico", "Necesito un médico."},
        {"querer muy tranquilo", "Quiero estar muy tranquilo."},
        {"lavarse manos", "Me lavo las manos."},
        {"querer lavarse manos", "Quiero lavarme las manos."},
        {"querer ir con vos", "Quiero ir con vos."},
        {"ir con familia", "Voy con la familia."},
        {"querer ir vos", "Vos querés ir."},
        {"estar cansado", "Estoy cansado."},
    };
    QByteArray input;
    for (const Example &example : examples) {
        input += QByteArray::fromStdString(example.message) + '\n';
    }
    // The examples are worded without morphology, whatever lexicon ships beside the program.
    QTemporaryFile emptyLexicon;
    // A QTemporaryFile has a file and a name only once it is open, and it deletes the file when
    // destroyed, so it has to live until the program has run.
    ASSERT_TRUE(emptyLexicon.open());
    const auto objects = realizeLines(input, {u"--lexicon"_s, emptyLexicon.fileName()});
    ASSERT_EQ(objects.size(), examples.size());
    for (std::size_t i = 0; i < examples.size(); ++i) {
        EXPECT_EQ(objects[i].at("text"), examples[i].text) << examples[i].message;
    }
    // Checks one whole object, with its key order. Leaving out the subject offers the sentence
    // with the pronoun as an alternative.
    EXPECT_EQ(objects[0].dump(), R"({"text":"Quiero agua.","alternatives":["Yo quiero agua."]})");
}

TEST(RealizeCommandTest, ReadsTheOptions)
{
    // The worked examples give "Yo quiero agua." and "A mí me duele la cabeza." for these two
    // messages. The option takes the pronoun out of the text, and for the first message the
    // explicit form moves to the alternatives.
    const auto plain = realizeLines("yo querer agua\nyo doler cabeza\n", {u"--no-explicit-pronoun"_s});
    ASSERT_EQ(plain.size(), 2U);
    EXPECT_EQ(plain[0].dump(), R"({"text":"Quiero agua.","alternatives":["Yo quiero agua."]})");
    EXPECT_EQ(plain[1].at("text"), "Me duele la cabeza.");

    // With the fixture lexicon the adjective is made to agree with the masculine noun, so rota
    // becomes roto.
    const auto withLexicon = realizeLines("el auto está rota\n", {u"--lexicon"_s, fixtureLexicon});
    ASSERT_EQ(withLexicon.size(), 1U);
    EXPECT_EQ(withLexicon[0].at("text"), "El auto está roto.");
}

// A line that cannot be read must not end the run or shift later answers: it gets an object with
// "error", the lines after it are still realized, and the exit code stays 0.
TEST(RealizeCommandTest, AnswersEveryLine)
{
    QByteArray input;
    input += "\n";                          // empty message
    input += "  . ? ! ¡\r\n";               // punctuation only, Windows line end
    // The byte 0xFF never occurs in UTF-8. The space after it also ends the hex escape, which
    // would otherwise take in a following letter from a to f.
    input += "quiero \xff agua\n";          // invalid UTF-8
    input += QByteArray(10000, 'a') + "\n"; // one very long word
    input += QByteArray("y quiero agua ").repeated(700) + "\n";
    input += "quiero agua"; // no final line break
    const auto objects = realizeLines(input);
    ASSERT_EQ(objects.size(), 6U);
    EXPECT_EQ(objects[0].dump(), R"({"text":"","alternatives":[]})");
    EXPECT_EQ(objects[1].at("text"), "");
    EXPECT_TRUE(objects[2].contains("error"));
    // The 10000 letters plus the final full stop; the capital at the start is still one byte.
    EXPECT_EQ(objects[3].at("text").get<std::string>().size(), 10001U);
    // The "y" that opens the message is dropped, while those between the clauses stay.
    EXPECT_TRUE(objects[4].at("text").get<std::string>().starts_with("Quiero agua y quiero agua"));
    EXPECT_EQ(objects[5].at("text"), "Quiero agua.");
}

TEST(RealizeCommandTest, RefusesAMissingLexicon)
{
    QProcess process;
    process.start(cli, {u"realize"_s, u"--lexicon"_s, u"/nonexistent/lexicon.tsv"_s});
    ASSERT_TRUE(process.waitForFinished(30000));
    // A missing lexicon gives 2, whereas the search command gives 1 for a missing catalogue.
    EXPECT_EQ(process.exitCode(), 2);
}

} // namespace
