/*
 * Captures a new shortcut: one method opens the recording and pauses the hotkeys, key presses then
 * go through record, and endRecordingShortcut closes it and resumes them. A press is a bare
 * control key, a refused combination or an accepted one, and the returned bool tells whether it
 * was used up. A refusal keeps the recording open for another try.
 */
#include "Settings/SettingsModel.h"

#include "Platform/Keyboard/ShortcutKeys.h"
#include "Platform/Keyboard/ShortcutRules.h"

#include <QApplication>

namespace {

constexpr int kTab = 48;
constexpr int kDeleteBackward = 51;
constexpr int kDeleteForward = 117;
constexpr int kEscape = 53;

} // namespace

void SettingsModel::beginRecordingShortcut()
{
    if (m_isRecordingShortcut)
        return;
    setShortcutProblem(std::nullopt);
    m_isRecordingShortcut = true;
    Q_EMIT isRecordingShortcutChanged();
    // Needs the matching false in endRecordingShortcut; the early returns in both methods keep the
    // two calls paired.
    m_services.pauseHotkeys(true);
}

void SettingsModel::endRecordingShortcut()
{
    // setPage and resetShortcut call this without knowing whether a recording runs.
    if (!m_isRecordingShortcut)
        return;
    m_isRecordingShortcut = false;
    Q_EMIT isRecordingShortcutChanged();
    m_services.pauseHotkeys(false);
}

bool SettingsModel::recordKeyPress(const ShortcutKeyPress &press)
{
    return m_isRecordingShortcut && record(press);
}

bool SettingsModel::record(const ShortcutKeyPress &press)
{
    // A modifier alone is how every combination begins; judging it would refuse the combination
    // before its key arrives.
    if (press.isModifierKey)
        return false;
    // Modifiers the rules do not judge are masked off, so they neither turn a bare Esc into a
    // combination nor end up in the stored shortcut.
    const int modifiers = press.carbonModifiers & ShortcutRules::judgedModifiers;
    if (modifiers == 0 && press.keyCode) {
        switch (*press.keyCode) {
        // Unlike Esc and Delete, Tab is reported as unused, so the caller can still act on it. A
        // problem shown earlier stays.
        case kTab:
            endRecordingShortcut();
            return false;
        case kDeleteBackward:
        case kDeleteForward:
            turnShortcutOff();
            return true;
        case kEscape:
            // A cancel leaves things as they were: the stored shortcut, with nothing against it.
            endRecordingShortcut();
            setShortcutProblem(std::nullopt);
            return true;
        default:
            break;
        }
    }
    // A key press that names no key gets a key code no key has, which the rules refuse.
    const Shortcut shortcut {press.keyCode.value_or(-1), modifiers};
    if (const auto refusal = ShortcutRules::refusal(shortcut))
        return refuse(refusalText(*refusal, shortcut));
    // Asked only about combinations that passed the rules.
    if (m_services.isShortcutTaken(shortcut))
        return refuse(QStringLiteral("Another app already uses %1. Pick another.")
                          .arg(combinationName(shortcut)));
    accept(shortcut);
    return true;
}

QString SettingsModel::refusalText(ShortcutRules::Refusal refusal, const Shortcut &shortcut)
{
    // Without a default label, a compiler that checks switches over enumerations can point out a
    // new refusal that has no text; until it gets one, it would fall to the last return.
    switch (refusal) {
    case ShortcutRules::Refusal::needsCommandModifier:
        break;
    case ShortcutRules::Refusal::belongsToApps:
        return QStringLiteral("%1 belongs to the apps you use. Add Super, Alt, or Shift.")
            .arg(combinationName(shortcut));
    }
    return QStringLiteral("Add Ctrl, Alt, or Super, so typing never opens the history.");
}

bool SettingsModel::refuse(const QString &problem)
{
    setShortcutProblem(problem);
    QApplication::beep();
    // True although nothing was stored: the press was judged and must not be handled again
    // elsewhere.
    return true;
}

void SettingsModel::turnShortcutOff()
{
    endRecordingShortcut();
    setShortcutProblem(std::nullopt);
    m_services.setOpenHistoryShortcut(std::nullopt);
    // Read back rather than assumed empty, so the model shows what the services hold. accept does
    // the same.
    setOpenHistoryShortcut(m_services.openHistoryShortcut());
}

void SettingsModel::accept(const Shortcut &shortcut)
{
    endRecordingShortcut();
    setShortcutProblem(std::nullopt);
    m_services.setOpenHistoryShortcut(shortcut);
    setOpenHistoryShortcut(m_services.openHistoryShortcut());
}

QString SettingsModel::combinationName(const Shortcut &shortcut)
{
    return ShortcutKeys::combinationName(shortcut);
}
