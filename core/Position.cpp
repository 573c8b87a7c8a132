/*
 * Builds the readable text of both coordinate types, for example "Position(3, 4)" or "Offset(-1,
 * 0)".
 */
#include "core/Position.h"

namespace akk {

std::string Position::ToString() const {
    return "Position(" + std::to_string(x_) + ", " + std::to_string(y_) + ")";
}

std::string Offset::ToString() const {
    return "Offset(" + std::to_string(x_) + ", " + std::to_string(y_) + ")";
}

} // namespace akk
