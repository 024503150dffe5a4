// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop portal's answer to a file chooser, as another process sends it: the response code and
// the chosen URIs. Whatever it says gives a cancel, an unavailable chooser, or one local absolute path
// (for a save, with the default suffix when the name has none).
#include "host/linux/portal_file_dialogs.h"
#include "tests/fuzz/fuzz_support.h"

#include <QDir>
#include <QFileInfo>

using namespace parlima;
using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const uint response = data[0] % 4;
    FileDialogRequest request;
    request.mode = (data[1] & 1) != 0 ? FileDialogRequest::Mode::save : FileDialogRequest::Mode::open;
    request.defaultSuffix = u"json"_s;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    QVariantMap results;
    if ((data[1] & 2) != 0) {
        // A value of the wrong type.
        results.insert(u"uris"_s, text);
    } else {
        results.insert(u"uris"_s, text.split(u'\n'));
    }
    const FileDialogChoice choice = PortalFileDialogs::choiceFor(response, results, request);
    if (response == 1) {
        FUZZ_CHECK(choice.outcome == FileDialogChoice::Outcome::cancelled);
    } else if (choice.outcome == FileDialogChoice::Outcome::chosen) {
        FUZZ_CHECK(response == 0);
        FUZZ_CHECK(!choice.path.isEmpty() && QDir::isAbsolutePath(choice.path));
    } else {
        FUZZ_CHECK(choice.outcome == FileDialogChoice::Outcome::unavailable);
    }
    return 0;
}
