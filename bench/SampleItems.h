#pragma once

#include "Models/ClipItem.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

// The pieces of generated history items that the benchmarks make alike.
namespace SampleItems {

// An item whose id and content hash follow from n, so that each n is a copy of its own.
inline ClipItem numbered(int n)
{
    ClipItem item;
    item.id = QStringLiteral("6F9619FF-8B86-D011-B42D-%1").arg(n, 12, 10, QLatin1Char('0'));
    item.contentHash = QStringLiteral("%1").arg(n, 64, 16, QLatin1Char('0'));
    item.sourceAppName = QStringLiteral("Text Editor");
    return item;
}

// Makes item a copied full-HD screen image, its image files named after its id.
inline void makeScreenImage(ClipItem &item)
{
    item.kind = ClipKind::image;
    item.imagePath = item.id + QStringLiteral(".png");
    item.thumbPath = item.id + QStringLiteral("-thumb.png");
    item.pixelWidth = 1920;
    item.pixelHeight = 1080;
}

// A history of many kinds: long texts spread evenly among images, file lists, links, commands,
// colours and short texts, item 0 the most recent and the oldest last used 600 days before start.
struct MixedHistory {
    int items;
    int longTexts;
    qsizetype longTextLength;
    QDateTime start;
};

// Words of several languages, capitalised now and then, so that folding has work to do.
inline QString longText(QRandomGenerator &random, qsizetype length)
{
    static const QStringList words {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur",
        "adipiscing", "elit", "Straße", "café", "naïve", "über", "résumé", "Zürich", "quartier",
        "release", "notes", "build", "server", "request", "timeout", "Config", "value"};
    QString text;
    text.reserve(length + 16);
    while (text.size() < length) {
        QString word = words.at(random.bounded(int(words.size())));
        if (random.bounded(8) == 0)
            word[0] = word.at(0).toUpper();
        text += word + (random.bounded(12) == 0 ? QStringLiteral(".\n") : QStringLiteral(" "));
    }
    text.truncate(length);
    return text;
}

// Item n of history.
inline ClipItem mixed(int n, const MixedHistory &history, QRandomGenerator &random)
{
    ClipItem item = numbered(n);
    item.lastUsedAt = history.start.toUTC().addSecs(-qint64(n) * 600 * 86'400 / history.items);
    item.createdAt = item.lastUsedAt.addSecs(-3600);
    item.isPinned = n % 40 == 0;
    if (n % (history.items / history.longTexts) == 1) {
        item.kind = ClipKind::text;
        item.text = longText(random, history.longTextLength);
    } else {
        switch (n % 7) {
        case 0:
            makeScreenImage(item);
            break;
        case 1:
            item.kind = ClipKind::file;
            item.fileURLsJSON = QStringLiteral(R"(["/home/user/Documents/Report %1.pdf"])").arg(n);
            break;
        case 2:
            item.kind = ClipKind::text;
            item.text = QStringLiteral("https://example.com/articles/%1?ref=share").arg(n);
            break;
        case 3:
            item.kind = ClipKind::command;
            item.text = QStringLiteral("git log --oneline -n %1 origin/main").arg(n);
            item.sourceAppName = QStringLiteral("Terminal");
            break;
        case 4:
            item.kind = ClipKind::text;
            item.text
                = QStringLiteral("#%1").arg(n * 2654435761u % 0xFFFFFF, 6, 16, QLatin1Char('0'));
            break;
        default:
            item.kind = ClipKind::text;
            item.text = QStringLiteral("Meeting notes %1: move the Release review to Thursday, "
                                       "ask Zoë about the café budget.")
                            .arg(n);
            break;
        }
    }
    item.byteSize = item.text.value_or(QString()).size();
    return item;
}

} // namespace SampleItems
