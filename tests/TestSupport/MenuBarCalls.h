#pragma once

#include "MenuBar/MenuBarPanelModel.h"

#include <QStringList>

// Callbacks for the tray panel's model that write down what it asked for, in order:
// "openHistory", "settings", "copy:<id>", "recording:false" …
MenuBarPanelModel::Callbacks recordingMenuBarCalls(QStringList &calls);
