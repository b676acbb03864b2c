// Another application for the X11 tests: owns the clipboard with the targets given as
// "target=file" arguments (split at the last "="), each holding the file's bytes, until it is
// ended.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    auto *contents = new QMimeData;
    for (const QString &argument : application.arguments().mid(1)) {
        const qsizetype equals = argument.lastIndexOf(u'=');
        QFile file(argument.sliced(equals + 1));
        if (equals < 1 || !file.open(QIODevice::ReadOnly))
            return 2;
        contents->setData(argument.first(equals), file.readAll());
    }
    QGuiApplication::clipboard()->setMimeData(contents, QClipboard::Clipboard);
    return application.exec();
}
