#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// The form in which the history search compares texts: case-insensitive as the user's language
// sees case, sensitive to accents, and the same for text stored decomposed (NFD, as some systems
// write file names) and typed precomposed.
namespace SearchFold {

// The text in Unicode NFC, lower-cased by the rules of the user's locale (a Turkish capital
// dotted I is a plain i there) and then fully case-folded ("Straße" and "STRASSE" both give
// "strasse"), in NFC again, as UTF-8. Safe on any thread.
QByteArray folded(QStringView text);

// Whether folded text contains a folded query: a plain byte search, exact on UTF-8 because no
// character's encoding starts inside another's.
bool contains(QByteArrayView foldedText, QByteArrayView foldedQuery);

} // namespace SearchFold
