#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>

// One copy as the clipboard monitor read it, before processing: the preferred representation
// of the copy and the application that was frontmost when it was read.
struct RawClip {
    struct Text {
        // A constructor rather than an aggregate, so that a copy without HTML needs not say so.
        Text(QString plain, std::optional<QByteArray> rtf = std::nullopt,
            std::optional<QByteArray> html = std::nullopt)
            : plain(std::move(plain))
            , rtf(std::move(rtf))
            , html(std::move(html))
        {
        }

        QString plain; // as the clipboard gave it, untrimmed
        // The rich forms the copy offered beside the text.
        std::optional<QByteArray> rtf;
        std::optional<QByteArray> html;
        friend bool operator==(const Text &, const Text &) = default;
    };

    struct Html {
        QByteArray data;
        std::optional<QString> summary; // readable text, when one could be made
        friend bool operator==(const Html &, const Html &) = default;
    };

    struct Image {
        // A constructor rather than an aggregate, so that a copy of an image alone needs not say
        // so.
        Image(QByteArray data, bool isPNG,
            std::optional<std::variant<Text, Html>> fallback = std::nullopt)
            : data(std::move(data))
            , isPNG(isPNG)
            , fallback(std::move(fallback))
        {
        }

        QByteArray data; // the bytes of the first usable image type
        bool isPNG = false;
        // What the copy offered next in the order of preference (its text, else its HTML), kept
        // in case the image cannot be decoded.
        std::optional<std::variant<Text, Html>> fallback;
        friend bool operator==(const Image &, const Image &) = default;
    };

    struct Files {
        QStringList paths; // in clipboard order
        friend bool operator==(const Files &, const Files &) = default;
    };

    using Payload = std::variant<Text, Html, Image, Files>;

    Payload payload;
    std::optional<QString> sourceBundleID;
    std::optional<QString> sourceAppName;

    friend bool operator==(const RawClip &, const RawClip &) = default;
};
