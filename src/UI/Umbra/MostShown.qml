import QtQml

// The most that count has been: how many items a Repeater makes so that those beyond the current
// count are kept, hidden, rather than made again. A Repeater over a count makes all its items
// again whenever the count changes, as a selection of another kind would change it.
QtObject {
    required property int count
    property int most: 0

    onCountChanged: most = Math.max(most, count)
    Component.onCompleted: most = Math.max(most, count)
}
