#pragma once

#include "Platform/Interfaces/Pasteboard.h"

#include <chrono>
#include <exception>
#include <optional>

// The reading rules shared by the clipboards whose contents come as named formats that the owner
// transfers on request (X11 targets, Wayland MIME types): which types the formats carry, which
// format to ask for a type or for text, the password-manager hint, file lists. A clipboard adds
// how the offered formats are learnt and how one format is transferred.
//
// Each transfer has a deadline: idleLimit without any progress, totalLimit in all; past either
// it throws Pasteboard::OwnerTimedOut. A transfer stops at the limit it is given, so an owner
// offering far more than will be kept costs no more than the limit.
class MimeSelectionReader : public Pasteboard::Reader {
public:
    static constexpr std::chrono::milliseconds idleLimit {1000};
    static constexpr std::chrono::milliseconds totalLimit {4000};
    // The largest file list read; the lines past it are left out.
    static constexpr qsizetype fileListLimit = 16 * 1024 * 1024;
    // How often a wait for the owner looks whether the read was cancelled.
    static constexpr std::chrono::milliseconds cancelCheck {50};

    // Thrown when the read is cancelled while the reader waits for the owner.
    struct Cancelled : std::exception { };

    QStringList types() override;
    QStringList formats() override;
    std::optional<Pasteboard::Data> data(const QString &type, qsizetype limit) override;
    std::optional<QString> string(qsizetype limit) override;
    QList<QUrl> fileURLs() override;

protected:
    // The formats the owner offers, asked once per read; empty when the clipboard is empty.
    virtual const QStringList &offeredFormats() = 0;
    // One transfer of format; none when the owner refuses it.
    virtual std::optional<Pasteboard::Data> transfer(const QString &format, qsizetype limit) = 0;

private:
    std::optional<QString> offeredFormat(const QStringList &formats);
};
