// The keys of everything the game keeps in the settings store, named once.
#pragma once

namespace settings_keys {

inline constexpr const char* kIsMute = "isMute";                          // music muted
inline constexpr const char* kIsSoundMute = "isSoundMute";                // effects muted
inline constexpr const char* kIsSecondTimePlay = "isSecondTimePlay";      // eating reached once
inline constexpr const char* kHasAppBeenReviewed = "hasAppBeenReviewed";  // chose to rate
inline constexpr const char* kPhotoNo = "photono";                        // photos saved

}  // namespace settings_keys
