#pragma once

#include <QString>
#include <QUrl>

// The "image://<provider>/<file path>" URLs under which QML asks our image providers for the
// picture of a file.
namespace ImageProviderURL {

// The URL of the file at path, percent-encoded, so that "#", "?" and "%" in a file name stay
// part of the path.
QUrl make(const QString &providerId, const QString &path);

// The file path of the id QML hands a provider: the URL's path without its leading slash, still
// percent-encoded where a character would otherwise end the path, and followed by the URL's
// query, if any, which is not part of the path.
QString path(const QString &id);

} // namespace ImageProviderURL
