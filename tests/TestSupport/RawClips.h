#pragma once

#include "Services/RawClip.h"

#include <QMetaType>

Q_DECLARE_METATYPE(RawClip)

// A clip of no known source application.
RawClip clipOf(RawClip::Payload payload);

// How QCOMPARE shows a clip: the payload's kind with the start of its contents, and its source.
char *toString(const RawClip &clip);
