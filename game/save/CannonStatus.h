#pragma once
#include <cstdint>

namespace quenvale {

/// One cannon's place in the record: owned, or how many trial games are left.
class CannonStatus {
public:
    bool IsOpen = false;
    int32_t NumTry = 0;
    int32_t Id = 0;  // the cannon's index, equal to its position in DataGame::CannonStatuses

    bool operator==(const CannonStatus&) const = default;
};

}  // namespace quenvale
