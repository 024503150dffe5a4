// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoro/QCoroTask>

namespace parlima {

/** @brief Erases one group of private data and tells whether reading it back shows it gone. */
class PrivateDataEraser
{
public:
    virtual ~PrivateDataEraser() = default;

    /** Erases the group; fails when it could not be erased. */
    [[nodiscard]] virtual QCoro::Task<> erasePrivateData() = 0;
    /** Whether the group reads back empty or at its defaults; false when it cannot be read. */
    [[nodiscard]] virtual QCoro::Task<bool> isPrivateDataErased() = 0;
};

} // namespace parlima
