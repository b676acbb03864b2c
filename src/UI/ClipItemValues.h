#pragma once

#include "Models/ClipItem.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What the views show of one history item, readable in QML, where a ClipItem itself is only a
// value to hand back to the model. Absent texts are empty and absent pixel sizes 0.
class ClipItemValues {
    Q_GADGET
    QML_VALUE_TYPE(clipItemValues)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QString sourceAppName MEMBER sourceAppName FINAL)
    Q_PROPERTY(bool isPinned MEMBER isPinned FINAL)
    Q_PROPERTY(qint64 pixelWidth MEMBER pixelWidth FINAL)
    Q_PROPERTY(qint64 pixelHeight MEMBER pixelHeight FINAL)
    Q_PROPERTY(bool hasLinkParts MEMBER hasLinkParts FINAL)
    Q_PROPERTY(QString linkHost MEMBER linkHost FINAL)
    Q_PROPERTY(QString linkRest MEMBER linkRest FINAL)
    Q_PROPERTY(QString folderName MEMBER folderName FINAL)
    Q_PROPERTY(QStringList files MEMBER files FINAL)

public:
    QString title;
    // The kind word ("Text", "Rich copy", "Files"), also the detail header's title.
    QString typeLabel;
    QString text;
    QString sourceAppName;
    bool isPinned = false;
    qint64 pixelWidth = 0;
    qint64 pixelHeight = 0;
    // A link that splits into its host and the rest (ClipItem::linkParts).
    bool hasLinkParts = false;
    QString linkHost;
    QString linkRest;
    // The folder holding the first copied path.
    QString folderName;
    // The copied paths, in the order of the copy.
    QStringList files;

    friend bool operator==(const ClipItemValues &, const ClipItemValues &) = default;

    static ClipItemValues of(const ClipItem &item);
};
