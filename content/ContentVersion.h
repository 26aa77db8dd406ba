#pragma once
#include <string>

namespace content {

/// Names the content this build was made from (it changes with any content source): the stamp
/// on every generated asset kept in the disk cache.
std::string contentVersion();

}  // namespace content
