#pragma once

namespace Ostrel {

/// The base of every ad event's arguments; the events that carry nothing pass Empty.
class EventArgs {
public:
    virtual ~EventArgs() = default;
    static const EventArgs Empty;
};

inline const EventArgs EventArgs::Empty{};

}  // namespace Ostrel
