/*
 * Turns the text of a URL into one of the known keys, or nothing. The scheme is checked on the raw
 * text, then the parsed URL is reduced to one word and looked up in a fixed table.
 */
#include "App/AppUrl.h"

#include <QUrl>

#include <array>

namespace AppUrl {

namespace {

constexpr QStringView kScheme = u"sorrelwick";

struct Entry {
    Key key;
    QStringView name;
};

constexpr std::array kEntries {
    Entry {Key::history, u"history"},
    Entry {Key::settings, u"settings"},
};

bool hasOurScheme(const QString &url)
{
    const qsizetype colon = url.indexOf(u':');
    // Without a colon the index is -1, which first() must not be given.
    return colon >= 0 && QStringView(url).first(colon) == kScheme;
}

QString keyText(const QUrl &url)
{
    if (!url.host().isEmpty())
        return url.host().toLower();
    QString path = url.path();
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

std::optional<Key> key(const QString &url)
{
    if (!hasOurScheme(url))
        return std::nullopt;
    const QString text = keyText(QUrl(url));
    for (const Entry &entry : kEntries) {
        if (text == entry.name)
            return entry.key;
    }
    return std::nullopt;
}

QStringList fromArguments(const QStringList &arguments)
{
    QStringList urls;
    for (const QString &argument : arguments.mid(1)) {
        if (!argument.startsWith(u'-'))
            urls << argument;
    }
    return urls;
}

} // namespace AppUrl
