/*
 * Reads and writes preferences in an INI file, with registered values held in memory as the
 * fallback. Typed reads go through object(), which picks the stored or the registered value, and
 * then convert it; typed writes go through store(), which saves the file before it emits
 * changed(). Both constructors restrict the file to its owner before any value can be written
 * through them.
 */
#include "Platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr auto kOrganisation = "io.quillhaven";
constexpr auto kApplication = "Sorrelwick";

// Takes a real Boolean or its text form: " TRUE " and "1" give true, "0" gives false, and "yes"
// gives nothing.
std::optional<bool> readBool(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    return std::nullopt;
}

std::optional<qint64> readInteger(const QVariant &value)
{
    // A Boolean's text is "true" or "false", which toLongLong cannot parse, so it is converted
    // before the text is tried.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    bool ok = false;
    // The whole text must be a decimal number within 64 bits: " 42 " gives 42, while "12.5" and an
    // empty text give nothing.
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// The settings name the user's choices (the recording switch, the shortcut) and stay the user's
// own. QSettings writes through QSaveFile, which keeps the mode of the file it replaces, so a file
// made owner-only before the first write stays so.
void makeOwnerOnly(const QString &path)
{
    QFile file(path);
    if (file.exists()) {
        file.setPermissions(kOwnerOnly);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // NewOnly creates the file or fails, so a file that another process made since the check above
    // is not truncated.
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
}

} // namespace

Defaults::Defaults(QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(
          QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication))
{
    makeOwnerOnly(m_settings->fileName());
}

Defaults::Defaults(const QString &iniFilePath, QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat))
{
    makeOwnerOnly(iniFilePath);
}

Defaults::~Defaults() = default;

void Defaults::registerDefaults(const QVariantMap &values)
{
    m_registered.insert(values);
}

bool Defaults::hasStoredValue(const QString &key) const
{
    return m_settings->contains(key);
}

std::optional<QVariant> Defaults::object(const QString &key) const
{
    // A stored value wins even when it cannot be converted: with "maybe" stored and true
    // registered, boolValue() gives false, not the registered true.
    if (m_settings->contains(key))
        return m_settings->value(key);
    if (const auto registered = m_registered.constFind(key); registered != m_registered.cend())
        return *registered;
    return std::nullopt;
}

bool Defaults::boolValue(const QString &key) const
{
    const auto value = object(key);
    return value ? readBool(*value).value_or(false) : false;
}

qint64 Defaults::integer(const QString &key) const
{
    const auto value = object(key);
    return value ? readInteger(*value).value_or(0) : 0;
}

QString Defaults::string(const QString &key) const
{
    const auto value = object(key);
    return value ? value->toString() : QString();
}

std::optional<QDateTime> Defaults::date(const QString &key) const
{
    const auto value = object(key);
    if (!value)
        return std::nullopt;
    // A registered date can still be a QDateTime, as can one stored by this process; one read from
    // the file is text and is parsed below.
    if (value->typeId() == QMetaType::QDateTime)
        return value->toDateTime();
    const QDateTime parsed = QDateTime::fromString(value->toString(), Qt::ISODateWithMs);
    return parsed.isValid() ? std::optional(parsed) : std::nullopt;
}

QByteArray Defaults::data(const QString &key) const
{
    const auto value = object(key);
    return value ? value->toByteArray() : QByteArray();
}

void Defaults::setBool(const QString &key, bool value)
{
    store(key, value);
}

void Defaults::setInteger(const QString &key, qint64 value)
{
    store(key, value);
}

void Defaults::setString(const QString &key, const QString &value)
{
    store(key, value);
}

void Defaults::setDate(const QString &key, const QDateTime &value)
{
    // Stored as UTC ISO text so that every process reads the same instant back.
    store(key, value.toUTC().toString(Qt::ISODateWithMs));
}

void Defaults::setData(const QString &key, const QByteArray &value)
{
    store(key, value);
}

void Defaults::remove(const QString &key)
{
    m_settings->remove(key);
    m_settings->sync();
    Q_EMIT changed(key);
}

void Defaults::store(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    // Written out before the signal, so that a listener, or another process it prompts, finds the
    // new value in the file. The signal follows even when the value is the same as before.
    m_settings->sync();
    Q_EMIT changed(key);
}
