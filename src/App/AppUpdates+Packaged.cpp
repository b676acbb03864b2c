#include "App/AppUpdates.h"

#include "Platform/Process/Defaults.h"
#include "Support/Preferences.h"

namespace {

// A copy built without the updater: its package manager updates it, so no check ever starts.
// The Updates page says so as it does for a packaged copy of a build with the updater, and shows
// the last check that copy may have recorded. The version and build are the project's, defined
// for this file alone.
class PackagedUpdates final : public SoftwareUpdates {
public:
    explicit PackagedUpdates(const Defaults &defaults)
        : m_lastCheck(defaults.date(Preferences::lastUpdateCheck))
    {
    }

    void start() override { }
    void checkForUpdates() override { }
    bool isChecking() const override { return false; }
    std::optional<QDateTime> lastCheck() const override { return m_lastCheck; }
    bool updaterIsReady() const override { return false; }
    QString currentVersion() const override { return QStringLiteral(SORRELWICK_VERSION); }
    QString currentBuild() const override { return QString::number(SORRELWICK_BUILD); }
    QString unavailableReason() const override
    {
        return QStringLiteral("Update Sorrelwick with your system's software updates.");
    }
    void setIsPanelOpen(std::function<bool()>) override { }

private:
    std::optional<QDateTime> m_lastCheck;
};

} // namespace

struct AppUpdates::Parts {
    explicit Parts(const Defaults &defaults)
        : m_service(defaults)
    {
    }

    PackagedUpdates m_service;
};

AppUpdates::AppUpdates(Defaults &defaults, DesktopOpener &)
    : m_parts(std::make_unique<Parts>(defaults))
{
}

AppUpdates::~AppUpdates() = default;

SoftwareUpdates &AppUpdates::service()
{
    return m_parts->m_service;
}
