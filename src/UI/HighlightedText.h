#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A stretch of a text in UTF-16 units.
class TextRange {
    Q_GADGET
    QML_VALUE_TYPE(textRange)
    Q_PROPERTY(qsizetype start MEMBER start FINAL)
    Q_PROPERTY(qsizetype length MEMBER length FINAL)

public:
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const TextRange &, const TextRange &) = default;
};

// A text with the places where a search query was found in it, for previews that mark the
// matches.
class HighlightedText {
    Q_GADGET
    QML_VALUE_TYPE(highlightedText)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QList<TextRange> matches MEMBER matches FINAL)
    Q_PROPERTY(QString richText READ richText FINAL)

public:
    QString text;
    // In text order, never overlapping.
    QList<TextRange> matches;

    friend bool operator==(const HighlightedText &, const HighlightedText &) = default;

    // Finds query in text ignoring case and diacritics, with no locale rules: "cafe" finds
    // "Café" and "CAFE", "strasse" finds "Straße". Each search goes on after the previous
    // match. A match that starts or ends inside what one character folds to (a lone "s" of
    // "ß") is left out. An empty query finds nothing.
    static HighlightedText matching(const QString &text, const QString &query);

    // The text as rich text for a Qt Quick Text in RichText format: escaped, with its spaces and
    // line breaks kept, and each match on the design kit's crown colour at 20 % with white
    // letters.
    QString richText() const;
};
