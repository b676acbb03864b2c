#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Outside text made safe to put into a log line: a URL handed over by another process can hold a
// line break that would forge a line of its own, or be long enough to flood the log.
namespace LogText {

// At most the first maximumLength characters of text, followed by "…" when it was longer, with
// control characters and line separators written as escapes ("\n", "\x1b", "\u2028") and a
// backslash doubled, so that an escape in the log always means one character of the text.
QString escaped(QStringView text, qsizetype maximumLength);

// escaped() with at most 200 characters of the URL.
QString url(QStringView url);

// escaped() with at most 200 characters of a value read from a file that a person or a damaged
// disk may have written (a setting).
QString storedValue(QStringView value);

// url() of each, joined by ", ".
QString urls(const QStringList &urls);

} // namespace LogText
