/*
 * Builds the placeholder cards by starting from the default one, which is the first-launch card,
 * and overwriting its case; only the nothing-found card also fills in the texts and the
 * suggestion.
 */
#include "UI/ListPlaceholder.h"
#include "UI/QmlOptional.h"

ListPlaceholder ListPlaceholder::nothing(
    QString title, QString detail, std::optional<ListSuggestion> suggestion)
{
    ListPlaceholder placeholder;
    placeholder.m_case = Case::nothing;
    placeholder.m_title = std::move(title);
    placeholder.m_detail = std::move(detail);
    placeholder.m_suggestion = std::move(suggestion);
    return placeholder;
}

ListPlaceholder ListPlaceholder::nothingPinned()
{
    ListPlaceholder placeholder;
    placeholder.m_case = Case::nothingPinned;
    return placeholder;
}

QVariant ListPlaceholder::suggestionValue() const
{
    return QmlOptional::toVariant(m_suggestion);
}
