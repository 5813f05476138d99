#pragma once
#include <cstdint>

namespace pb {

// What the interface's walks (layout, drawing, the pointer's cast) care about in a component:
// each interface type passes its bits to Component's constructor, so a walk reads
// Component::interfaceKind instead of testing types. Every type here derives from Component
// directly or through Graphic alone, so a static_cast from Component follows the bit.
namespace InterfaceKind {
inline constexpr std::uint32_t kRect = 1u << 0;
inline constexpr std::uint32_t kGroup = 1u << 1;
inline constexpr std::uint32_t kMask = 1u << 2;
inline constexpr std::uint32_t kGraphic = 1u << 3;
inline constexpr std::uint32_t kLayoutGroup = 1u << 4;
inline constexpr std::uint32_t kLayoutElement = 1u << 5;
inline constexpr std::uint32_t kCanvas = 1u << 6;
inline constexpr std::uint32_t kScaler = 1u << 7;
}  // namespace InterfaceKind

}  // namespace pb
