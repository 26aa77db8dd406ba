#pragma once

namespace engine::detail {

/// `degrees` brought into [0, 360).
float normalizeDegrees(float degrees);
/// The signed turn in (-180, 180] that takes `from` to the direction of `to`.
float shortestTurn(float from, float to);
/// Picks a short-way rotation's ends: a to-rotation lands on the target normalised, starting
/// from the equivalent of the current angle that lies the short way off; a from-rotation keeps
/// the current angle as its end and starts from the equivalent of the given one.
void shortestRotationEnds(float& start, float& end, bool isFrom);

}  // namespace engine::detail
