#pragma once

#include <QDateTime>
#include <QObject>
#include <QSettings>
#include <QVariantMap>

#include <memory>
#include <optional>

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
    // or its value cannot be read as that type.
    bool boolValue(const QString &key) const;
    qint64 integer(const QString &key) const;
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

Q_SIGNALS:
    void changed(const QString &key);

private:
    void store(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_registered;
};
