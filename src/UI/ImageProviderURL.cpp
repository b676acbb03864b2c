#include "UI/ImageProviderURL.h"

namespace ImageProviderURL {

QUrl make(const QString &providerId, const QString &path)
{
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(providerId);
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

QString path(const QString &id)
{
    // A "?" in a file name arrives percent-encoded; a bare one starts the URL's query.
    return QUrl::fromPercentEncoding((u'/' + id.section(u'?', 0, 0)).toUtf8());
}

} // namespace ImageProviderURL
