#pragma once

#include <QString>
#include <QUrl>

// Cleans the HTML fragment of an update's release notes, which comes from the update feed, down
// to markup that only formats text: nothing in it can load, run or restyle anything.
//
// Kept: p, br, h1 to h6, ul, ol, li, strong, b, em, i, code, pre, small, hr, a, span. Dropped with
// their content: script, style, iframe, object, embed, svg, math, template, head, title, noscript.
// Any other tag goes and its text stays; comments, doctypes and processing instructions go; tags
// left open are closed. No attribute survives but the `href` of a link to an absolute http or
// https URL (other links become their text) and the class "meta". Text is escaped again, so an
// entity never turns into markup.
//
// The markup is written the way Qt's rich text draws the notes page: Qt keeps its own sizes for
// h1 to h6 and small whatever a style sheet says, so headings become paragraphs with the class
// "h1" to "h6" and small print a span with the class "small"; the first block starts without a
// top margin (Qt's style sheets know no :first-child).
class ReleaseNotesCleaner final {
public:
    static QString clean(const QString &fragment);
    // Whether a link may leave the notes: an absolute http or https URL with a host.
    static bool isWebLink(const QUrl &url);
};
