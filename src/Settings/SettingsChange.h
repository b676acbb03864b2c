/*
 * Carries one changed preference as a variant: the alternative it holds tells which preference
 * changed, and that alternative's single field is the new value. The static functions build a
 * change by name, so callers need not spell out the nested types.
 */
#pragma once

#include <variant>

// One preference the Settings window stores, with its new value.
struct SettingsChange {
    struct Recording {
        bool on;
        friend bool operator==(const Recording &, const Recording &) = default;
    };
    struct HistoryCap {
        int cap;
        friend bool operator==(const HistoryCap &, const HistoryCap &) = default;
    };
    struct AutoPaste {
        bool on;
        friend bool operator==(const AutoPaste &, const AutoPaste &) = default;
    };
    struct AutomaticUpdateChecks {
        bool on;
        friend bool operator==(const AutomaticUpdateChecks &, const AutomaticUpdateChecks &)
            = default;
    };

    // Three alternatives hold a lone bool, so their types alone keep them apart: Recording {true}
    // and AutoPaste {true} compare unequal.
    std::variant<Recording, HistoryCap, AutoPaste, AutomaticUpdateChecks> value;

    static SettingsChange recording(bool on) { return {Recording {on}}; }
    static SettingsChange historyCap(int cap) { return {HistoryCap {cap}}; }
    static SettingsChange autoPaste(bool on) { return {AutoPaste {on}}; }
    static SettingsChange automaticUpdateChecks(bool on) { return {AutomaticUpdateChecks {on}}; }

    friend bool operator==(const SettingsChange &, const SettingsChange &) = default;
};
