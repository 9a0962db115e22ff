/*
 * Assembles the policy shown in the title screen's panel from fixed wording and the publisher
 * constants. The result is one string with line breaks as its only formatting, which the panel
 * wraps to its own width and searches for the links.
 */
#include "scenes/title/PrivacyPolicy.h"

// Builds the text anew on each call and keeps no state. The wording describes behaviour found
// elsewhere, such as the stored music and sound switches and a remove-ads button that sells
// nothing, so a change there can make a paragraph here untrue.
std::string privacyPolicyText() {
  // A std::string rather than a plain pointer, because the expression below starts with it: two
  // character pointers cannot be joined with +, but once the left side is a string each further
  // piece is appended.
  const std::string name = publisher::kName;
  // The address and the page must go into the text exactly as the constants spell them.
  // findPolicyLinks searches the lines for the same constants, so added spaces or a line break
  // inside one would leave it without a link.
  const std::string email = publisher::kContactEmail;
  const std::string page = publisher::kSocialPage;
  // The name is used twice, in the title and in the contact section, and both come from the same
  // constant.
  return name + " - Privacy Policy for Lolly Lab\n" +
         "Last updated: " + publisher::kPolicyLastUpdated +
         "\n\n"
         "1. Overview\n"
         "Lolly Lab is a game for children in which you make, decorate and eat a pretend ice "
         "lolly. This policy explains, in plain "
         "words, what the game keeps, what it does not, and what the ad services inside it "
         "may see.\n\n"
         "2. Information collected\n"
         "The game asks for no name, e-mail address, photo of a person, location or contact "
         "list, and it has no accounts, chat or sharing. It keeps a few settings on the device "
         "itself: whether music and sound effects are switched off, whether a lolly has been "
         "finished before, whether the game has been rated and how many pictures were saved. "
         "A picture of the finished lolly is saved only when the player presses the camera "
         "button; it is drawn by the game, not taken with the device's camera, and it stays "
         "in the game's own folder on the device. The game never uses the camera or the "
         "microphone. None of this is sent to us.\n\n"
         "3. Compliance with COPPA\n"
         "We follow the Children's Online Privacy Protection Act (COPPA). We do not knowingly "
         "collect personal information from children under 13. Every ad request is marked as "
         "coming from an app for children, so the ad services must treat it under their "
         "COPPA rules and show only ads suitable for a general audience. If you believe that "
         "a child has sent us personal information, contact us and we will delete it.\n\n"
         "4. Use of information\n"
         "The settings kept on the device are used only to run the game: to remember the sound "
         "choices, to count the saved pictures and, once a lolly has been finished, to show a "
         "few more ads on later plays. How often an ad appears is counted in the "
         "game's memory only and starts again each time the game is opened. We do not sell, "
         "rent or share these settings. "
         "Deleting the game removes them and the saved picture.\n\n"
         "5. Advertising partners\n"
         "The game is free and shows ads from AdMob (Google), Chartboost and Unity Ads. With "
         "each request these services may receive technical data such as the device model, "
         "system version, IP address and an ad identifier, to deliver ads, limit how often one "
         "appears and prevent fraud. Because the game is marked as directed to children, they "
         "are told not to use this data for interest-based ads or profiling. Their own "
         "privacy policies apply as well. The remove-ads button offers no purchase. The "
         "rating prompt only opens the app store's own page.\n\n"
         "6. Amendments\n"
         "We may update this policy when the game or its partners change. The new text will "
         "be in the game with a new date. If a change would let us collect information from "
         "children, we would first ask for a parent's consent.\n\n"
         "7. Contact information\n"
         "Parents with a question or a request about this policy can write to " +
         email + " or reach " + name + " at " + page + ". We will reply as soon as we can.\n";
}
