#pragma once

#include <QString>

#include <optional>

// A global key combination as it is stored: a macOS virtual key code and a Carbon modifier mask.
// The stored form is shared with the other platforms of the application, so Linux keeps the
// same numbers and translates them to X keysyms where it grabs the keys.
struct Shortcut {
    enum Modifier : int {
        command = 256, // Ctrl on Linux
        shift = 512,
        option = 2048, // Alt
        control = 4096, // Super
    };

    int carbonKeyCode = 0;
    int carbonModifiers = 0;

    // The stored text: a JSON object with the integer members "carbonKeyCode" and
    // "carbonModifiers".
    QString toJson() const;
    // Nothing when the text is not such an object.
    static std::optional<Shortcut> fromJson(const QString &json);

    friend bool operator==(const Shortcut &, const Shortcut &) = default;
};
