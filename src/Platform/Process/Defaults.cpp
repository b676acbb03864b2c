#include "Platform/Process/Defaults.h"

#include "Platform/Support/LogText.h"
#include "Platform/Support/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <sys/stat.h>

namespace {

constexpr auto kOrganisation = "io.quillhaven";
constexpr auto kApplication = "Sorrelwick";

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
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    bool ok = false;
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
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
}

// Makes the folder and the missing folders above it; the system's reason when it cannot.
std::optional<QString> makeFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return std::nullopt;
    if (info.exists())
        return qt_error_string(ENOTDIR);
    if (const QString parent = info.absolutePath(); parent != folder) {
        if (auto failure = makeFolder(parent))
            return failure;
    }
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return qt_error_string(errno);
    return std::nullopt;
}

// QSettings reports only that a write failed. The reason is the system's answer to doing what
// QSettings does: making the folder, then writing a file beside the settings file.
QString writeFailureReason(const QString &path)
{
    if (auto failure = makeFolder(QFileInfo(path).absolutePath()))
        return *failure;
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString();
    probe.cancelWriting();
    return QStringLiteral("the settings file could not be written");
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
    if (m_settings->contains(key))
        return m_settings->value(key);
    if (const auto registered = m_registered.constFind(key); registered != m_registered.cend())
        return *registered;
    return std::nullopt;
}

bool Defaults::boolValue(const QString &key) const
{
    return optionalBool(key).value_or(false);
}

template<typename Read>
std::invoke_result_t<Read, const QVariant &> Defaults::readOrRegistered(
    const QString &key, Read read, const QString &asked) const
{
    if (m_settings->contains(key)) {
        const QVariant stored = m_settings->value(key);
        if (const auto value = read(stored))
            return value;
        reportUnreadable(key, stored, asked);
    }
    const auto registered = m_registered.constFind(key);
    return registered != m_registered.cend() ? read(*registered) : std::nullopt;
}

std::optional<bool> Defaults::optionalBool(const QString &key) const
{
    return readOrRegistered(key, &readBool, QStringLiteral("true or false"));
}

std::optional<qint64> Defaults::optionalInteger(
    const QString &key, qint64 minimum, qint64 maximum) const
{
    const auto inRange = [minimum, maximum](const QVariant &value) -> std::optional<qint64> {
        const std::optional<qint64> number = readInteger(value);
        return number && *number >= minimum && *number <= maximum ? number : std::nullopt;
    };
    return readOrRegistered(
        key, inRange, QStringLiteral("a whole number from %1 to %2").arg(minimum).arg(maximum));
}

void Defaults::reportUnreadable(
    const QString &key, const QVariant &stored, const QString &asked) const
{
    const QString text = stored.toString();
    if (const auto reported = m_reportedUnreadable.constFind(key);
        reported != m_reportedUnreadable.cend() && *reported == text)
        return;
    m_reportedUnreadable.insert(key, text);
    const auto registered = m_registered.constFind(key);
    qCWarning(lcApp).noquote().nospace()
        << "The setting " << key << " holds " << LogText::storedValue(text) << ", which is not "
        << asked << "; using "
        << (registered != m_registered.cend() ? registered->toString()
                                              : QStringLiteral("its default"))
        << " instead";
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
    syncAndCheck();
    Q_EMIT changed(key);
}

void Defaults::store(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    syncAndCheck();
    Q_EMIT changed(key);
}

void Defaults::syncAndCheck()
{
    // A QSettings keeps the first error it met, so after a failure only a new one can tell whether
    // a later write reached the disk. The new one shares the old one's view of the file, unsaved
    // values included: QSettings keeps one per file for the whole process.
    if (m_writeFailure)
        m_settings = std::make_unique<QSettings>(m_settings->fileName(), QSettings::IniFormat);
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError) {
        m_writeFailure.reset();
        return;
    }
    const QString reason = writeFailureReason(m_settings->fileName());
    if (m_writeFailure != reason)
        qCWarning(lcApp).noquote()
            << "Cannot save settings to" << m_settings->fileName() << ":" << reason;
    m_writeFailure = reason;
}
