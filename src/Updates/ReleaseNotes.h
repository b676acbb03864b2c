#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class DesktopOpener;

// The release notes of an offered update as the update window shows them: the page built from the
// feed's HTML fragment, and the links clicked in it. The window's controller makes one with the
// desktop's opener and hands it to ReleaseNotesView. Main thread only.
class ReleaseNotes final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the update window's controller with the desktop's opener.")

public:
    explicit ReleaseNotes(DesktopOpener &opener, QObject *parent = nullptr);

    // The notes page for a fragment: the style sheet, the cleaned fragment (ReleaseNotesCleaner),
    // the end of the page. Nothing in it refers to a file or the network.
    static QString page(const QString &fragment);
    Q_INVOKABLE QString pageFor(const QString &fragment) const { return page(fragment); }

    // Opens a link of the notes in the user's browser when it is an http or https URL; any other
    // link is logged and ignored. Returns whether it went to the desktop.
    Q_INVOKABLE bool openLink(const QString &link);

private:
    static QString styleSheet();

    DesktopOpener &m_opener;
};
