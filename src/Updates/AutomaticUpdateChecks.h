#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Defaults;

// The update window's switch for scheduled update checks, over the "automaticUpdateChecks"
// preference: absent or unreadable reads as on, as the updater acts. A write from anywhere (this
// switch or Settings) moves it. Main thread only.
class AutomaticUpdateChecks final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the update window's controller over the user's defaults.")
    Q_PROPERTY(bool isOn READ isOn WRITE setOn NOTIFY isOnChanged FINAL)

public:
    explicit AutomaticUpdateChecks(Defaults &defaults, QObject *parent = nullptr);

    bool isOn() const { return m_isOn; }
    // Stores the choice at once.
    void setOn(bool on);

Q_SIGNALS:
    void isOnChanged();

private:
    void reread();

    Defaults &m_defaults;
    bool m_isOn = true;
};
