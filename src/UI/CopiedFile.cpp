/*
 * Describes a copied path from its text and the folder flag alone. The type is matched by
 * extension without opening the file, so a file that is gone is described the same way. The size
 * line builds on the kind description, which has passed through the sentence casing.
 */
#include "UI/CopiedFile.h"

#include "Platform/Support/LocaleFormat.h"
#include "Support/Graphemes.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <algorithm>

namespace {

// Whether a later word keeps its letters: some character after its first is not a lower-case
// letter.
bool keepsCase(const QString &word)
{
    // Code points rather than UTF-16 units, so a letter stored as a surrogate pair is classified
    // as one character.
    const QList<uint> codePoints = word.toUcs4();
    return codePoints.size() > 1
        && std::any_of(codePoints.cbegin() + 1, codePoints.cend(),
            [](uint codePoint) { return QChar::category(codePoint) != QChar::Letter_Lowercase; });
}

QString withCapitalFirst(const QString &text)
{
    const qsizetype first = Graphemes::offsetAfter(text, 1);
    return text.first(first).toUpper() + text.sliced(first);
}

} // namespace

std::optional<QString> CopiedFile::kindDescription() const
{
    if (isFolder)
        return QStringLiteral("Folder");
    if (QFileInfo(path).suffix().isEmpty())
        return std::nullopt;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    // An unknown extension yields the default type, application/octet-stream, whose comment would
    // say nothing useful about the file.
    if (!type.isValid() || type.isDefault() || type.comment().isEmpty())
        return std::nullopt;
    return sentenceCased(type.comment());
}

QString CopiedFile::name() const
{
    return QUrl::fromLocalFile(path).fileName();
}

QString CopiedFile::extensionLabel() const
{
    if (isFolder)
        return {};
    return Graphemes::prefix(QFileInfo(path).suffix().toUpper(), 4);
}

QString CopiedFile::sizeLine(qint64 bytes) const
{
    const QString size = LocaleFormat::byteCount(bytes);
    const std::optional<QString> kind = kindDescription();
    return kind ? size + QStringLiteral(" · ") + *kind : size;
}

QString CopiedFile::sentenceCased(const QString &description)
{
    QStringList words = description.split(u' ', Qt::SkipEmptyParts);
    // Starts at 1 because the first word keeps its case: "PNG Image" becomes "PNG image".
    for (qsizetype index = 1; index < words.size(); ++index) {
        if (!keepsCase(words[index]))
            words[index] = words[index].toLower();
    }
    return withCapitalFirst(words.join(u' '));
}
