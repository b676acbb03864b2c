#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// An optional value held behind one pointer, read and written as a std::optional: absent, it
// takes 8 bytes where a std::optional<QString> takes 32. For the fields that most items of a
// list kept by the thousand leave empty; a present value costs an allocation of its own, and a
// copy copies it (for Qt's shared types, a reference count).
template<typename T>
class BoxedOptional final {
public:
    using value_type = T;

    BoxedOptional() = default;
    BoxedOptional(std::nullopt_t) { }
    BoxedOptional(const std::optional<T> &value)
        : m_value(value ? std::make_unique<T>(*value) : nullptr)
    {
    }
    BoxedOptional(std::optional<T> &&value)
        : m_value(value ? std::make_unique<T>(std::move(*value)) : nullptr)
    {
    }
    // Spelled with enable_if rather than a requires clause, which moc cannot read.
    template<typename U = T,
        typename = std::enable_if_t<
            std::is_constructible_v<T,
                U &&> && !std::is_same_v<std::remove_cvref_t<U>, BoxedOptional> && !std::is_same_v<std::remove_cvref_t<U>, std::optional<T>> && !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t>>>
    BoxedOptional(U &&value)
        : m_value(std::make_unique<T>(std::forward<U>(value)))
    {
    }
    BoxedOptional(const BoxedOptional &other)
        : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr)
    {
    }
    BoxedOptional(BoxedOptional &&) noexcept = default;
    BoxedOptional &operator=(const BoxedOptional &other)
    {
        if (this != &other)
            m_value = other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
        return *this;
    }
    BoxedOptional &operator=(BoxedOptional &&) noexcept = default;
    ~BoxedOptional() = default;

    operator std::optional<T>() const
    {
        return m_value ? std::optional<T>(*m_value) : std::nullopt;
    }

    bool has_value() const { return bool(m_value); }
    explicit operator bool() const { return has_value(); }
    const T &operator*() const { return *m_value; }
    T &operator*() { return *m_value; }
    const T *operator->() const { return m_value.get(); }
    T *operator->() { return m_value.get(); }
    const T &value() const
    {
        if (!m_value)
            throw std::bad_optional_access();
        return *m_value;
    }
    template<typename U>
    T value_or(U &&fallback) const
    {
        return m_value ? *m_value : T(std::forward<U>(fallback));
    }
    void reset() { m_value.reset(); }
    template<typename... Arguments>
    T &emplace(Arguments &&...arguments)
    {
        m_value = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        return *m_value;
    }

    friend bool operator==(const BoxedOptional &a, const BoxedOptional &b)
    {
        return a.has_value() == b.has_value() && (!a || *a == *b);
    }
    friend bool operator==(const BoxedOptional &a, std::nullopt_t) { return !a; }
    friend bool operator==(const BoxedOptional &a, const std::optional<T> &b)
    {
        return a.has_value() == b.has_value() && (!a || *a == *b);
    }
    friend bool operator==(const BoxedOptional &a, const T &b) { return a && *a == b; }

private:
    std::unique_ptr<T> m_value;
};
