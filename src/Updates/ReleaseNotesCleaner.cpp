/*
 * Rebuilds an HTML fragment as a small, fixed set of markup in one pass from left to right.
 * Cleaner moves m_position through the input, sending text through EntityDecoder and escaping it
 * again, and parsing each tag into a Tag that handle() writes, skips or uses to start dropping
 * content. No tag is copied through: names come from the kept set and attributes are written anew.
 * m_open lists the elements written but not yet closed, which is how the output stays properly
 * nested even when the input is not.
 */
#include "Updates/ReleaseNotesCleaner.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

// The name is in lower case and the value has its character references decoded, so comparisons
// need do neither.
struct Attribute {
    QString name;
    QString value;
};

// An empty name marks a tag cut off by the end of the input, which handle() ignores.
struct Tag {
    QString name;
    bool closing = false;
    bool selfClosing = false;
    QList<Attribute> attributes;
};

QSet<QString> tagSet(std::initializer_list<const char *> names)
{
    QSet<QString> tags;
    for (const char *name : names)
        tags.insert(QString::fromLatin1(name));
    return tags;
}

const QSet<QString> &keptTags()
{
    static const QSet<QString> tags = tagSet({"p", "br", "h1", "h2", "h3", "h4", "h5", "h6", "ul",
        "ol", "li", "strong", "b", "em", "i", "code", "pre", "small", "hr", "a", "span"});
    return tags;
}

// Dropped with everything inside, which HTML reads as plain text up to the closing tag.
const QSet<QString> &rawTextTags()
{
    static const QSet<QString> tags = tagSet({"script", "style", "iframe", "noscript", "title"});
    return tags;
}

// Dropped with everything inside, which is markup of its own. An embed has no content.
const QSet<QString> &containerTagsDropped()
{
    static const QSet<QString> tags = tagSet({"object", "svg", "math", "template", "head"});
    return tags;
}

// The digit test keeps "hr" out, which has the same length and first letter.
bool isHeading(const QString &tag)
{
    return tag.size() == 2 && tag.at(0) == u'h' && tag.at(1) >= u'1' && tag.at(1) <= u'6';
}

// These have no content, so they are written without a closing tag and never enter m_open.
bool isVoid(const QString &tag)
{
    return tag == u"br" || tag == u"hr";
}

bool isList(const QString &tag)
{
    return tag == u"ul" || tag == u"ol";
}

bool isBlock(const QString &tag)
{
    return tag == u"p" || isHeading(tag) || isList(tag) || tag == u"li" || tag == u"pre"
        || tag == u"hr";
}

// Whether opening `tag` ends an element `open` that is still open, as HTML's parser does
// for paragraphs, headings, list items and links.
bool closesImplicitly(const QString &tag, const QString &open)
{
    if (tag == u"a")
        return open == u"a";
    // Inline tags such as strong may sit inside a paragraph or heading and end nothing.
    if (!isBlock(tag))
        return false;
    // In "<p>one<p>two" the second p ends the first. A ul inside an li does not end the li, so
    // nested lists stay inside their item.
    return open == u"p" || isHeading(open) || (tag == u"li" && open == u"li");
}

