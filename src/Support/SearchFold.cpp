#include "Support/SearchFold.h"

#include <QLocale>
#include <QString>

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

#include <cstring>
#include <string_view>

namespace {

QString fullCaseFolding(const QString &text)
{
    // Full folding grows a text by at most three times (U+0390 folds to three characters).
    QString folded(text.size() * 3, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(reinterpret_cast<UChar *>(folded.data()),
        int32_t(folded.size()), reinterpret_cast<const UChar *>(text.constData()),
        int32_t(text.size()), U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status))
        return text.toCaseFolded();
    folded.truncate(length);
    return folded;
}

// Sixteen bytes at once: the portable vector extension of clang and gcc, which compiles to the
// machine's own vector instructions.
using Lanes = unsigned char __attribute__((vector_size(16)));
using Words = unsigned long long __attribute__((vector_size(16)));

Lanes loadLanes(const char *bytes)
{
    Lanes lanes;
    std::memcpy(&lanes, bytes, sizeof lanes);
    return lanes;
}

// Looks at sixteen places at a time for the query's first and last byte at the query's distance,
// and compares the rest only there; long histories of texts are mostly rejected at this step.
bool containsLong(std::string_view text, std::string_view query)
{
    const std::size_t last = query.size() - 1;
    const Lanes firstBytes = Lanes {} + static_cast<unsigned char>(query.front());
    const Lanes lastBytes = Lanes {} + static_cast<unsigned char>(query.back());
    std::size_t at = 0;
    for (; at + sizeof(Lanes) + last <= text.size(); at += sizeof(Lanes)) {
        const Lanes candidates = Lanes((loadLanes(text.data() + at) == firstBytes)
            & (loadLanes(text.data() + at + last) == lastBytes));
        const Words words = Words(candidates);
        if ((words[0] | words[1]) == 0)
            continue;
        for (std::size_t lane = 0; lane < sizeof(Lanes); ++lane) {
            if (candidates[lane]
                && std::memcmp(text.data() + at + lane + 1, query.data() + 1, last - 1) == 0)
                return true;
        }
    }
    return text.substr(at).find(query) != std::string_view::npos;
}

} // namespace

namespace SearchFold {

QByteArray folded(QStringView text)
{
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    const QByteArray converted = fullCaseFolding(QLocale().toLower(composed))
                                     .normalized(QString::NormalizationForm_C)
                                     .toUtf8();
    // The conversion keeps room for three bytes a character, and the search memo keeps a folded
    // copy of every stored text for as long as the text is stored: a copy of its own size,
    // rather than the room cut down in place, whose freed rest would lie between kept texts.
    return QByteArray(converted.constData(), converted.size());
}

bool contains(QByteArrayView foldedText, QByteArrayView foldedQuery)
{
    const std::string_view text(foldedText.data(), std::size_t(foldedText.size()));
    const std::string_view query(foldedQuery.data(), std::size_t(foldedQuery.size()));
    if (query.size() < 2)
        return text.find(query) != std::string_view::npos;
    if (text.size() < query.size())
        return false;
    return containsLong(text, query);
}

} // namespace SearchFold
