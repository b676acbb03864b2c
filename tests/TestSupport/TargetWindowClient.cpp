// The client behind TargetWindow: one text field in a window of its own, reporting on standard
// output what reaches it.

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWindow>

#include <cstdio>

namespace {

void report(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    // Output to a pipe is buffered in blocks; without the flush a line would stay here while the
    // test waits for it.
    std::fflush(stdout);
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt
        || key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_Super_L
        || key == Qt::Key_Super_R;
}

class KeyReporter final : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Ctrl+V arrives as two presses, Control and then V with the Ctrl modifier; just the
            // second is reported, as "key Ctrl+V".
            if (!isModifierKey(key->key()))
                report("key "
                    + QKeySequence(key->keyCombination())
                          .toString(QKeySequence::PortableText)
                          .toUtf8());
        }
        // The base filter returns false, so the field still handles the key: typing "a" reports
        // "key A" first and "text a" after it.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLineEdit field;
    field.setWindowTitle(application.arguments().value(1));
    KeyReporter reporter;
    field.installEventFilter(&reporter);
    QObject::connect(&field, &QLineEdit::textChanged,
        [](const QString &text) { report("text " + text.toUtf8()); });
    QObject::connect(&application, &QGuiApplication::focusWindowChanged, [](QWindow *window) {
        // The signal also comes with a null window when the focus leaves the application, which is
        // not reported.
        if (window)
            report("active");
    });
    field.resize(320, 40);
    field.show();
    return application.exec();
}
