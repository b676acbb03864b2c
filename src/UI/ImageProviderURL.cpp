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
    return QUrl::fromPercentEncoding((u'/' + id).toUtf8());
}

} // namespace ImageProviderURL
