#pragma once

#include "UI/ListSuggestion.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the history list shows in place of an empty list: the first-launch card, the card that
// explains the Pinned tab, or a nothing-found card with a title, a detail line and perhaps a
// suggestion that widens the search.
class ListPlaceholder {
    Q_GADGET
    QML_VALUE_TYPE(listPlaceholder)
    Q_PROPERTY(bool isFirstLaunch READ isFirstLaunch FINAL)
    Q_PROPERTY(bool isNothingPinned READ isNothingPinned FINAL)
    Q_PROPERTY(QString title READ title FINAL)
    Q_PROPERTY(QString detail READ detail FINAL)
    // The ListSuggestion, or undefined when the card offers none.
    Q_PROPERTY(QVariant suggestion READ suggestionValue FINAL)

public:
    enum class Case {
        nothing,
        firstLaunch,
        nothingPinned,
    };

    // The first-launch card; QML value types need a default.
    ListPlaceholder() = default;

    static ListPlaceholder nothing(
        QString title, QString detail, std::optional<ListSuggestion> suggestion);
    static ListPlaceholder firstLaunch() { return ListPlaceholder(); }
    static ListPlaceholder nothingPinned();

    Case placeholderCase() const { return m_case; }
    bool isFirstLaunch() const { return m_case == Case::firstLaunch; }
    bool isNothingPinned() const { return m_case == Case::nothingPinned; }
    // The texts and suggestion of a nothing-found card; empty for the other two.
    const QString &title() const { return m_title; }
    const QString &detail() const { return m_detail; }
    const std::optional<ListSuggestion> &suggestion() const { return m_suggestion; }

    friend bool operator==(const ListPlaceholder &, const ListPlaceholder &) = default;

private:
    QVariant suggestionValue() const;

    Case m_case = Case::firstLaunch;
    QString m_title;
    QString m_detail;
    std::optional<ListSuggestion> m_suggestion;
};
