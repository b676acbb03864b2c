#pragma once

#include <QObject>

// Stores value in the field behind one of owner's properties and emits the property's NOTIFY
// signal, only when the value differs: a notification then always means a change, and a binding
// or a cache keyed on it never re-reads for nothing.
template<typename Owner, typename T>
void assignProperty(Owner &owner, T &field, const T &value, void (Owner::*changed)())
{
    if (field == value)
        return;
    field = value;
    Q_EMIT(owner.*changed)();
}
