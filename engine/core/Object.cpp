#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object(std::string name) : name_(std::move(name)), id_(nextInstanceId++) {
    if (ObjectTable* table = ObjectTable::current()) tableSlot_ = table->acquire(id_);
}

Object::~Object() {
    // An object outliving its engine finds another table, or none, and leaves it alone.
    if (ObjectTable* table = ObjectTable::current()) table->release(tableSlot_, id_);
}

}  // namespace engine
