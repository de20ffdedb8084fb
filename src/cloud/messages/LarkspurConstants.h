#pragma once
// Names the message channel and the pages that take pushed designs share.
namespace cloud::LarkspurConstants {

inline constexpr const char* LOAD_EMBEDDED_DESIGN = "load-embedded-design";
inline constexpr const char* CRAFTING_FILENAME = "crafting-filename";
inline constexpr const char* KEY_KYX = "kyx-data-in-base64";
// Appended to a page's name to name its observer.
inline constexpr const char* FILE = "files";

} // namespace cloud::LarkspurConstants