// The tag Qt's rich text is given for a kept tag.
QString writtenName(const QString &tag)
{
    if (isHeading(tag))
        return QStringLiteral("p");
    if (tag == u"small")
        return QStringLiteral("span");
    return tag;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlphanumeric(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Zero, surrogates and values above 0x10FFFF become the replacement character U+FFFD.
QString codePointText(uint codePoint)
{
    const bool valid
        = codePoint > 0 && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
    const char32_t character = valid ? char32_t(codePoint) : U'\uFFFD';
    return QString::fromUcs4(&character, 1);
}

// Decodes the character references of a text. Named references take Qt's own HTML entity table,
// asked with the validated reference alone, so nothing but that one reference is ever parsed, and
// each name only once per fragment.
class EntityDecoder {
public:
    // Decoded text is not scanned again, so "&amp;lt;" becomes the text "&lt;" and not "<". An
    // ampersand that starts no valid reference is copied as it is.
    QString decode(QStringView text)
    {
        QString decoded;
        decoded.reserve(text.size());
        for (qsizetype i = 0; i < text.size();) {
            if (text.at(i) == u'&') {
                const auto [character, length] = reference(text.sliced(i));
                if (length > 0) {
                    decoded += character;
                    i += length;
                    continue;
                }
            }
            decoded += text.at(i);
            ++i;
        }
        return decoded;
    }

private:
    // The text of the reference "&…;" at the start of `text` and its length; a length of 0
    // when there is none.
    std::pair<QString, qsizetype> reference(QStringView text)
    {
        // Searching a limited stretch keeps the cost of each ampersand small in a long text. An
        // end below 2 means no semicolon was found or nothing stands before it, as in "&;".
        const qsizetype end = text.first(qMin(text.size(), longestReference)).indexOf(u';');
        if (end < 2)
            return {};
        const QStringView body = text.sliced(1, end - 1);
        if (body.startsWith(u'#')) {
            // For "&#x41;" end is 5 and body is "#x41": the digits "41" are read in base 16 as 65,
            // giving "A" and a length of 6. With no digits, or a number too large for uint, ok is
            // false and the reference stays as text.
            const bool hex = body.size() > 1 && (body.at(1) == u'x' || body.at(1) == u'X');
            bool ok = false;
            const uint codePoint = body.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            return {ok ? codePointText(codePoint) : QString(), ok ? end + 1 : 0};
        }
        if (!std::all_of(body.begin(), body.end(), isAsciiAlphanumeric))
            return {};
        const QString decoded = named(text.first(end + 1).toString());
        return {decoded, decoded.isEmpty() ? 0 : end + 1};
    }

    // Qt leaves a name it does not know unchanged, so a result equal to the input counts as
    // unknown. That is stored as an empty string, which spares a repeated unknown name another
    // parse.
    QString named(const QString &reference)
    {
        const auto known = m_named.constFind(reference);
        if (known != m_named.constEnd())
            return *known;
        const QString decoded = QTextDocumentFragment::fromHtml(reference).toPlainText();
        return m_named.insert(reference, decoded == reference ? QString() : decoded).value();
    }

    // Counts the "&" and the ";", which leaves room for 32 characters between them.
    static constexpr qsizetype longestReference = 34;
    QHash<QString, QString> m_named;
};

// The first href counts and later duplicates are ignored. An empty result means the link is
// missing or not a web link, and open() then leaves the tag out.
QString linkTarget(const QList<Attribute> &attributes)
{
    const auto href = std::find_if(attributes.begin(), attributes.end(),
        [](const Attribute &attribute) { return attribute.name == u"href"; });
    if (href == attributes.end())
        return {};
    const QUrl url(href->value.trimmed(), QUrl::TolerantMode);
    return ReleaseNotesCleaner::isWebLink(url) ? url.toString(QUrl::FullyEncoded) : QString();
}

// Compares whole words: "small meta" matches, "metadata" does not.
bool hasMetaClass(const QList<Attribute> &attributes)
{
    return std::any_of(attributes.begin(), attributes.end(), [](const Attribute &attribute) {
        return attribute.name == u"class"
            && attribute.value.split(u' ', Qt::SkipEmptyParts).contains(QStringLiteral("meta"));
    });
}

// Whether the notes' style sheet gives the block a top margin, which the page's first block drops.
bool hasTopMargin(const Tag &tag)
{
    return isHeading(tag.name) || (tag.name == u"p" && hasMetaClass(tag.attributes));
}

// Good for one run over one fragment. It keeps a reference to the fragment, which must outlive it.
class Cleaner {
public:
    explicit Cleaner(const QString &fragment)
        : m_input(fragment)
    {
    }

    // Both readers move m_position forward by at least one character, which is what ends the loop.
    // Elements still open at the end are closed from the innermost out.
    QString run()
    {
        while (m_position < m_input.size()) {
            if (m_input.at(m_position) == u'<')
                readMarkup();
            else
                readText();
        }
        closeDownTo(0);
        return m_output;
    }

private:
    void readText()
    {
        qsizetype end = m_input.indexOf(u'<', m_position + 1);
        if (end < 0)
            end = m_input.size();
        // Inside a dropped container the text is passed over but not written. Elsewhere it is
        // decoded before being escaped, so "&lt;" comes out as "&lt;" and not as "&amp;lt;".
        if (m_droppedDepth == 0)
            m_output += m_entities.decode(QStringView(m_input).sliced(m_position, end - m_position))
                            .toHtmlEscaped();
        m_position = end;
    }

    void readMarkup()
    {
        const QStringView rest = QStringView(m_input).sliced(m_position);
        // Comments are tested before other "<!" markup, because a comment may contain ">" and must
        // run on to its "-->".
        if (rest.startsWith(u"<!--")) {
            skipPast(u"-->", 4);
        } else if (rest.size() > 1 && (rest.at(1) == u'!' || rest.at(1) == u'?')) {
            skipPast(u">", 2);
        } else if (rest.size() > 2 && rest.at(1) == u'/' && isAsciiLetter(rest.at(2))) {
            m_position += 2;
            Tag tag = readTag();
            tag.closing = true;
            handle(tag);
        } else if (rest.size() > 1 && isAsciiLetter(rest.at(1))) {
            m_position += 1;
            handle(readTag());
        } else {
            // A "<" that starts no tag, as in "a < b", is text. Just this character is used up;
            // what follows is read as usual.
            if (m_droppedDepth == 0)
                m_output += QStringLiteral("&lt;");
            m_position += 1;
        }
    }

    // Without the end mark the rest of the input is skipped.
    void skipPast(QStringView end, qsizetype from)
    {
        const qsizetype found = m_input.indexOf(end, m_position + from);
        m_position = found < 0 ? m_input.size() : found + end.size();
    }

    // Reads a tag's name and attributes up to its ">"; a tag cut off by the end of the text is
    // read to the end and has no name, so it is dropped.
    Tag readTag()
    {
        Tag tag;
        tag.name = readWhile([](QChar c) { return !isHtmlSpace(c) && c != u'/' && c != u'>'; })
                       .toString()
                       .toLower();
        while (m_position < m_input.size()) {
            readWhile(isHtmlSpace);
            if (m_position >= m_input.size())
                break;
            const QChar c = m_input.at(m_position);
            if (c == u'>') {
                ++m_position;
                return tag;
            }
            // The slash counts as self-closing just when ">" follows it directly; elsewhere in a
            // tag it is ignored.
            if (c == u'/') {
                ++m_position;
                tag.selfClosing = m_position < m_input.size() && m_input.at(m_position) == u'>';
                continue;
            }
            // A quoted value is read whole, so a ">" inside it does not end the tag.
            tag.attributes.append(readAttribute());
        }
        return {};
    }

    Attribute readAttribute()
    {
        Attribute attribute;
        attribute.name = readWhile(
            [](QChar c) { return !isHtmlSpace(c) && c != u'/' && c != u'>' && c != u'='; })
                             .toString()
                             .toLower();
        // Stepping over the "=" is what lets readTag() advance; without it the loop would stay on
        // that character for good.
        if (attribute.name.isEmpty()) // a stray "=" where a name belongs
            ++m_position;
        readWhile(isHtmlSpace);
        if (m_position >= m_input.size() || m_input.at(m_position) != u'=')
            return attribute;
        ++m_position;
        readWhile(isHtmlSpace);
        if (m_position >= m_input.size())
            return attribute;
        const QChar quote = m_input.at(m_position);
        if (quote == u'"' || quote == u'\'') {
            ++m_position;
            // A quote that is never closed takes in the rest of the input, and readTag() then
            // drops the tag. The qMin() below keeps the position within the input in that case.
            attribute.value = m_entities.decode(readWhile([quote](QChar c) { return c != quote; }));
            m_position = qMin(m_position + 1, m_input.size());
        } else {
            attribute.value = m_entities.decode(
                readWhile([](QChar c) { return !isHtmlSpace(c) && c != u'>'; }));
        }
        return attribute;
    }

    // The result is a view into the input, not a copy.
    template<typename Predicate>
    QStringView readWhile(Predicate predicate)
    {
        const qsizetype start = m_position;
        while (m_position < m_input.size() && predicate(m_input.at(m_position)))
            ++m_position;
        return QStringView(m_input).sliced(start, m_position - start);
    }

    // The order counts. While content is being dropped, tags serve only to find its end. A tag in
    // none of the sets falls through: it vanishes and its text stays.
    void handle(const Tag &tag)
    {
        if (tag.name.isEmpty())
            return;
        if (m_droppedDepth > 0)
            followDroppedContent(tag);
        else if (tag.closing)
            close(tag.name);
        else if (rawTextTags().contains(tag.name))
            skipRawText(tag);
        else if (containerTagsDropped().contains(tag.name))
            dropContainer(tag);
        else if (keptTags().contains(tag.name))
            open(tag);
    }

    void followDroppedContent(const Tag &tag)
    {
        if (tag.name != m_droppedTag || tag.selfClosing)
            return;
        // Counts nested elements of the same name, so the inner end tag in
        // "<svg><svg></svg>text</svg>" does not end the dropping: the depth goes 1, 2, 1, 0.
        m_droppedDepth += tag.closing ? -1 : 1;
    }

    void skipRawText(const Tag &tag)
    {
        if (tag.selfClosing)
            return;
        // The content is searched and not parsed, as a script may hold "<" that starts no tag.
        // Without an end tag the rest of the input goes with it.
        const qsizetype end
            = m_input.indexOf(QStringLiteral("</") + tag.name, m_position, Qt::CaseInsensitive);
        m_position = end < 0 ? m_input.size() : end;
        if (end >= 0)
            skipPast(u">", 0);
    }

    void dropContainer(const Tag &tag)
    {
        if (tag.selfClosing)
            return;
        m_droppedTag = tag.name;
        m_droppedDepth = 1;
    }

    void open(const Tag &tag)
    {
        // Checked before anything is closed, so a rejected link does not end a link that is
        // already open.
        const QString href = tag.name == u"a" ? linkTarget(tag.attributes) : QString();
        if (tag.name == u"a" && href.isEmpty())
            return;
        // Runs before the depth check, so that a new item or paragraph can take the place of the
        // one it ends. Void tags are exempt from the limit as they do not add to m_open.
        closeImplicitly(tag.name);
        if (!isVoid(tag.name) && m_open.size() >= maxOpenElements)
            return;
        // The attributes are built before m_wroteBlock is set: a first h2 becomes <p class="h2"
        // style="margin-top: 0">, a later one <p class="h2">.
        m_output += u'<' + writtenName(tag.name) + attributesOf(tag, href) + u'>';
        if (isBlock(tag.name))
            m_wroteBlock = true;
        if (!isVoid(tag.name))
            m_open.append(tag.name);
    }

    // The full set of attributes that can reach the output. A heading's level takes the class
    // attribute, so "meta" on a heading is lost.
    QString attributesOf(const Tag &tag, const QString &href) const
    {
        QString written;
        if (isHeading(tag.name))
            written += QStringLiteral(" class=\"") + tag.name + u'"';
        else if (tag.name == u"small")
            written += hasMetaClass(tag.attributes) ? QStringLiteral(" class=\"meta\"")
                                                    : QStringLiteral(" class=\"small\"");
        else if (hasMetaClass(tag.attributes))
            written += QStringLiteral(" class=\"meta\"");
        if (!href.isEmpty())
            written += QStringLiteral(" href=\"") + href.toHtmlEscaped() + u'"';
        if (!m_wroteBlock && hasTopMargin(tag))
            written += QStringLiteral(" style=\"margin-top: 0\"");
        return written;
    }

    // Looks outwards from the innermost element and stops at a list. An li in a nested list
    // therefore leaves the outer li open, while a p after "<p><strong>" closes both strong and p.
    void closeImplicitly(const QString &tag)
    {
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            if (closesImplicitly(tag, m_open.at(i))) {
                closeDownTo(i);
                return;
            }
            if (isList(m_open.at(i)))
                return;
        }
    }

    // Also closes whatever is still open inside: "<strong><em>x</strong>" ends with
    // "</em></strong>". An end tag with no open partner is ignored.
    void close(const QString &tag)
    {
        const qsizetype index = m_open.lastIndexOf(tag);
        if (index >= 0)
            closeDownTo(index);
    }

    // Closes the open elements from the innermost down to the one at `index`.
    void closeDownTo(qsizetype index)
    {
        while (m_open.size() > index)
            m_output += QStringLiteral("</") + writtenName(m_open.takeLast()) + u'>';
    }

    // Nesting deeper than any notes need is flattened (the tags go, their text stays), so that
    // the work for each tag stays small whatever the feed sends.
    static constexpr qsizetype maxOpenElements = 64;

    const QString &m_input;
    qsizetype m_position = 0;
    QString m_output;
    // Holds the names as read, not as written, so "</h2>" finds its h2 although both h2 and p are
    // written as p.
    QStringList m_open;
    EntityDecoder m_entities;
    bool m_wroteBlock = false;
    // Has meaning only while m_droppedDepth is above 0.
    QString m_droppedTag;
    int m_droppedDepth = 0;
};

} // namespace

QString ReleaseNotesCleaner::clean(const QString &fragment)
{
    return Cleaner(fragment).run();
}

bool ReleaseNotesCleaner::isWebLink(const QUrl &url)
{
    const bool web = url.scheme() == u"http" || url.scheme() == u"https";
    return url.isValid() && web && !url.host().isEmpty();
}
