/*
 * Translates a Qt key value into this namespace's key code by searching a small fixed table.
 */
#include "Platform/Keyboard/KeyCodes.h"

#include <Qt>

#include <array>
#include <utility>

namespace KeyCodes {

namespace {

constexpr std::array<std::pair<int, int>, 12> kQtKeys {{
    {Qt::Key_Return, returnKey},
    {Qt::Key_Enter, keypadEnter},
    {Qt::Key_Space, space},
    {Qt::Key_Backspace, deleteBackward},
    {Qt::Key_Delete, deleteForward},
    {Qt::Key_Escape, escape},
    {Qt::Key_Home, home},
    {Qt::Key_End, end},
    {Qt::Key_PageUp, pageUp},
    {Qt::Key_PageDown, pageDown},
    {Qt::Key_Down, downArrow},
    {Qt::Key_Up, upArrow},
}};

} // namespace

std::optional<int> fromQtKey(int qtKey)
{
    // Return and keypad Enter have separate rows and keep distinct codes; a key without a row,
    // such as Qt::Key_A, gives nothing.
    for (const auto &[key, code] : kQtKeys) {
        if (key == qtKey)
            return code;
    }
    return std::nullopt;
}

} // namespace KeyCodes
