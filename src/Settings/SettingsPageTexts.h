#pragma once

#include "Settings/SettingsPage.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The page headers' texts and the sidebar's symbols for QML, which cannot call the page functions
// directly.
class SettingsPageTexts final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString title(SettingsPage page) { return SettingsPages::title(page); }
    Q_INVOKABLE static QString subtitle(SettingsPage page) { return SettingsPages::subtitle(page); }
    Q_INVOKABLE static QString symbol(SettingsPage page) { return SettingsPages::symbol(page); }
};
