#pragma once
// The names the outside services are addressed by. The channel's command
// strings are the ones its platform side understands; keep their spellings.
// Placement names, channel-information keys and the advert requests have no
// strings of the platform's own: these are ours, used in logs, in the test
// fakes' records and by a platform bridge that maps them.

namespace eng {

namespace ChannelCommand {
inline constexpr const char* kOperationReport = "onReqOperate";  // with the operation point
inline constexpr const char* kQuit = "ADShowQuit";               // the channel ends the program
inline constexpr const char* kRewardedVideo = "ADShowVideo";     // with a kind text and a count
inline constexpr const char* kAlert = "ADShowAlert";             // a short message box
inline constexpr const char* kChannelInfo = "onChannelInfo";     // answered with ChannelInfo
inline constexpr const char* kCustomPicture = "CustomizeImg";    // with a picture kind
inline constexpr const char* kIconAdvert = "showIconNavtive";    // with a parameter text
inline constexpr const char* kPlacement = "placement";           // with a placement name
}  // namespace ChannelCommand

// Where the player is, reported when panels open and close.
namespace Placement {
inline constexpr const char* kHome = "home";
inline constexpr const char* kOther = "other";
inline constexpr const char* kShop = "shop";
inline constexpr const char* kPause = "pause";
inline constexpr const char* kInGame = "ingame";
inline constexpr const char* kInGamePause = "ingamepause";
inline constexpr const char* kLost = "lost";
inline constexpr const char* kPrivacy = "privacy";
inline constexpr const char* kMoreGames = "moregames";
inline constexpr const char* kLogout = "logout";
}  // namespace Placement

// Keys of the channel information (ChannelInfo); flags read "1" or "true".
namespace ChannelInfoKey {
inline constexpr const char* kMoreGames = "moreGames";  // flag: offers more games
inline constexpr const char* kPrivacy = "privacy";      // flag: has a privacy page
inline constexpr const char* kLogout = "logout";        // flag: offers logging out
inline constexpr const char* kExitPanel = "exitPanel";  // flag: wants an exit confirmation
inline constexpr const char* kShowMail = "showMail";    // flag: wants the mail shown
inline constexpr const char* kMail = "mail";            // text: the support mail address
}  // namespace ChannelInfoKey

namespace AdCommand {
inline constexpr const char* kShowBanner = "showBanner";
inline constexpr const char* kHideBanner = "hideBanner";
inline constexpr const char* kShowInterstitial = "showInterstitial";
}  // namespace AdCommand

}  // namespace eng
