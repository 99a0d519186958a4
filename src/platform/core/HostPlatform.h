#pragma once
/// What the device the game runs on offers, for the interface to ask instead of testing compiler
/// macros above the platform layer.
namespace ff::host_platform {

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
/// A phone app or a browser tab is left through the system (back, closing the tab): no Quit button.
inline constexpr bool kQuitsFromItsMenu = false;
#else
inline constexpr bool kQuitsFromItsMenu = true;
#endif

#if defined(__ANDROID__)
/// A phone app always fills the screen: no fullscreen switch in the settings.
inline constexpr bool kSwitchesFullscreen = false;
#else
inline constexpr bool kSwitchesFullscreen = true;
#endif

}  // namespace ff::host_platform
