#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The application's own URLs, "sorrelwick://history" and "sorrelwick://settings", as the desktop
// hands them over on the command line.
namespace AppUrl {

enum class Key {
    history,
    settings,
};

// What a URL asks for. The scheme must be exactly "sorrelwick" as written (QUrl lower-cases a
// scheme, so the text is checked before parsing); the key is the host in lower case when the URL
// has one, else the path without its leading and trailing slashes, in its own letter case.
// Nothing for any other scheme or key.
std::optional<Key> key(const QString &url);

// The URLs among a process's command-line arguments: every argument after the program that is
// not an option (starting with "-"). Whether one means anything is for key() to say.
QStringList fromArguments(const QStringList &arguments);

} // namespace AppUrl
