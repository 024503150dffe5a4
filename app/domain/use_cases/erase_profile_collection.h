// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/activity_record.h"
#include "app/domain/models/personal_boards.h"
#include "app/domain/models/profile_library.h"
#include "app/domain/repositories/private_data_eraser.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace parlima {

/**
 * @brief Erases one collection of a profile record kept in a data store with load() and update(): the
 * erase transform is applied through the store's update, and the collection counts as erased when the
 * value loaded back passes the erased-state test.
 *
 * A record that cannot be read is never overwritten: its update fails first, and so does the erasure.
 * A value that already passes the test is not written again.
 */
template <typename Store>
class EraseProfileCollection : public PrivateDataEraser
{
public:
    using Value = typename Store::Value;
    using T = std::remove_const_t<typename Value::element_type>;
    using Erase = std::function<T(const T &)>;
    using IsErased = std::function<bool(const T &)>;

    EraseProfileCollection(std::shared_ptr<Store> store, Erase erase, IsErased isErased)
        : m_store(std::move(store))
        , m_erase(std::move(erase))
        , m_isErased(std::move(isErased))
    {
    }

    QCoro::Task<> erasePrivateData() override
    {
        const std::shared_ptr<Store> store = m_store;
        typename Store::Transform transform = [erase = m_erase, isErased = m_isErased](Value current) {
            return isErased(*current) ? current : std::make_shared<const T>(erase(*current));
        };
        auto update = store->update(std::move(transform));
        (void)co_await std::move(update);
    }

    QCoro::Task<bool> isPrivateDataErased() override
    {
        const std::shared_ptr<Store> store = m_store;
        const IsErased isErased = m_isErased;
        try {
            auto load = store->load();
            const Value value = co_await std::move(load);
            co_return isErased(*value);
        } catch (const std::exception &) {
            // What cannot be read back cannot be shown to be gone.
            co_return false;
        }
    }

private:
    std::shared_ptr<Store> m_store;
    Erase m_erase;
    IsErased m_isErased;
};

/** The library without favourites and saved phrases; the history is kept. */
[[nodiscard]] ProfileLibrary withoutSavedItems(const ProfileLibrary &library);
[[nodiscard]] bool hasNoSavedItems(const ProfileLibrary &library);
/** The library with the history switched off and emptied; favourites and phrases are kept. */
[[nodiscard]] ProfileLibrary withoutHistory(const ProfileLibrary &library);
[[nodiscard]] bool hasNoHistory(const ProfileLibrary &library);
[[nodiscard]] bool hasNoBoards(const PersonalBoards &boards);

/** Erases the favourites and saved phrases of the library held by @p store. */
template <typename Store>
[[nodiscard]] std::shared_ptr<PrivateDataEraser> savedItemsEraser(std::shared_ptr<Store> store)
{
    return std::make_shared<EraseProfileCollection<Store>>(std::move(store), withoutSavedItems,
                                                           hasNoSavedItems);
}

/** Switches off and empties the history of the library held by @p store. */
template <typename Store>
[[nodiscard]] std::shared_ptr<PrivateDataEraser> historyEraser(std::shared_ptr<Store> store)
{
    return std::make_shared<EraseProfileCollection<Store>>(std::move(store), withoutHistory, hasNoHistory);
}

/** Switches off and empties the activity record held by @p store. */
template <typename Store>
[[nodiscard]] std::shared_ptr<PrivateDataEraser> activityEraser(std::shared_ptr<Store> store)
{
    const auto none = [](const ActivityRecord &) { return ActivityRecord(); };
    const auto erased = [](const ActivityRecord &record) { return !record.enabled() && record.isEmpty(); };
    return std::make_shared<EraseProfileCollection<Store>>(std::move(store), none, erased);
}

/** Erases every personal board held by @p store. */
template <typename Store>
[[nodiscard]] std::shared_ptr<PrivateDataEraser> boardsEraser(std::shared_ptr<Store> store)
{
    const auto none = [](const PersonalBoards &) { return PersonalBoards(); };
    return std::make_shared<EraseProfileCollection<Store>>(std::move(store), none, hasNoBoards);
}

} // namespace parlima
