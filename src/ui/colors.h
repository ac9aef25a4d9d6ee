// The screens' colours, named by what they show. Foregrounds are the PC's
// 0-15, and adding kBlink makes one blink; backgrounds are 0-7.
#pragma once

namespace forkwise {

inline constexpr int kTextColor = 6;        // ordinary text, prompts and answers
inline constexpr int kFrameColor = 3;       // frames, rules and status lines
inline constexpr int kItemColor = 4;        // menu items, box titles, the names in a status line
inline constexpr int kHighlightColor = 10;  // the highlight bar and the main menu's prompt
inline constexpr int kMessageColor = 12;    // refusals, errors and not-found messages
inline constexpr int kNoteColor = 14;       // short notes and titles
inline constexpr int kExchangeColor = 11;   // exchange figures and the append review
inline constexpr int kBannerColor = 15;     // the banner and bright headings
inline constexpr int kSystemColor = 7;      // grey, as the system's own screen

inline constexpr int kBlink = 16;

inline constexpr int kScreenBackground = 0;  // black
inline constexpr int kPageBackground = 1;    // blue: the help pages and the warranty

}  // namespace forkwise
