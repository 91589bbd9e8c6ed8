/*
 * Draws pull-down entries and moves the highlight between them. The program first registers a
 * drawing routine for each menu number; MenuPop then finds it in that table and calls it for the
 * entry left and the entry reached. The current entry is not kept here: the caller passes it in
 * and stores the one returned.
 */
#include "scroll/menus.h"

#include <cstring>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "scroll/fill.h"
#include "scroll/services.h"

std::uint8_t menupointer = 1;

void DrawMenuItem(std::int16_t x, std::int16_t y, const char *label, std::int16_t hot,
                  std::int16_t selected) {
    const int background = selected ? PALETTE_DARKGRAY : PALETTE_WHITE;
    const int text = selected ? PALETTE_WHITE : BLACK;
    setcolor(background);
    // Filling the whole bar first wipes the entry's former state.
    fill_rows(x - 3, y - 3, x + 153, y + 9);
    if (!label)
        label = "";
    setcolor(text);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(x, y, label);
    // A hot position outside the label marks no letter.
    if (hot >= 1 && static_cast<std::size_t>(hot) <= std::strlen(label)) {
        // Drawn again over the label at 8 pixels a character: hot 3 takes label[2] at x + 16.
        const char letter[2] = {label[hot - 1], '\0'};
        setcolor(PALETTE_LIGHTRED);
        outtextxy(x + 8 * (hot - 1), y, letter);
    }
    setcolor(BLACK);
}

namespace {

// The entry-drawing routine of each menu number, as the program handed them.
MenuEntries menu_entries[MENU_NUMBERS + 1] = {};

void draw_entry(std::int16_t menu, std::int16_t entry, std::int16_t selected) {
    if (menu >= 1 && menu <= MENU_NUMBERS && menu_entries[menu] != nullptr)
        menu_entries[menu](entry, selected);
}

} // namespace

void set_menu_entries(std::int16_t menu, MenuEntries draw) {
    if (menu >= 1 && menu <= MENU_NUMBERS)
        menu_entries[menu] = draw;
}

std::int16_t MenuPop(std::int16_t menu, std::int16_t current, std::int16_t scan,
                     std::int16_t count) {
    // Drops waiting keys, so a held arrow does not queue up steps.
    kbwait();
    const PointerHidden hidden;
    draw_entry(menu, current, 0);
    std::int16_t next;
    // Entries run from 1 to count: with 6, up from 1 gives 6 and down from 6 gives 1.
    if (scan == keycode::UpScan)
        next = current == 1 ? count : static_cast<std::int16_t>(current - 1);
    else
        next = current == count ? static_cast<std::int16_t>(1)
                                : static_cast<std::int16_t>(current + 1);
    // Drawn last, so a menu of one entry ends up highlighted.
    draw_entry(menu, next, 1);
    return next;
}
