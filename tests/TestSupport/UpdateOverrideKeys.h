#pragma once

#include <QString>

// The defaults keys that stand in for the build's update feed, key and interval where stored, in
// test programs and the application built for tests only (UpdateConfiguration+Tests.cpp).
namespace UpdateOverrideKeys {

inline const QString feedUrl = QStringLiteral("updateFeedURL");
inline const QString publicKey = QStringLiteral("updatePublicKey");
inline const QString checkInterval = QStringLiteral("updateCheckInterval");

} // namespace UpdateOverrideKeys
