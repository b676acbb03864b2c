# What keeps a cold build, and the test run that starts with one, affordable on a small machine.

# lld links the hundred-odd test programs, each holding the whole application, in a quarter of
# the time of the default linker.
find_program(SORRELWICK_LLD ld.lld)
if(SORRELWICK_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Most of a compile goes into parsing the same Qt and standard library headers again. The large
# targets parse them once, into a precompiled header each of their files starts from; the test
# programs share the one of the test support library (sorrelwick_add_test).
set(SORRELWICK_PRECOMPILED_HEADERS
    <QByteArray> <QColor> <QDateTime> <QDir> <QFile> <QFileInfo> <QGuiApplication> <QHash>
    <QImage> <QList> <QLocale> <QObject> <QPainter> <QPainterPath> <QPointer> <QQmlEngine>
    <QQuickItem> <QQuickWindow> <QSet> <QString> <QStringList> <QTimer> <QUrl> <QVariant>
    <QtQml/qqmlregistration.h>
    <algorithm> <array> <chrono> <cmath> <functional> <memory> <optional> <utility> <vector>)
# Without the timestamp ccache can reuse the objects compiled against a precompiled header
# (scripts/build.sh sets the sloppiness that needs).
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")

# sorrelwick_precompile_headers(<target> [<header>...])
# Precompiles the common headers, and the given ones, for target's own files.
function(sorrelwick_precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${SORRELWICK_PRECOMPILED_HEADERS} ${ARGN})
endfunction()
