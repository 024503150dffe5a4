// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/cli_run.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

using parlima::testing::cli;
using parlima::testing::CliRun;

// Runs the voices and say commands and checks the JSON, the bytes of the WAV file and the exit
// codes. The header is read through this helper, which takes 2 or 4 little-endian bytes at an
// offset; a width other than 2 is read as 4. Tests that need a Spanish voice skip themselves when
// none is installed, while the refusals are checked in a test that has no skip.
quint32 field(const QByteArray &wav, int offset, int bytes)
{
    return bytes == 2 ? qFromLittleEndian<quint16>(wav.constData() + offset)
                      : qFromLittleEndian<quint32>(wav.constData() + offset);
}

} // namespace

TEST(SpeechCommands, VoicesPrintsTheEntriesOfTheSpeechChannel)
{
    const CliRun run = cli({u"voices"_s});
    ASSERT_EQ(run.exitCode, 0);
    const auto voices = nlohmann::ordered_json::parse(run.output.toStdString());
    ASSERT_TRUE(voices.is_array());
    if (voices.empty()) {
        GTEST_SKIP() << "no eSpeak NG Spanish voice is installed (espeak-ng-data)";
    }
    EXPECT_EQ(
        voices[0].dump(),
        R"({"id":"roa/es","locale":"es-ES","engine":"eSpeak NG","requiresNetwork":false,"quality":0,"variant":"male"})");
}

TEST(SpeechCommands, SayWritesTheSpeechAsA16BitPcmWav)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString normalPath = folder.filePath(u"normal.wav"_s);
    const CliRun normal = cli({u"say"_s, u"--wav"_s, normalPath, u"Hola,"_s, u"¿querés jugar?"_s});
    if (normal.exitCode == 1) {
        GTEST_SKIP() << "no eSpeak NG Spanish voice is installed (espeak-ng-data)";
    }
    ASSERT_EQ(normal.exitCode, 0);
    EXPECT_TRUE(normal.output.startsWith("roa/es-419 es-419 "))
        << "es-AR speaks with the Latin-American voice";

    QFile file(normalPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // A header of 44 bytes comes first, so a larger file holds at least some sample data, and the
    // fixed offsets below stay in range.
    ASSERT_GT(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    // The RIFF size leaves out the 8 bytes of the tag and of the size field itself.
    EXPECT_EQ(field(wav, 4, 4), quint32(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(field(wav, 16, 4), 16u);
    EXPECT_EQ(field(wav, 20, 2), 1u);     // PCM
    EXPECT_EQ(field(wav, 22, 2), 1u);     // mono
    EXPECT_EQ(field(wav, 24, 4), 22050u); // eSpeak's rate
    // Bytes per second: 22050 samples of 2 bytes on one channel make 44100.
    EXPECT_EQ(field(wav, 28, 4), 44100u);
    EXPECT_EQ(field(wav, 32, 2), 2u);
    EXPECT_EQ(field(wav, 34, 2), 16u);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(field(wav, 40, 4), quint32(wav.size() - 44));
    const auto *samples = reinterpret_cast<const qint16 *>(wav.constData() + 44);
    // Tells speech from silence: over 2000 samples, about 0.09 s at 22050 Hz, must be louder than
    // 1000. The byte count is halved because each sample takes 2 bytes.
    EXPECT_GT(std::count_if(samples, samples + (wav.size() - 44) / 2,
                            [](qint16 s) { return std::abs(int(s)) > 1000; }),
              2000);

    // The same rate mapping as the channel: the fastest setting is much shorter.
    const QString fastPath = folder.filePath(u"fast.wav"_s);
    ASSERT_EQ(cli({u"say"_s, u"--rate"_s, u"1.0"_s, u"--voice"_s, u"roa/es"_s, u"--wav"_s, fastPath,
                   u"Hola, ¿querés jugar?"_s})
                  .exitCode,
              0);
    // The fast file must be less than half the size of the normal one, header included.
    EXPECT_LT(QFile(fastPath).size() * 2, wav.size());
}

TEST(SpeechCommands, SayRefusesBadArgumentsWithoutWritingAFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"out.wav"_s);
    // Each case pairs a command line with its exit code. Malformed command lines expect 2; an
    // unknown voice and a text of 16385 letters are well formed and expect 1.
    const std::vector<std::pair<QStringList, int>> cases{
        {{u"say"_s, u"hola"_s}, 2},
        {{u"say"_s, u"--wav"_s, path}, 2},
        {{u"say"_s, u"--rate"_s, u"rápido"_s, u"--wav"_s, path, u"hola"_s}, 2},
        {{u"say"_s, u"--volume"_s, u"1"_s, u"--wav"_s, path, u"hola"_s}, 2},
        {{u"say"_s, u"--voice"_s, u"roa/xx"_s, u"--wav"_s, path, u"hola"_s}, 1},
        {{u"say"_s, u"--wav"_s, path, QString(16385, u'a')}, 1},
    };
    for (const auto &[arguments, exitCode] : cases) {
        EXPECT_EQ(cli(arguments).exitCode, exitCode) << arguments.join(u' ').left(60).toStdString();
        // The cases share one path, so a file left behind by one of them would fail the later ones
        // too.
        EXPECT_FALSE(QFile::exists(path));
    }
}
