/*
 * Hands out the build's version macro as a fresh string.
 */
#include "content/ContentVersion.h"

#include "content/ContentVersionStamp.h"

namespace content {

std::string contentVersion() { return QUENVALE_CONTENT_VERSION; }

}  // namespace content
