#pragma once

#include <cstdint>

// The colours that recur through the editor, as ARGB values.
namespace Palette
{
inline constexpr std::uint32_t panelBackground = 0xff303336;
inline constexpr std::uint32_t barBackground = 0xff202121;
inline constexpr std::uint32_t controlBody = 0xff3b3f44;
inline constexpr std::uint32_t accent = 0xff4dc1eb;
inline constexpr std::uint32_t text = 0xa8ffffff;
inline constexpr std::uint32_t dimCaption = 0x4cffffff;
inline constexpr std::uint32_t dimScale = 0x48ffffff;
inline constexpr std::uint32_t dimOverlayText = 0x60ffffff;
inline constexpr std::uint32_t logo = 0xffaddcee;
} // namespace Palette
