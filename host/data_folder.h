// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace parlima {

/**
 * The folder that holds the program's "assets/", given the folder of the executable: "data" beside
 * the executable when it is there (a build folder), else the installed data folder relative to the
 * executable (`<prefix>/bin/../share/parlima`) when that is there, else "data" beside the executable
 * again (the program then runs on its built-in cards). Never depends on the working folder.
 */
[[nodiscard]] QString dataFolderFor(const QString &executableFolder);

} // namespace parlima
