// The screens that are shown or unloaded by name, from places that do not
// know their classes (the frame closing the program, a result screen going
// back to the rate screen). A name that is not in this list does not
// compile. The list's order is the order in which close_all unloads them.
#pragma once

#include <array>

enum class screen_id {
    frmlump, // result screens: only the one of the current method is unloaded
    frmperio,
    frmparti,
    frmdist3, // unloaded for the periodic methods only
    frmdnote,
    frmdrate,
    frmdist2,
    frmdist1,
    frmdist,
};

inline constexpr std::array<screen_id, 9> all_screen_ids = {
    screen_id::frmlump,  screen_id::frmperio, screen_id::frmparti, screen_id::frmdist3, screen_id::frmdnote,
    screen_id::frmdrate, screen_id::frmdist2, screen_id::frmdist1, screen_id::frmdist,
};

// The class name of the screen, which is also its object name.
constexpr const char* screen_name(screen_id id)
{
    switch (id) {
    case screen_id::frmlump:
        return "frmlump";
    case screen_id::frmperio:
        return "frmperio";
    case screen_id::frmparti:
        return "frmparti";
    case screen_id::frmdist3:
        return "frmdist3";
    case screen_id::frmdnote:
        return "frmdnote";
    case screen_id::frmdrate:
        return "frmdrate";
    case screen_id::frmdist2:
        return "frmdist2";
    case screen_id::frmdist1:
        return "frmdist1";
    case screen_id::frmdist:
        return "frmdist";
    }
    return "";
}
