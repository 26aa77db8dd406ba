#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// A skeleton was asked for something it does not have (an animation, bone, slot or attachment),
/// or was built from inconsistent data. Callers that can carry on without it catch this type.
class SkeletonError : public std::runtime_error {
public:
    explicit SkeletonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
