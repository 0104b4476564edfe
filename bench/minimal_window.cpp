// The yardsticks for start-up: the least a Qt Widgets program does to show a window of the
// main window's size, built once as an empty window and once with a line of text in it (the
// first text a program shows makes Qt load the system's font configuration, a cost every
// program with text pays). Whatever the real program takes beyond these is its own doing.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(656, 529);
#ifdef MINIMAL_WITH_TEXT
    QLabel text(QStringLiteral("Frekvens i MHz"), &window);
    text.move(10, 479);
#endif
    window.show();
    return QApplication::exec();
}
