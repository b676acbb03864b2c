/*
 * Diverts messages of chosen logging categories into a list through a Qt message handler. Qt takes
 * a plain function with no user data, so handle() finds the running capture through activeCapture.
 */
#include "TestSupport/LogCapture.h"

#include <QMutexLocker>

namespace {

LogCapture *activeCapture = nullptr;

} // namespace

LogCapture::LogCapture(const char *category)
    : LogCapture({category})
{
}

LogCapture::LogCapture(std::initializer_list<const char *> categories)
{
    for (const char *category : categories)
        m_categories.append(category);
    // Set before the handler is installed, so that the first message already finds its capture.
    activeCapture = this;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    activeCapture = nullptr;
}

QStringList LogCapture::messages() const
{
    const QMutexLocker lock(&m_mutex);
    return m_messages;
}

void LogCapture::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_messages.clear();
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LogCapture *capture = activeCapture;
    if (capture && context.category && capture->m_categories.contains(context.category)) {
        // Messages may come from other threads while the test reads the list.
        const QMutexLocker lock(&capture->m_mutex);
        capture->m_messages.append(message);
        return;
    }
    if (capture && capture->m_previous)
        capture->m_previous(type, context, message);
}
