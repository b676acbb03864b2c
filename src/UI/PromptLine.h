#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One line of a command preview.
class PromptLine {
    Q_GADGET
    QML_VALUE_TYPE(promptLine)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(bool prompt MEMBER prompt FINAL)

public:
    QString text;
    // Whether the line starts a command and so is drawn after a prompt sign; continued and
    // indented lines are not.
    bool prompt = false;

    friend bool operator==(const PromptLine &, const PromptLine &) = default;
};
