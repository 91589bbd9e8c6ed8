// The 16-bit key codes of the old keyboard: the character in the low byte,
// the PC keyboard scan code in the high byte.
#pragma once

#include <cstdint>
#include <string_view>

namespace keycode {

constexpr std::uint16_t Enter = 0x1C0D;
constexpr std::uint16_t Esc = 0x011B;
constexpr std::uint16_t Backspace = 0x0E08;
constexpr std::uint16_t Tab = 0x0F09;
constexpr std::uint16_t Space = 0x3920;
constexpr std::uint16_t Up = 0x4800;
constexpr std::uint16_t Down = 0x5000;
constexpr std::uint16_t Left = 0x4B00;
constexpr std::uint16_t Right = 0x4D00;
constexpr std::uint16_t Home = 0x4700;
constexpr std::uint16_t End = 0x4F00;
constexpr std::uint16_t PgUp = 0x4900;
constexpr std::uint16_t PgDn = 0x5100;
constexpr std::uint16_t Ins = 0x5200;
constexpr std::uint16_t Del = 0x5300;
// F1 to F10 are 0x3B00 to 0x4400.
constexpr std::uint16_t F1 = 0x3B00;

// The character (low byte) and the scan code (high byte) of a key code.
constexpr int char_of(std::uint16_t code) {
    return code & 0xFF;
}
constexpr int scan_of(std::uint16_t code) {
    return code >> 8;
}
// The bytes that the dialogs compare: the characters of Enter, Escape and
// Backspace, and the scan codes of the keys without a character.
constexpr int EnterChar = char_of(Enter);         // 13
constexpr int EscChar = char_of(Esc);             // 27
constexpr int BackspaceChar = char_of(Backspace); // 8
constexpr int UpScan = scan_of(Up);               // 0x48
constexpr int DownScan = scan_of(Down);           // 0x50
constexpr int LeftScan = scan_of(Left);           // 0x4B
constexpr int RightScan = scan_of(Right);         // 0x4D
constexpr int HomeScan = scan_of(Home);           // 0x47
constexpr int EndScan = scan_of(End);             // 0x4F
constexpr int PgUpScan = scan_of(PgUp);           // 0x49
constexpr int PgDnScan = scan_of(PgDn);           // 0x51

// The code a US keyboard gives for a character (32..126, tab, carriage
// return, backspace and escape). A character of code page 850 beyond ASCII
// (128..255, a letter of the user's keyboard layout) comes with scan code 0,
// as one typed with Alt and the numeric keypad does, so that no test of a
// scan code takes it for a special key. 0 for any other byte.
std::uint16_t from_char(unsigned char c);
// The code of a key name of the input script ("Enter", "F1", "PgUp"...,
// compared without regard to case); 0 for an unknown name.
std::uint16_t from_name(std::string_view name);

} // namespace keycode
