#pragma once

namespace engine {

/// Hands memory the allocator holds free back to the system (glibc keeps freed blocks for reuse,
/// so a big temporary, such as a rendered loop or a picture let go after its upload, would
/// otherwise stay in the process's footprint). A no-op elsewhere.
void returnFreedMemory();

}  // namespace engine
