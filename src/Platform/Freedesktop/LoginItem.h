#pragma once

#include <QString>

#include <optional>

// Whether the application starts when the user logs in: on while the desktop entry
// "sorrelwick.desktop" lies in the XDG autostart folder and neither hides itself (Hidden=true)
// nor is switched off (X-GNOME-Autostart-enabled=false). Turning it off removes the entry, so
// nothing is left that a desktop's own settings could read otherwise. Touches one small file:
// each call reads or writes the disk.
class LoginItem final {
public:
    LoginItem(QString autostartFolder, QString executable);

    // The running application's item: the user's autostart folder, and the executable that
    // updates itself ("<data>/current/bin/sorrelwick") or else the running one.
    static LoginItem ofThisProcess();

    // The desktop entry's path.
    QString entryPath() const;
    // Whether the desktop starts the executable at the next login.
    bool isOn() const;
    // Writes (on) or removes (off) the entry; what went wrong, nothing once done.
    std::optional<QString> setOn(bool on) const;

    // The Exec= line's value that starts the executable, quoted and escaped by the Desktop Entry
    // rules so that any path comes back whole.
    static QString execValue(const QString &executable);

private:
    std::optional<QString> writeEntry() const;
    std::optional<QString> removeEntry() const;

    QString m_folder;
    QString m_executable;
};
