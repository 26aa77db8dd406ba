#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object(std::string name) : name_(std::move(name)), life_(std::make_shared<Life>()), id_(nextInstanceId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
