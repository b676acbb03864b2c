#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSettings>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <type_traits>

// The user's preferences, stored in the application's QSettings file, which is made readable
// and writable by its owner only (created so when missing).
//
// Registered values live only in memory: they answer while the user has not stored a key and
// are never written. Every write from this process emits changed() with its key. Values are
// converted on read, because an INI file hands Booleans and integers back as strings to a new
// process.
class Defaults final : public QObject {
    Q_OBJECT

public:
    // The application's own settings (organisation "io.quillhaven", application "Sorrelwick").
    explicit Defaults(QObject *parent = nullptr);
    // Settings kept in the given INI file; tests use a file of their own.
    explicit Defaults(const QString &iniFilePath, QObject *parent = nullptr);
    ~Defaults() override;

    // Sets the values that apply to keys the user has not stored. Replaces earlier registrations
    // of the same keys; writes nothing.
    void registerDefaults(const QVariantMap &values);

    // Whether the user's settings hold the key (registered values do not count).
    bool hasStoredValue(const QString &key) const;

    // The stored value, else the registered one, else nothing; untyped as the file gives it.
    std::optional<QVariant> object(const QString &key) const;

    // Typed reads: false, 0, an empty string, no date or empty bytes when the key has no value
    // or its value cannot be read as that type (for Booleans, see optionalBool()).
    bool boolValue(const QString &key) const;
    // The Boolean, or nothing when the key has no value. A stored value that is not a Boolean (a
    // hand-edited or damaged file) reads as the registered value, and is logged once per key and
    // stored text.
    std::optional<bool> optionalBool(const QString &key) const;
    qint64 integer(const QString &key) const;
    // The whole number, or nothing when the key has no value. A stored value that is not a whole
    // number from minimum to maximum reads as the registered value, logged as optionalBool()
    // logs.
    std::optional<qint64> optionalInteger(const QString &key, qint64 minimum, qint64 maximum) const;
    QString string(const QString &key) const;
    std::optional<QDateTime> date(const QString &key) const;
    QByteArray data(const QString &key) const;

    void setBool(const QString &key, bool value);
    void setInteger(const QString &key, qint64 value);
    void setString(const QString &key, const QString &value);
    void setDate(const QString &key, const QDateTime &value);
    void setData(const QString &key, const QByteArray &value);

    // Removes the user's value; the registered value applies again.
    void remove(const QString &key);

    // Why the last write could not reach the settings file (the folder cannot be written, the
    // disk is full, ...); nothing when it did. The value stays readable in this process either
    // way, but is gone at the next start.
    const std::optional<QString> &writeFailure() const { return m_writeFailure; }

Q_SIGNALS:
    // Emitted after writeFailure() has been updated for the write.
    void changed(const QString &key);

private:
    void store(const QString &key, const QVariant &value);
    void syncAndCheck();
    // read(stored value), else read(registered value); a stored value read gives nothing for is
    // reported.
    template<typename Read>
    std::invoke_result_t<Read, const QVariant &> readOrRegistered(
        const QString &key, Read read, const QString &asked) const;
    // Logs, once per key and stored text, that the stored value is not what is asked for.
    void reportUnreadable(const QString &key, const QVariant &stored, const QString &asked) const;

    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_registered;
    std::optional<QString> m_writeFailure;
    // The stored text last reported as unreadable, per key.
    mutable QHash<QString, QString> m_reportedUnreadable;
};
