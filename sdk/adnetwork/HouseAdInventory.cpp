/*
 * Keeps the last registered inventory in a mutex-guarded static made on first use; readers get
 * their own copy, so a later registration does not change an ad already made.
 */
#include "sdk/adnetwork/HouseAdInventory.h"

#include <mutex>

namespace sdk::adnetwork {
namespace {

struct Registered {
    std::mutex mutex;
    HouseAdInventory inventory;
};

Registered& registered() {
    static Registered r;
    return r;
}

}  // namespace

void registerHouseAdInventory(HouseAdInventory inventory) {
    std::lock_guard lock(registered().mutex);
    registered().inventory = std::move(inventory);
}

HouseAdInventory houseAdInventory() {
    std::lock_guard lock(registered().mutex);
    return registered().inventory;
}

}  // namespace sdk::adnetwork
