// Who publishes the game and how parents reach them, and the privacy policy the title screen's
// panel shows. The publisher's details live here and nowhere else.
#pragma once

#include <string>

namespace publisher {

inline constexpr const char* kName = "Lolly Lab Studio";
inline constexpr const char* kContactEmail = "privacy@lollylab.example";
inline constexpr const char* kSocialPage = "www.facebook.com/lollylab.example";
inline constexpr const char* kPolicyLastUpdated = "22 December 2026";

}  // namespace publisher

// The whole policy as plain lines, with the publisher's details filled in.
std::string privacyPolicyText();
