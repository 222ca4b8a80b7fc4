// Numbers of the program's resources: dialogs, the controls inside them,
// icons and the splash bitmap. These are the numbers stored in the resources
// themselves; the code names them only through these constants.
#pragma once

#include <array>

namespace res {

// Dialogs.
inline constexpr int kIddServer = 129;        // the console window
inline constexpr int kIddSelectConfig = 144;  // the configuration chooser
inline constexpr int kIddBan = 145;           // "Ban...": a ban of the selected player

// Standard dialog buttons (the chooser's OK and Cancel).
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Controls of the console window.
inline constexpr int kIdcServerName = 1003;
inline constexpr int kIdcKick = 1016;
inline constexpr int kIdcConsoleInput = 1018;
inline constexpr int kIdcConsole = 1021;
inline constexpr int kIdcRunningTime = 1037;
inline constexpr int kIdcPlayers = 1038;
inline constexpr int kIdcClearConsole = 1044;
inline constexpr int kIdcSend = 1045;  // hidden default button: Enter sends the input line
inline constexpr int kIdcNextLevel = 1046;
inline constexpr int kIdcLevelTime = 1047;
inline constexpr int kIdcSelectLevel = 1048;
inline constexpr int kIdcTerminate = 1049;
inline constexpr int kIdcLevelList = 1072;
inline constexpr int kIdcPlayerList = 1083;
inline constexpr int kIdcPeak = 1129;
inline constexpr int kIdcAvgPing = 1130;
inline constexpr int kIdcTotal = 1131;
inline constexpr int kIdcStart = 1134;  // hidden button posted once to start the server
inline constexpr int kIdcGameType = 1135;

// Controls of the configuration chooser.
inline constexpr int kIdcConfigCombo = 1132;

// The ban dialog (145).
inline constexpr int kIdcBanTarget = 1136;  // who is banned, or what is wrong with the duration
inline constexpr int kIdcBanDuration = 1137;
inline constexpr int kIdcBanReason = 1138;

// Icons.
inline constexpr int kIdiApp = 128;    // 48 x 48 application icon
inline constexpr int kIdiLevel = 133;  // small black dot: current level
inline constexpr int kIdiBlue = 134;   // small dots: player colours
inline constexpr int kIdiRed = 135;
inline constexpr int kIdiGreen = 136;
inline constexpr int kIdiCyan = 137;
inline constexpr int kIdiRedRinged = 138;  // larger dots ringed in black: outlined players
inline constexpr int kIdiCyanRinged = 139;
inline constexpr int kIdiBlueRinged = 140;
inline constexpr int kIdiGreenRinged = 141;

// Bitmaps.
inline constexpr int kIdbSplash = 142;  // 640 x 480 splash picture

// The state image list of both lists: entry i holds state image i + 1.
// The resource numbers are not in colour order, so the list is spelled out.
inline constexpr std::array<int, 9> kStateIconOrder = {
    kIdiLevel, kIdiRed, kIdiBlue, kIdiGreen, kIdiCyan, kIdiRedRinged, kIdiBlueRinged, kIdiGreenRinged, kIdiCyanRinged,
};

}  // namespace res
