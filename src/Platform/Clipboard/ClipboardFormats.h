#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// How the application's type names meet clipboard formats: MIME types, which X11 targets and
// Wayland offers share, and the older X11 text atoms (which XWayland passes on to Wayland too).
// A format the table does not name keeps its name as the type.
namespace ClipboardFormats {

// The type a target carries.
QString typeOfFormat(const QString &format);

// The targets of a type, the one to write first.
QStringList formatsOfType(const QString &type);

// False for the targets that describe the selection rather than carry it (TARGETS, MULTIPLE,
// TIMESTAMP, SAVE_TARGETS) and for the decoded image that Qt adds to every copy of an image.
bool isRepresentation(const QString &format);

// The text targets in order of preference.
const QStringList &textFormats();

// A text target's bytes as text: Latin-1 for STRING, UTF-8 for the others. A sequence cut off at
// the end is left out.
QString decodeText(const QString &format, const QByteArray &bytes);

// The target with which Linux password managers mark a copied secret.
inline constexpr auto passwordManagerHint = "x-kde-passwordManagerHint";

// Whether a password-manager hint marks the copy as a secret: "secret" with any white space
// around it and in any case, as recording a secret is the worse mistake.
bool marksSecret(const QByteArray &hint);

} // namespace ClipboardFormats
