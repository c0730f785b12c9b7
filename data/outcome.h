#pragma once

#include <QString>
#include <optional>
#include <utility>

// The result of a database step: a value, or the Spanish text of what failed.
// The data layer never shows anything; screens decide what to tell the user.
template <typename T>
class Outcome {
public:
    Outcome(T value) : m_value(std::move(value)) {}
    static Outcome failure(QString error) { return Outcome(std::nullopt, std::move(error)); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return *m_value; }
    // A temporary's value is moved out, so `for (x : db::select(...).value())` is safe.
    T value() && { return std::move(*m_value); }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    const QString &error() const { return m_error; }

private:
    Outcome(std::optional<T> value, QString error) : m_value(std::move(value)), m_error(std::move(error)) {}
    std::optional<T> m_value;
    QString m_error;
};

template <>
class Outcome<void> {
public:
    Outcome() = default;
    static Outcome failure(QString error) { Outcome o; o.m_failed = true; o.m_error = std::move(error); return o; }
    template <typename T>
    static Outcome from(const Outcome<T> &other) { return other.ok() ? Outcome() : failure(other.error()); }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};

using Status = Outcome<void>;
